#!/usr/bin/env bash
# make install: exactly the suite's programs, in PREFIX/bin, and they run from
# there as from the build.
set -euo pipefail
build=$1
programs=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u --label expected --label installed <(sed 's|^|bin/|' "$programs" | sort) \
  <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
while read -r p; do
  [ -x "$prefix/bin/$p" ] || { echo "bin/$p is not executable"; exit 1; }
done <"$programs"
cd "$prefix"
cmp <("$build/bin/farhuge") <("$prefix/bin/farhuge")
