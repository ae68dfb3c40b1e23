#!/bin/sh
# The DLL must load with nothing but Windows itself: it may import only
# Windows' own system DLLs (no libgcc, libstdc++ or winpthread).
dll=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
imports=$("$objdump" -p "$dll" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$imports" ] || { echo "no import table read from $dll"; exit 1; }
status=0
for name in $imports; do
  case $(printf '%s' "$name" | tr 'A-Z' 'a-z') in
    kernel32.dll|msvcrt.dll|user32.dll|advapi32.dll|ntdll.dll) echo "import $name: system" ;;
    *) echo "import $name: not a Windows system DLL"; status=1 ;;
  esac
done
exit $status
