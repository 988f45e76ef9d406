#!/usr/bin/env bash
# Checks the Windows zip made by cpack: one folder holding exactly
# quadratic.exe, README.txt and LICENSE.txt, the two text files being the
# README and the licence with CR LF line ends, and the program running
# under wine from the unpacked folder alone (it is linked statically).
#   tests/install/windows_zip_test.sh quadratic-VERSION-win64.zip
set -euo pipefail
zip=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

folder=$(basename "$zip" .zip)
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" "$folder/quadratic.exe")
actual=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
if [[ $actual != "$expected" ]]; then
  echo "FAIL: the zip holds"; printf '%s\n' "$actual"; echo "instead of"; printf '%s\n' "$expected"
  exit 1
fi

unzip -q "$zip" -d "$work"
for pair in README.md:README.txt LICENSE:LICENSE.txt; do
  if ! sed 's/$/\r/' "$source_dir/${pair%%:*}" | cmp -s - "$work/$folder/${pair#*:}"; then
    echo "FAIL: ${pair#*:} is not ${pair%%:*} with CR LF line ends"
    status=1
  fi
done

# In plain mode the program writes LF line ends, as on Linux.
export WINEDEBUG=-all
output=$(cd "$work/$folder" && printf 'y\n\n1\n2\n5\n' | wine quadratic.exe 2>&1)
expected_row='x1 = -1 + 2i and x2 = -1 - 2i'
if ! grep -qxF "$expected_row" <<<"$output"; then
  echo "FAIL: quadratic.exe from the zip does not show: $expected_row"
  printf '%s\n' "$output"
  status=1
fi
exit $status
