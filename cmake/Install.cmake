# cmake --install: the shared library with its soname links, the two headers (in include/exprcalc/, so that
# their plain names cannot clash with another package's), the tool with its man page and the language reference,
# a CMake package (find_package(ExprCalc) gives ExprCalc::exprcalc) and a pkg-config file (exprcalc.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(EXPRCALC_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ExprCalc)
set(EXPRCALC_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/exprcalc)

install(TARGETS exprcalc EXPORT ExprCalcTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${EXPRCALC_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/library/uCalcIntf.h ${PROJECT_SOURCE_DIR}/library/uCalcHost.h
  DESTINATION ${EXPRCALC_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/exprcalc)
if(TARGET exprcalc_cli)
  install(TARGETS exprcalc_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/exprcalc.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/language.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/exprcalc)
endif()

install(EXPORT ExprCalcTargets NAMESPACE ExprCalc:: FILE ExprCalcTargets.cmake DESTINATION ${EXPRCALC_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ExprCalcConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ExprCalcConfig.cmake
  INSTALL_DESTINATION ${EXPRCALC_CMAKE_DIR})
# A host built against 2.x runs with any later 2.x: the interface only ever grows at its end.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ExprCalcConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ExprCalcConfig.cmake ${PROJECT_BINARY_DIR}/ExprCalcConfigVersion.cmake
  DESTINATION ${EXPRCALC_CMAKE_DIR})

# The .pc file finds its prefix from its own place, so the tree may be installed under any --prefix.
set(EXPRCALC_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${EXPRCALC_PC_DIR}")
  set(EXPRCALC_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH EXPRCALC_PC_UP "/prefix/${EXPRCALC_PC_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" EXPRCALC_PC_UP "${EXPRCALC_PC_UP}")
  set(EXPRCALC_PC_PREFIX "\${pcfiledir}/${EXPRCALC_PC_UP}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/exprcalc.pc.in ${PROJECT_BINARY_DIR}/exprcalc.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/exprcalc.pc DESTINATION ${EXPRCALC_PC_DIR})
