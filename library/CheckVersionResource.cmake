# Build check of the linked DLL: its version resource must hold the same file and product version in the fixed
# part as in the string table, and both must be the versions the build asked for.
# cmake -DRC=<windres> -DDLL=<ExprCalc.dll> -DFILE_VERSION=a.b.c.d -DPRODUCT_VERSION=a.b.c.d -P CheckVersionResource.cmake
execute_process(COMMAND ${RC} --input ${DLL} --output-format rc OUTPUT_VARIABLE resource RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RC} could not read the resources of ${DLL}")
endif()

# check(<fixed keyword> <string-table key> <expected a.b.c.d>)
function(check fixed_keyword string_key expected)
  # windres leaves out a fixed version of 0.0.0.0.
  set(fixed 0.0.0.0)
  if(resource MATCHES "${fixed_keyword} ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)")
    set(fixed "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
  endif()
  if(NOT resource MATCHES "VALUE \"${string_key}\", \"([^\"]*)\"")
    message(FATAL_ERROR "${DLL}: no \"${string_key}\" in the version resource")
  endif()
  set(text "${CMAKE_MATCH_1}")
  if(NOT fixed STREQUAL expected OR NOT text STREQUAL expected)
    message(FATAL_ERROR "${DLL}: ${fixed_keyword} ${fixed} and \"${string_key}\" \"${text}\" must both be ${expected}")
  endif()
endfunction()

check(FILEVERSION FileVersion ${FILE_VERSION})
check(PRODUCTVERSION ProductVersion ${PRODUCT_VERSION})
