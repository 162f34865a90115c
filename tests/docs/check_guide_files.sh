#!/bin/sh
# check_guide_files.sh GUIDE.md PDF HTML: the user guide (PDF) and the help page (HTML) the
# build made are those of the guide's source as it stands: every worked example's keys are in
# both, and the PDF is titled and paged.
set -u
export LC_ALL=C.UTF-8
guide=$1
pdf=$2
html=$3
failures=0
pdf_text=$(pdftotext -layout "$pdf" - 2>&1) || { echo "FAIL: $pdf is no readable PDF"; exit 1; }
pdfinfo "$pdf" | grep -q '^Title: *Rafterline Pro and Pro Trig User Guide$' ||
    { echo "FAIL: $pdf has not the guide's title"; failures=$((failures + 1)); }
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 4 ] || { echo "FAIL: $pdf has ${pages:-no} pages"; failures=$((failures + 1)); }
count=0
while IFS= read -r line; do
    count=$((count + 1))
    # The PDF's text may set blanks differently: the keys are compared word by word.
    words=$(printf '%s\n' "$line" | tr -s ' ')
    printf '%s\n' "$pdf_text" | tr -s ' ' | grep -qF -- "$words" ||
        { echo "FAIL: the PDF lacks \"$line\""; failures=$((failures + 1)); }
    escaped=$(printf '%s\n' "$line" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')
    grep -qF -- "$escaped" "$html" || { echo "FAIL: the help page lacks \"$line\""; failures=$((failures + 1)); }
done <<EOF_KEYS
$(grep '^Keys:' "$guide")
EOF_KEYS
[ "$count" -gt 0 ] || { echo "FAIL: $guide has no worked example"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "the guide's $count examples are in $pdf ($pages pages) and $html"
