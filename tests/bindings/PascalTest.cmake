# The Pascal unit with Free Pascal against the shared object: the test program, with the shared table of
# expressions, and the README's Pascal examples, each compiled with warnings as errors and run.
# cmake -D FPC=... -D SOURCE_DIR=... -D WORK_DIR=... -D LIBRARY_DIR=... -D CASES=... -P PascalTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/BindingTestCommon.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# compile(SOURCE): the program beside its source, linked against the library of this build.
function(compile source)
  get_filename_component(directory ${source} DIRECTORY)
  get_filename_component(name ${source} NAME_WE)
  file(MAKE_DIRECTORY ${WORK_DIR}/units-${name})
  run(COMMAND ${FPC} -Sew -vew -FU${WORK_DIR}/units-${name} -FE${directory} -Fu${SOURCE_DIR}/bindings/pascal
                   -Fl${LIBRARY_DIR} -k-rpath=${LIBRARY_DIR} -o${directory}/${name} ${source})
endfunction()

file(COPY ${SOURCE_DIR}/bindings/pascal/tests/ExprCalcTest.pas DESTINATION ${WORK_DIR})
compile(${WORK_DIR}/ExprCalcTest.pas)
run(COMMAND ${WORK_DIR}/ExprCalcTest ${CASES} OUTPUT_VARIABLE output)
message(STATUS "${output}")

readme_examples(${SOURCE_DIR}/README.md pascal ${WORK_DIR} pas examples)
foreach(example IN LISTS examples)
  compile(${example})
  string(REGEX REPLACE "\\.pas$" "" program ${example})
  run(COMMAND ${program} OUTPUT_VARIABLE output)
  check_example_output(${example} "${output}")
endforeach()
