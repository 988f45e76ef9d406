#!/usr/bin/env bash
# Checks a Debian package made by cpack: lintian has nothing to say about it
# (errors, warnings and infos alike), its changelog's latest entry is for
# the package's own version, and the program it holds runs when unpacked.
#   tests/install/deb_package_test.sh quadratic_VERSION_ARCH.deb
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

lintian_options=(--info --display-info)
[[ $(id -u) -eq 0 ]] && lintian_options+=(--allow-root)
echo "lintian ${lintian_options[*]} $(basename "$deb"):"
lintian_output=$(lintian "${lintian_options[@]}" "$deb" 2>&1) || true
if [[ -n $lintian_output ]]; then
  printf '%s\n' "$lintian_output"
  echo "FAIL: lintian has something to say about $deb"
  status=1
else
  echo "(nothing)"
fi

dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$work/root/usr/share/doc/quadratic/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
if [[ $changelog_version != "$version" ]]; then
  echo "FAIL: the changelog's latest entry is for $changelog_version, the package is $version"
  status=1
fi

output=$(printf 'y\n\n1\n2\n5\n' | "$work/root/usr/bin/quadratic")
expected_row='x1 = -1 + 2i and x2 = -1 - 2i'
if ! grep -qxF "$expected_row" <<<"$output"; then
  echo "FAIL: the packaged program does not show: $expected_row"
  printf '%s\n' "$output"
  status=1
fi
exit $status
