#!/usr/bin/env bash
# The timing host on both platforms, one after the other on the same machine: the Linux library (bench preset)
# and the Windows DLL under Wine (mingw preset). Usage: bench/timing.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null && cmake --build --preset bench --target exprcalc_timing >/dev/null
cmake --preset mingw >/dev/null && cmake --build --preset mingw --target exprcalc_timing >/dev/null
build/bench/bench/exprcalc_timing
echo
WINEDEBUG=-all wine build/mingw/bin/exprcalc_timing.exe
