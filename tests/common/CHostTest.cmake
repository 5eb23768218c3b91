# exprcalc_add_c_host_test(NAME): the C host test program, linked with the library, built the same way for Linux
# and for Windows. It checks the header's version macros against the project's version.
function(exprcalc_add_c_host_test name)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/library/uCHostTest.c)
  target_link_libraries(${name} PRIVATE exprcalc)
  set_target_properties(${name} PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  # A C declaration without (void) declares a function of unknown parameters.
  target_compile_options(${name} PRIVATE -Wstrict-prototypes)
  target_compile_definitions(${name} PRIVATE
    EXPECTED_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    EXPECTED_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    EXPECTED_VERSION_PATCH=${PROJECT_VERSION_PATCH})
endfunction()
