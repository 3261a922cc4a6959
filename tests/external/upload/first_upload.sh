#!/bin/sh
# Upload of manual - created by Quillmark 4.20
ftpscript='@DIR@/manual_ftp.tmp'
passwords='@PASSWORDS@'
server='ftp.example.org'
user='author'
pause() {
  printf '%s' 'Press ENTER to go on, Ctrl-C to stop . . . '
  read -r answer
}
printf '%s\n' 'make sure that you are connected to the internet'
printf '%s\n' 'The directory /home/user/www has already to exist on the server.'
pause || exit 1
# ---Now we run the ftp script---
ftp=ftp
command -v tnftp >/dev/null 2>&1 && ftp=tnftp
password=$(QUILLO_SERVER="$server" QUILLO_USER="$user" awk 'BEGIN { FS = "\t" } $1 == ENVIRON["QUILLO_SERVER"] && $2 == ENVIRON["QUILLO_USER"] { print $3; exit }' "$passwords" 2>/dev/null)
{
  printf '%s\n' 'open "ftp.example.org"'
  if [ -n "$password" ]; then
    printf 'user %s "%s"\n' '"author"' "$(printf '%s' "$password" | sed 's/"/"\\""/g')"
  else
    printf '%s\n' 'user "author"'
  fi
  cat -- "$ftpscript"
} | "$ftp" -n -g -v
password=
printf '%s\n' 'if the upload succeeded, press ENTER, otherwise Ctrl-C'
pause || exit 1
rm -f -- "$ftpscript"
mkdir -p -- '@DIR@/manual_uploaded'
# ---now we update the @DIR@/manual_uploaded folder---
cp -p -- '@DIR@/manual/a.html' '@DIR@/manual_uploaded/a.html'
cp -p -- '@DIR@/manual/b.gif' '@DIR@/manual_uploaded/b.gif'
printf '%s\n' 'upload process finished.'
pause
exit 0
