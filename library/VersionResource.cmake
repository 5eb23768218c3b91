# The DLL's version resource. The file version is the project's; the product version is set here. Each is written
# into the resource twice, as the fixed numbers and as the string-table text, both from the one variable below.
set(EXPRCALC_PRODUCT_VERSION 2.0.0.0)

# "2.0.0.1" -> "2,0,0,1", the form of the resource's fixed part; anything but four 16-bit numbers is an error.
function(exprcalc_fixed_version text out)
  if(NOT text MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "Version ${text} is not four numbers")
  endif()
  foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    if(part GREATER 65535)
      message(FATAL_ERROR "Version ${text} has a part above 65535")
    endif()
  endforeach()
  string(REPLACE "." "," fixed "${text}")
  set(${out} "${fixed}" PARENT_SCOPE)
endfunction()

set(EXPRCALC_FILE_VERSION ${PROJECT_VERSION})
exprcalc_fixed_version(${EXPRCALC_FILE_VERSION} EXPRCALC_FILE_VERSION_FIXED)
exprcalc_fixed_version(${EXPRCALC_PRODUCT_VERSION} EXPRCALC_PRODUCT_VERSION_FIXED)

enable_language(RC)
configure_file(uVersion.rc.in uVersion.rc @ONLY)
target_sources(exprcalc PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/uVersion.rc)

# A hand edit that lets the fixed numbers and the texts drift apart fails the build.
add_custom_command(TARGET exprcalc POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DRC=${CMAKE_RC_COMPILER} -DDLL=$<TARGET_FILE:exprcalc>
          -DFILE_VERSION=${EXPRCALC_FILE_VERSION} -DPRODUCT_VERSION=${EXPRCALC_PRODUCT_VERSION}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckVersionResource.cmake
  VERBATIM)
