#!/bin/sh
# Runs a Windows test program: run_under_wine.sh <wine> <program> [arguments].
# The program's console output has CR LF line ends; they become LF so that the
# list of cases reads as the native one does. The exit status is the program's.
exec 3>&1
status=$({ { "$@"; echo $? >&4; } | tr -d '\r' >&3; } 4>&1)
exit "$status"
