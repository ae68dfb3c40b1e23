#!/bin/sh
# The shipped library's writable data of its own (the quendar namespace) must be
# exactly the process-wide state the README names and the locks that guard it:
# no test hooks, no other mutable globals.
nm=$1
library=$2
allowed='quendar::(anonymous namespace)::locks
quendar::gaussian_spare
quendar::gaussian_spare_ready
quendar::gen_option_result
quendar::uniform_generator'
found=$("$nm" -C "$library" | awk '$2 ~ /^[bBdD]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep '^quendar::' | sort -u)
[ -n "$found" ] || { echo "no data symbols read from $library"; exit 1; }
if [ "$found" = "$allowed" ]; then
  printf '%s\n' "$found" | sed 's/^/writable: /'
  exit 0
fi
echo "writable data of $library differs from the named process-wide state:"
printf '%s\n' "$found" | sed 's/^/found: /'
printf '%s\n' "$allowed" | sed 's/^/allowed: /'
exit 1
