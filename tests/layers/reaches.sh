#!/usr/bin/env bash
# reaches.sh COMPILER HEADER yes|no INCLUDE-DIRS
# Whether a target with these include directories finds HEADER. The preprocessor lists what an
# include resolves to; a header it cannot find stays as written (-MG), so the answer needs
# nothing the header itself includes.
set -euo pipefail
compiler=$1 header=$2 expect=$3 dirs=$4
args=()
IFS=';' read -r -a list <<< "$dirs"
for d in "${list[@]}"; do
    [ -n "$d" ] && args+=("-I$d")
done
# From an empty folder: a quoted include looks in the includer's own folder first, which for
# standard input is the one it runs in.
cd "$(mktemp -d)"
trap 'rmdir "$PWD"' EXIT
deps=$(printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -MM -MG -x c++ "${args[@]}" -)
if grep -q "/$header" <<< "$deps"; then found=yes; else found=no; fi
if [ "$found" != "$expect" ]; then
    echo "expected '$header' to be reachable: $expect, but it is: $found, with: ${args[*]}" >&2
    exit 1
fi
