# Builds the mingw preset into this build tree and runs its host test programs under Wine, in a Wine prefix of
# this build tree. Without the cross compiler or Wine the tests are skipped, and say so.
# The host-state test also runs here, against the shared object, on x86-64 and on AArch64. It sets the
# floating-point registers itself, and a sanitizer's runtime would do arithmetic under the exceptions it unmasks.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|aarch64" AND NOT EXPRCALC_SANITIZE)
  exprcalc_add_test(float_state_tests SOURCES uFloatStateTest.cpp uMathTableTest.cpp LIBS exprcalc)
endif()

find_program(EXPRCALC_MINGW_CXX i686-w64-mingw32-g++-posix)
find_program(EXPRCALC_WINE wine)
find_program(EXPRCALC_WINEBOOT wineboot)

set(skip_reason "")
if(EXPRCALC_SANITIZE)
  set(skip_reason "a sanitizer build checks the Linux library only")
elseif(CMAKE_CROSSCOMPILING)
  set(skip_reason "a cross build checks the library of its own target only")
elseif(NOT EXPRCALC_MINGW_CXX)
  set(skip_reason "i686-w64-mingw32-g++-posix not found (Debian: g++-mingw-w64-i686)")
elseif(NOT EXPRCALC_WINE OR NOT EXPRCALC_WINEBOOT)
  set(skip_reason "wine not found (Debian: dpkg --add-architecture i386; apt-get install wine wine32:i386)")
endif()
if(skip_reason)
  message(STATUS "Windows DLL tests under Wine skipped: ${skip_reason}")
  add_test(NAME wine.Skipped COMMAND sh -c "echo 'Windows DLL tests under Wine skipped: ${skip_reason}'; exit 77")
  set_tests_properties(wine.Skipped PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()
message(STATUS "Windows DLL tests run under ${EXPRCALC_WINE}")

add_test(NAME mingw.ConfiguresWithTheToolchainFileAlone
  COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR} -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/toolchain-only
          -P ${CMAKE_CURRENT_SOURCE_DIR}/ToolchainOnly.cmake)
set_tests_properties(mingw.ConfiguresWithTheToolchainFileAlone PROPERTIES TIMEOUT 300 LABELS wine)

