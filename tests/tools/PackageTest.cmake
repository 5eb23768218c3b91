# Installs the build into a fresh prefix, then builds examples/host against it twice, with find_package and with
# pkg-config, and runs what was built and the installed tool.
# -D BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX (the build's compiler), CONFIG (may be empty), SANITIZE (the -fsanitize
# list of the build, or empty).
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../common/RunStep.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
set(config_option "")
if(CONFIG)
  set(config_option --config ${CONFIG})
endif()
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})

include(GNUInstallDirs)
set(libdir ${prefix}/${CMAKE_INSTALL_LIBDIR})
foreach(file ${libdir}/libexprcalc.so ${libdir}/libexprcalc.so.2 ${libdir}/libexprcalc.so.2.0.0.1
             ${prefix}/include/exprcalc/uCalcIntf.h ${prefix}/include/exprcalc/uCalcHost.h
             ${prefix}/share/man/man1/exprcalc.1 ${prefix}/share/doc/exprcalc/language.md
             ${prefix}/share/doc/exprcalc/LICENSE
             ${libdir}/cmake/ExprCalc/ExprCalcConfig.cmake ${libdir}/cmake/ExprCalc/ExprCalcConfigVersion.cmake
             ${libdir}/pkgconfig/exprcalc.pc)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/include/uCalcIntf.h)
  message(FATAL_ERROR "the headers are installed in include/ itself, not in include/exprcalc/")
endif()
if(NOT IS_SYMLINK ${libdir}/libexprcalc.so OR NOT IS_SYMLINK ${libdir}/libexprcalc.so.2)
  message(FATAL_ERROR "the soname links are not symbolic links")
endif()

# The installed tool finds the installed library by its run path.
run(COMMAND ${prefix}/bin/exprcalc "2*(3+4)" EXPECT_OUTPUT "14\n")

# A sanitized library needs its runtime in the host as well.
set(flags "")
if(SANITIZE)
  set(flags "-fsanitize=${SANITIZE}")
endif()

run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/host -B ${WORK_DIR}/host -DCMAKE_BUILD_TYPE=${CONFIG}
            -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags})
run(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/host ${config_option})
run(COMMAND ${WORK_DIR}/host/host EXPECT_OUTPUT "rate * hours + fee = 352\n")
run(COMMAND ${WORK_DIR}/host/host "Hypot(rate - 39.5, hours - 4)" EXPECT_OUTPUT "Hypot(rate - 39.5, hours - 4) = 5\n")

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs exprcalc OUTPUT_VARIABLE pc_flags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  run(COMMAND ${CXX} -std=c++17 ${flags} ${SOURCE_DIR}/examples/host/host.cpp ${pc_flags} -o ${WORK_DIR}/host-pc)
  run(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${WORK_DIR}/host-pc
      EXPECT_OUTPUT "rate * hours + fee = 352\n")
endif()
