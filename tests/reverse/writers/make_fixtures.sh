#!/bin/bash
# Makes the RTF fixtures of other programs' RTF writers from the documents
# beside this script:
#   libreoffice.rtf  from libreoffice.fodt (a flat XML text document)
#   pandoc.rtf       from pandoc.md
# Both documents hold headings of three levels, two footnotes, a table,
# bold, italic and underlined words, umlauts and a picture (logo.png).
# Needs LibreOffice (soffice) and pandoc (Debian packages libreoffice-writer-nogui
# and pandoc; they are installed when missing).
#   bash tests/reverse/writers/make_fixtures.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../../scripts/packages.sh"
quillo_install_extra_packages libreoffice-writer-nogui pandoc

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
HOME="$work" soffice --headless --convert-to rtf --outdir "$work" "$here/libreoffice.fodt" >/dev/null
cp "$work/libreoffice.rtf" "$here/libreoffice.rtf"
(cd "$here" && pandoc -s -t rtf -o "$work/pandoc.rtf" pandoc.md)
cp "$work/pandoc.rtf" "$here/pandoc.rtf"
echo "made $here/libreoffice.rtf and $here/pandoc.rtf"