# The cross build, remade with every build of this tree (its own make sees what changed).
include(ExternalProject)
set(mingw_dir ${CMAKE_CURRENT_BINARY_DIR}/mingw)
ExternalProject_Add(exprcalc_mingw
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${mingw_dir}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> --preset mingw -G ${CMAKE_GENERATOR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

# The math routines of the DLL, checked in their cross-built objects.
find_program(EXPRCALC_MINGW_OBJDUMP i686-w64-mingw32-objdump)
find_program(EXPRCALC_MINGW_NM i686-w64-mingw32-nm)
if(EXPRCALC_MINGW_OBJDUMP AND EXPRCALC_MINGW_NM)
  add_test(NAME wine.MathObjects
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${EXPRCALC_MINGW_OBJDUMP} -DNM=${EXPRCALC_MINGW_NM}
                   -DOBJECTS_DIR=${mingw_dir}/math/CMakeFiles/exprcalc_math.dir
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckMathObjects.cmake)
  add_test(NAME wine.WideObjectsDefineTheirEntryAlone
           COMMAND ${CMAKE_COMMAND} -DNM=${EXPRCALC_MINGW_NM} "-DWIDE=(Rows|Lanes)[48][.]cpp[.]obj$"
                   "-DOBJECTS_DIRS=${mingw_dir}/engine/CMakeFiles/exprcalc_engine.dir;${mingw_dir}/math/CMakeFiles/exprcalc_math.dir"
                   -DENTRY=RunBlockOf -P ${PROJECT_SOURCE_DIR}/tests/engine/CheckWideObjects.cmake)
endif()

# Wine's first start in a fresh prefix takes up to a minute: it is done once, before every test that needs it.
set(wine_environment WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
add_test(NAME wine.Prefix COMMAND ${CMAKE_COMMAND} -DWINEBOOT=${EXPRCALC_WINEBOOT} -P ${CMAKE_CURRENT_SOURCE_DIR}/WineBoot.cmake)
set_tests_properties(wine.Prefix PROPERTIES ENVIRONMENT "${wine_environment}" FIXTURES_SETUP WinePrefix TIMEOUT 300)

# exprcalc_add_wine_test(SUITE PROGRAM): one CTest test per GoogleTest suite of a host program.
function(exprcalc_add_wine_test suite program)
  add_test(NAME wine.${suite} COMMAND ${EXPRCALC_WINE} ${mingw_dir}/bin/${program}.exe --gtest_filter=${suite}.*)
  set_tests_properties(wine.${suite} PROPERTIES ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED WinePrefix
                                                TIMEOUT 300 LABELS wine)
endfunction()

# The DLL's rows in the narrower widths too, where the processor has wider ones (the run of the Rows suite below).
foreach(lanes 2 4)
  add_test(NAME wine.RowsInLanesOf${lanes}
           COMMAND ${EXPRCALC_WINE} ${mingw_dir}/bin/ExprCalcHostTest.exe --gtest_filter=Rows.*)
  set_tests_properties(wine.RowsInLanesOf${lanes} PROPERTIES
                       ENVIRONMENT "${wine_environment};EXPRCALC_ROWS_LANES=${lanes}"
                       FIXTURES_REQUIRED WinePrefix TIMEOUT 300 LABELS wine)
endforeach()

foreach(suite Exports Lifecycle Calculator SmartPointer ExpressionTable FaultComposition Trigonometry FloatState Memory
              VersionResource HostHelper Rows MathTable LanguageReference Diagnostics)
  exprcalc_add_wine_test(${suite} ExprCalcHostTest)
endforeach()
exprcalc_add_wine_test(ImportLibrary ExprCalcLinkedHostTest)
exprcalc_add_wine_test(VectorMath ExprCalcMathVectorTest)
exprcalc_add_wine_test(MathNaNOperands ExprCalcMathHostTest)

# Every hard argument of the math routines, the same bits and faults natively and in the DLL's math under Wine.
add_test(NAME wine.MathBitsOfTheHardArguments
  COMMAND ${CMAKE_COMMAND} -DCASES=${PROJECT_SOURCE_DIR}/tests/math/cases/hard-arguments.txt.gz
          -DREFERENCE=$<TARGET_FILE:exprcalc_math_bits> -DRUNNER=${EXPRCALC_WINE}
          -DPROGRAM=${mingw_dir}/bin/exprcalc_math_bits.exe -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/math-bits
          -P ${PROJECT_SOURCE_DIR}/tests/math/CompareMathBits.cmake)
set_tests_properties(wine.MathBitsOfTheHardArguments PROPERTIES ENVIRONMENT "${wine_environment}"
                                                                FIXTURES_REQUIRED WinePrefix TIMEOUT 300 LABELS wine)

# The C host prints "N passed, N failed" and exits with 1 on any failure.
add_test(NAME wine.CHost COMMAND ${EXPRCALC_WINE} ${mingw_dir}/bin/ExprCalcCHostTest.exe)
set_tests_properties(wine.CHost PROPERTIES ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED WinePrefix TIMEOUT 300
                                           LABELS wine)

# exprcalc.exe under Wine: the tool's tests that need no terminal. Wine hands arguments over through the ANSI code
# page, so the rows whose arguments hold control bytes or bytes from 0x80 up are left out (the tests skip them).
add_executable(tool_wine_tests ${PROJECT_SOURCE_DIR}/tests/tools/uToolTest.cpp ${PROJECT_SOURCE_DIR}/tests/tools/uToolProcess.cpp)
target_include_directories(tool_wine_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/tools ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(tool_wine_tests PRIVATE exprcalc exprcalc_base GTest::gtest GTest::gtest_main)
target_compile_options(tool_wine_tests PRIVATE -Wno-restrict)
exprcalc_add_tool_test(tool_wine_tests TOOL ${mingw_dir}/bin/exprcalc.exe RUNNER ${EXPRCALC_WINE} HISTORY 0)
add_dependencies(tool_wine_tests exprcalc_mingw)
add_test(NAME wine.Tool COMMAND tool_wine_tests
  --gtest_filter=Tool*:-ToolPrompt.*:ToolStandardInput.ShowsAPromptOnATerminal:ToolArguments.ShowTheExpressionOfAMessageEscapedAndCut)
set_tests_properties(wine.Tool PROPERTIES ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED WinePrefix TIMEOUT 600
                                          LABELS wine)
