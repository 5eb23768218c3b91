#!/usr/bin/env bash
# Instructions per call (callgrind), for each bench expression: ours (Calculate), muparser (Eval), ours-set
# (SetExpression), and new values by position (five SetParamValue and Calculate) beside muparser's (the bound
# variables assigned and Eval), the host's variables by address beside it too (one CalculateRows of one row, five
# columns of stride 0 on variables that change each call), the hand-written C++ through a function pointer, and
# one row of CalculateRows (five columns whose values vary per row, from the difference of 20000 and 10000 rows).
# Usage:
# bench/callcount.sh [build/bench]
set -euo pipefail
build=${1:-build/bench}
tool=$build/bench/exprcalc_callcount
count() {  # figure id repetitions -> total instructions
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$1" "$2" "$3" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '| expression | ours | muparser | ours/muparser | hand-written | ours/hand-written | SetExpression |'
printf ' ours by position | muparser assign | ratio | ours by address | ratio | ours a row |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'
for id in e01 e02 e03 e04 e05 e06 e07 e08 e09 e10; do
  per_call() { echo $(( ($(count "$1" $id 2000) - $(count "$1" $id 1000)) / 1000 )); }
  ours=$(per_call ours); mu=$(per_call muparser); set=$(per_call ours-set)
  pos=$(per_call ours-position); assign=$(per_call muparser-assign); cpp=$(per_call cpp)
  address=$(per_call ours-address)
  row=$(awk "BEGIN{printf \"%.2f\", ($(count ours-rows $id 20000) - $(count ours-rows $id 10000)) / 10000}")
  ratio() { awk "BEGIN{printf \"%.2f\", $1/$2}"; }
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' $id "$ours" "$mu" \
    "$(ratio "$ours" "$mu")" "$cpp" "$(ratio "$ours" "$cpp")" "$set" "$pos" "$assign" "$(ratio "$pos" "$assign")" \
    "$address" "$(ratio "$address" "$assign")" "$row"
done
