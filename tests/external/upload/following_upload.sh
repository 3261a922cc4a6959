#!/bin/sh
# Upload of manual - created by Quillmark 4.20
ftpscript='@DIR@/manual_ftp.tmp'
passwords='@PASSWORDS@'
server='127.0.0.1 2121'
user='o'\''brien'
pause() {
  printf '%s' 'Weiter mit der EINGABETASTE, Abbruch mit Strg-C . . . '
  read -r answer
}
printf '%s\n' 'Versichern Sie sich, dass Sie online sind!'
pause || exit 1
# ---Now we run the ftp script---
ftp=ftp
command -v tnftp >/dev/null 2>&1 && ftp=tnftp
password=$(QUILLO_SERVER="$server" QUILLO_USER="$user" awk 'BEGIN { FS = "\t" } $1 == ENVIRON["QUILLO_SERVER"] && $2 == ENVIRON["QUILLO_USER"] { print $3; exit }' "$passwords" 2>/dev/null)
{
  printf '%s\n' 'open "127.0.0.1" "2121"'
  if [ -n "$password" ]; then
    printf 'user %s "%s"\n' '"o'\''brien"' "$(printf '%s' "$password" | sed 's/"/"\\""/g')"
  else
    printf '%s\n' 'user "o'\''brien"'
  fi
  cat -- "$ftpscript"
} | "$ftp" -n -g -v
password=
printf '%s\n' 'wenn der Upload erfolgreich war, druecken Sie die EINGABETASTE, sonst Strg-C'
pause || exit 1
rm -f -- "$ftpscript"
# ---now we update the @DIR@/manual_uploaded folder---
rm -f -- '@DIR@/manual_uploaded/old.html'
cp -p -- '@DIR@/manual/b.html' '@DIR@/manual_uploaded/b.html'
cp -p -- '@DIR@/manual/c.html' '@DIR@/manual_uploaded/c.html'
printf '%s\n' 'Hochladen beendet.'
pause
exit 0
