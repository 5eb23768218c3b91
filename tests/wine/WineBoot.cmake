# Creates or updates the Wine prefix named by WINEPREFIX and waits until Wine has settled in it.
# cmake -DWINEBOOT=<wineboot> -P WineBoot.cmake
execute_process(COMMAND ${WINEBOOT} --init RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineboot failed (${status}) in $ENV{WINEPREFIX}")
endif()
message(STATUS "Wine prefix ready: $ENV{WINEPREFIX}")
