# The host test programs, cross-built beside ExprCalc.dll, with GoogleTest built from its sources.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(GTestFromSource)

# exprcalc_add_host_test(NAME SOURCES... [LIBS ...]): a GoogleTest program in bin/, beside the DLL.
function(exprcalc_add_host_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/library ${PROJECT_SOURCE_DIR}/base
                                             ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  add_dependencies(${name} exprcalc)
endfunction()

# Loads ExprCalc.dll at run time, as most hosts do.
exprcalc_add_host_test(ExprCalcHostTest
  SOURCES uHostLibrary.cpp uExportsTest.cpp uCalculatorTest.cpp uExpressionTableTest.cpp uFloatStateTest.cpp
          uMemoryTest.cpp uVersionTest.cpp uCalcHostTest.cpp uRowsTest.cpp uMathTableTest.cpp
          uLanguageReferenceTest.cpp uDiagnosticsTest.cpp
  LIBS version)
target_compile_definitions(ExprCalcHostTest PRIVATE EXPRCALC_LANGUAGE_REFERENCE="${PROJECT_SOURCE_DIR}/docs/language.md")
# The math routines' forms over many arguments, linked from the cross-built math objects: the DLL's lanes held to
# its scalar routines.
exprcalc_add_host_test(ExprCalcMathVectorTest SOURCES ${PROJECT_SOURCE_DIR}/tests/math/uMathVectorTest.cpp
  LIBS exprcalc_math)
# Links the import library instead.
exprcalc_add_host_test(ExprCalcLinkedHostTest SOURCES uImportLibraryTest.cpp LIBS exprcalc)

# The DLL's math routines themselves, in the objects the DLL links: what no expression reaches (a NaN operand gives
# NaN before a routine runs).
exprcalc_add_host_test(ExprCalcMathHostTest SOURCES ${PROJECT_SOURCE_DIR}/tests/math/uMathNaNOperandsTest.cpp
  LIBS exprcalc_math)
add_executable(exprcalc_math_bits ${PROJECT_SOURCE_DIR}/tests/math/uMathBitsDump.cpp)
target_link_libraries(exprcalc_math_bits PRIVATE exprcalc_math)
target_compile_options(exprcalc_math_bits PRIVATE -ffp-contract=off -fno-math-errno)
set_target_properties(exprcalc_math_bits PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# A host written in C, linked with the import library: the header's C form against the DLL.
enable_language(C)
include(${PROJECT_SOURCE_DIR}/tests/common/CHostTest.cmake)
exprcalc_add_c_host_test(ExprCalcCHostTest)
set_target_properties(ExprCalcCHostTest PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Not a test: Ln and Pow timed through the DLL, to set beside the Linux build's (bench/README.md).
add_executable(ExprCalcPlatformMath ${PROJECT_SOURCE_DIR}/bench/uBenchPlatformMath.cpp)
target_include_directories(ExprCalcPlatformMath PRIVATE ${PROJECT_SOURCE_DIR}/library)
set_target_properties(ExprCalcPlatformMath PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
add_dependencies(ExprCalcPlatformMath exprcalc)
