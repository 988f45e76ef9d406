#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# in plain mode, and checks that the man page went where man looks for it.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quadratic"
test -f "$prefix/share/man/man1/quadratic.1"

output=$(printf 'y\n\n1\n2\n5\n' | "$prefix/bin/quadratic")
expected_row='x1 = -1 + 2i and x2 = -1 - 2i'
grep -qxF "$expected_row" <<<"$output" || { echo "missing: $expected_row"; echo "$output"; exit 1; }
"$prefix/bin/quadratic" --version | grep -qx 'quadratic [0-9.]*'
