#!/usr/bin/env bash
# Builds mathcheck natively and for 32-bit Windows, runs both (the second under Wine) and compares each with the
# native library's results. Usage: tools/mathcheck/run.sh [output dir, default build/mathcheck]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/mathcheck}"
mkdir -p "$out"
sources=("$root/tools/mathcheck/mathcheck.cpp" "$root"/math/*.cpp)
flags=(-std=c++20 -O2 -ffp-contract=off -fno-math-errno -Wall -Wextra -Werror -I "$root/math")

g++ "${flags[@]}" "${sources[@]}" -o "$out/mathcheck"
i686-w64-mingw32-g++ "${flags[@]}" -msse2 -mfpmath=sse -static "${sources[@]}" -o "$out/mathcheck.exe"

"$out/mathcheck" > "$out/linux.txt"
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-/tmp/wineprefix-math}"
wine "$out/mathcheck.exe" | tr -d '\r' > "$out/wine.txt"

echo "== Linux: CalcMath against glibc"
python3 "$root/tools/mathcheck/compare.py" "$out/linux.txt" "$out/linux.txt" | grep -v ' lib '
echo "== 32-bit Windows (mingw-w64 under Wine) against Linux (glibc)"
python3 "$root/tools/mathcheck/compare.py" "$out/linux.txt" "$out/wine.txt"
