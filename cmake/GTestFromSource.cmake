# GoogleTest built from its sources for a cross build's target, whose libraries the host's packages do not carry
# (Debian: libgtest-dev puts the sources in /usr/src/googletest). Gives gtest and gtest_main, also under the names
# that find_package(GTest) gives (which newer sources define themselves).
set(EXPRCALC_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest sources, built for the target")
if(NOT EXISTS ${EXPRCALC_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${EXPRCALC_GTEST_SOURCE_DIR} (Debian: libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${EXPRCALC_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Not our code: its warnings are not ours to fix.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
