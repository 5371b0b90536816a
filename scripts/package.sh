#!/usr/bin/env bash
# Builds the package a Windows user downloads: the release exe (optimised,
# stripped, statically linked) in build/release, and
# build/dist/varnel-<version>-win64.zip holding it with a read-me in
# Chinese and English, the licence and the icons' credits. The version is
# the project's, from the top CMakeLists.txt, as the exe's version resource
# has it.
#
# Fails when the exe needs a DLL that some Windows from 7 to 11 lacks (its
# import table is read and checked against the DLLs all of them ship), or
# imports one of the calls that take a screen's scale, which Windows 7 and
# 8.1 lack (the program looks those up when it runs), or when the zip does
# not hold exactly the files it should.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VARNEL_ROOT"

varnel_ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools zip unzip

fail() { varnel_log "package: $*"; exit 1; }

varnel_log "release build"
cmake --preset release >/dev/null
cmake --build --preset release --target varnel
exe="$VARNEL_BUILD/release/src/varnel.exe"
version="$(sed -n 's/^#define VARNEL_VERSION_TEXT "\(.*\)"$/\1/p' "$VARNEL_BUILD/release/src/generated/varnel_version.h")"
[ -n "$version" ] || fail "no version in the release build's varnel_version.h"

# ---- what the exe needs from Windows ----

objdump=x86_64-w64-mingw32-objdump
# The DLLs every Windows from 7 to 11 has in its system folder (msvcrt is
# the C library mingw-w64 links against).
windows_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll "
imports="$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)"
[ -n "$imports" ] || fail "no import table in $exe"
for dll in $imports; do
  case "$windows_dlls" in
    *" $dll "*) ;;
    *) fail "varnel.exe needs $dll, which Windows does not ship" ;;
  esac
done
varnel_log "varnel.exe imports only Windows' own DLLs: $(echo $imports)"
# Windows 10's calls for per-screen scales are looked up at run time, so
# that the exe starts on Windows 7 and 8.1.
if "$objdump" -p "$exe" | grep -E '\b(GetDpiForWindow|GetDpiForSystem|AdjustWindowRectExForDpi|GetSystemMetricsForDpi|SystemParametersInfoForDpi|SetProcessDpiAwarenessContext)\b' >/dev/null; then
  fail "varnel.exe imports a call that Windows 7 and 8.1 lack"
fi
if "$objdump" -h "$exe" | grep -q '\.debug'; then fail "varnel.exe is not stripped"; fi
if ! strings -el "$exe" | grep -qx "$version"; then fail "the version resource does not say $version"; fi

# ---- the zip ----

# Texts for Notepad on any Windows: UTF-8 with a byte order mark, CR LF.
windows_text() { printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$1"; }

name="varnel-$version"
dist="$VARNEL_BUILD/dist"
stage="$dist/$name"
zip="$dist/$name-win64.zip"
rm -rf "$stage" "$zip"
mkdir -p "$stage"
cp "$exe" "$stage/varnel.exe"
windows_text packaging/README.txt > "$stage/README.txt"
windows_text LICENSE > "$stage/LICENSE.txt"
windows_text packaging/CREDITS.txt > "$stage/CREDITS.txt"
# The same files give the same zip: fixed times, no extra attributes.
touch -d '2000-01-01 00:00:00 UTC' "$stage" "$stage"/*
(cd "$dist" && zip -q -X -r "$zip" "$name/varnel.exe" "$name/README.txt" "$name/LICENSE.txt" "$name/CREDITS.txt")
rm -rf "$stage"

expected="$(printf '%s\n' "$name/CREDITS.txt" "$name/LICENSE.txt" "$name/README.txt" "$name/varnel.exe")"
[ "$(unzip -Z1 "$zip" | sort)" = "$expected" ] || fail "$zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')"
varnel_log "package: $zip ($(du -k "$zip" | cut -f1) KB)"
