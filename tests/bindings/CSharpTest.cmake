# The C# binding with Mono against the shared object: the test program, with the shared table of expressions, and
# the README's C# examples, each compiled with ExprCalc.cs, warnings as errors, and run.
# cmake -D MCS=... -D MONO=... -D SOURCE_DIR=... -D WORK_DIR=... -D LIBRARY_DIR=... -D CASES=... -P CSharpTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/BindingTestCommon.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(binding ${SOURCE_DIR}/bindings/csharp/ExprCalc.cs)

# run_program(PROGRAM OUTPUT [ARGUMENTS...]): DllImport finds libexprcalc.so of this build.
function(run_program program out)
  run(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBRARY_DIR} ${MONO} --debug ${program} ${ARGN}
           OUTPUT_VARIABLE output)
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run(COMMAND ${MCS} -warnaserror -out:${WORK_DIR}/ExprCalcTest.exe ${binding}
                 ${SOURCE_DIR}/bindings/csharp/tests/ExprCalcTest.cs)
run_program(${WORK_DIR}/ExprCalcTest.exe output ${CASES})
message(STATUS "${output}")

readme_examples(${SOURCE_DIR}/README.md csharp ${WORK_DIR} cs examples)
foreach(example IN LISTS examples)
  string(REGEX REPLACE "\\.cs$" ".exe" program ${example})
  run(COMMAND ${MCS} -warnaserror -out:${program} ${binding} ${example})
  run_program(${program} output)
  check_example_output(${example} "${output}")
endforeach()
