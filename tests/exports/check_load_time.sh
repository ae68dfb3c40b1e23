#!/bin/sh
# The shipped library runs nothing of its own when it is loaded and carries no
# exception runtime (the Windows DLL links the C++ runtime statically, so a
# runtime part pulled in by one call would bring its load-time set-up along):
# no static constructor, no personality routine, no throw, no emergency pool.
nm=$1
library=$2
symbols=$("$nm" "$library")
[ -n "$(printf '%s\n' "$symbols" | grep ' T ')" ] || { echo "no code read from $library"; exit 1; }
found=$(printf '%s\n' "$symbols" |
        grep -E '_GLOBAL__sub_I|__gxx_personality|__cxa_throw|__cxa_allocate_exception|emergency_pool' | sort -u)
if [ -z "$found" ]; then
  echo "no load-time constructor or exception runtime in $library"
  exit 0
fi
echo "$library holds:"
printf '%s\n' "$found"
exit 1
