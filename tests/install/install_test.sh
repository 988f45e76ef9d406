#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# in plain mode, and checks that the man page went where man looks for it,
# compressed, and that the licence and changelog went to the documentation.
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quadratic"

# The installed man page is doc/quadratic.1 as it is now, not an older one.
man_page=$prefix/share/man/man1/quadratic.1.gz
gzip -dc "$man_page" | cmp - "$source_dir/doc/quadratic.1"

doc=$prefix/share/doc/quadratic
grep -qF 'Permission is hereby granted' "$doc/copyright"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q '^quadratic ('

output=$(printf 'y\n\n1\n2\n5\n' | "$prefix/bin/quadratic")
expected_row='x1 = -1 + 2i and x2 = -1 - 2i'
grep -qxF "$expected_row" <<<"$output" || { echo "missing: $expected_row"; echo "$output"; exit 1; }
"$prefix/bin/quadratic" --version | grep -qx 'quadratic [0-9.]*'
