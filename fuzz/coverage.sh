#!/usr/bin/env bash
# How much of engine/ a fuzz corpus reaches: builds the fuzz target with clang's source-based coverage in
# build/fuzz/coverage, runs every input of the corpus once, and prints llvm-cov's report for the engine's files.
# Usage: fuzz/coverage.sh [CORPUS_DIR...]   (default: the seed corpus, tests/reliability/corpus)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz/coverage
corpus=("$@")
[ ${#corpus[@]} -gt 0 ] || corpus=(tests/reliability/corpus)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DEXPRCALC_BUILD_FUZZ=ON -DEXPRCALC_BUILD_TESTS=OFF -DEXPRCALC_BUILD_TOOLS=OFF \
  "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" > /dev/null
cmake --build "$build" --target exprcalc_fuzz -j 4 > /dev/null
rm -f "$build"/corpus-*.profraw
LLVM_PROFILE_FILE="$build/corpus-%p.profraw" "$build/fuzz/exprcalc_fuzz" -runs=0 "${corpus[@]}" 2>&1 | tail -1
llvm-profdata-14 merge -sparse "$build"/corpus-*.profraw -o "$build/corpus.profdata"
llvm-cov-14 report "$build/fuzz/exprcalc_fuzz" -instr-profile="$build/corpus.profdata" engine/
