#!/bin/sh
# Rewrites Quendar.dll's import library so that C callers, who reference the
# stdcall-decorated names (_Name@bytes), bind to the DLL's undecorated exports.
# Usage: make_import_library.sh NM DLLTOOL DEF DLLNAME IMPLIB OBJECT...
set -eu
nm_tool=$1 dlltool=$2 def=$3 dll=$4 implib=$5
shift 5
symbols=$("$nm_tool" -g --defined-only "$@" | awk '$2 == "T" {print $3}')
out=$implib.def
printf 'LIBRARY %s\nEXPORTS\n' "$dll" > "$out"
grep -E '^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]+@[0-9]+' "$def" | while read -r name ordinal rest; do
  decorated=$(printf '%s\n' "$symbols" | grep -E "^_${name}@[0-9]+\$" | head -n 1 | sed 's/^_//')
  printf '%s %s\n' "${decorated:-$name}" "$ordinal" >> "$out"
done
"$dlltool" -k -d "$out" -D "$dll" -l "$implib"
