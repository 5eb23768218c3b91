# Configures the cross build with the toolchain file alone, as a user without the preset does, on a machine that
# may have the host's libedit installed, and checks that exprcalc.exe reads plain lines instead of linking it.
# cmake -D SOURCE_DIR=... -D WORK_DIR=... -P ToolchainOnly.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G "Unix Makefiles"
          -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/toolchain-mingw-i686.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the cross build does not configure with the toolchain file alone:\n${out}\n${err}")
endif()
set(tool_dir ${WORK_DIR}/tools/CMakeFiles/exprcalc_cli.dir)
if(NOT EXISTS ${tool_dir}/link.txt)
  message(FATAL_ERROR "the cross build has no exprcalc.exe")
endif()
file(READ ${tool_dir}/link.txt link)
file(READ ${tool_dir}/flags.make flags)
file(READ ${tool_dir}/build.make rules)
if(link MATCHES "edit" OR flags MATCHES "editline|/usr/include")
  message(FATAL_ERROR "the cross build takes the host's libedit:\n${link}\n${flags}")
endif()
if(NOT rules MATCHES "uLineReaderPlain")
  message(FATAL_ERROR "exprcalc.exe does not read plain lines")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the cross build configures with the toolchain file alone, exprcalc.exe without libedit")
