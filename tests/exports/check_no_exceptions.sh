#!/bin/sh
# The internal library throws nothing and allocates nothing through operator
# new: its objects reference neither the exception runtime nor operator new.
nm=$1
archive=$2
found=$("$nm" -uC "$archive" | grep -E '__cxa_throw|__cxa_allocate_exception|__cxa_begin_catch|__gxx_personality|_Unwind_Resume|operator new' |
        sort -u)
[ -n "$("$nm" -C "$archive" | grep ' T ')" ] || { echo "no code read from $archive"; exit 1; }
if [ -z "$found" ]; then
  echo "no exception runtime or operator new in $archive"
  exit 0
fi
echo "$archive references:"
printf '%s\n' "$found"
exit 1
