#!/usr/bin/env bash
# Counts the #include lines that cross from one folder to another: between the folders of
# platform/ui, and between the app's top folders. Prints each pair with its count, the toolkit
# headers that the request layer (network/) includes, then the pairs that include each other,
# with the lines of the thinner direction.
set -euo pipefail
cd "$(dirname "$0")/.."

app_folders="app network CommonProject widgets accounts training growth"
# A folder inside those that builds a library of its own (growth/ReportRows) counts as its own.
# shellcheck disable=SC2086
library_folders=$(find $app_folders -mindepth 2 -name CMakeLists.txt -printf '%h\n' | tr '\n' ' ')

# One line per crossing include: graph, from folder, to folder, file, included path.
# shellcheck disable=SC2086
crossings=$(grep -rHE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  platform/ui $app_folders | awk -v app="$app_folders" -v libraries="$library_folders" '
BEGIN {
    n = split(app, names, " "); for (i = 1; i <= n; i++) top[names[i]] = 1
    n = split(libraries, names, " "); for (i = 1; i <= n; i++) library[names[i]] = 1
}
{
    file = substr($0, 1, index($0, ":") - 1)
    if (!match($0, /"[^"]+"/)) next
    inc = substr($0, RSTART + 1, RLENGTH - 2)
    nf = split(file, fp, "/")
    ni = split(inc, ip, "/")
    if (fp[1] == "platform") {
        if (ip[1] != "ui") next
        graph = "platform/ui"
        from = nf > 3 ? fp[3] : "(ui)"
        to = ni > 2 ? ip[2] : "(ui)"
    } else {
        if (!(ip[1] in top)) next
        graph = "app"
        from = (fp[1] "/" fp[2]) in library ? fp[1] "/" fp[2] : fp[1]
        to = (ip[1] "/" ip[2]) in library ? ip[1] "/" ip[2] : ip[1]
    }
    if (from != to) printf "%s\t%s\t%s\t%s\t%s\n", graph, from, to, file, inc
}' | sort)

if [ -z "$crossings" ]; then
  echo "no includes cross folders"
  exit 0
fi

counts=$(cut -f1-3 <<<"$crossings" | uniq -c | awk '{ printf "%s\t%s\t%s\t%d\n", $2, $3, $4, $1 }')

graph=""
while IFS=$'\t' read -r g from to count; do
  if [ "$g" != "$graph" ]; then
    [ -n "$graph" ] && echo
    echo "$g:"
    graph=$g
  fi
  printf '  %-14s -> %-14s %4d\n' "$from" "$to" "$count"
done <<<"$counts"

# The request layer draws nothing: it should name no toolkit header beyond the overlays it shows.
echo
echo "network -> platform/ui:"
grep -rhoE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/[^"]+"' network \
  | sed -E 's/.*"(ui\/[^"]+)"/\1/' | sort | uniq -c | awk '{ printf "  %-40s %4d\n", $2, $1 }'

echo
both=$(awk -F'\t' '
{ n[$1 SUBSEP $2 SUBSEP $3] = $4 }
END {
    for (k in n) {
        split(k, p, SUBSEP)
        back = p[1] SUBSEP p[3] SUBSEP p[2]
        if ((back in n) && p[2] < p[3])
            printf "%s\t%s\t%s\t%d\t%d\n", p[1], p[2], p[3], n[k], n[back]
    }
}' <<<"$counts" | sort)

if [ -z "$both" ]; then
  echo "pairs included both ways: none"
  exit 0
fi
echo "pairs included both ways: $(wc -l <<<"$both")"
while IFS=$'\t' read -r g a b ab ba; do
  echo "  $g: $a -> $b $ab, $b -> $a $ba"
  if [ "$ab" -le "$ba" ]; then thin_from=$a thin_to=$b; else thin_from=$b thin_to=$a; fi
  awk -F'\t' -v g="$g" -v f="$thin_from" -v t="$thin_to" \
    '$1 == g && $2 == f && $3 == t { printf "    %s: %s\n", $4, $5 }' <<<"$crossings"
done <<<"$both"
