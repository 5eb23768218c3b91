# The Python package installed as a user installs it, with pip, offline, from a copy of the source tree; the
# README's Python examples run against that install; and cmake --install puts the package beside the library, where
# it finds the library by itself.
# cmake -D PYTHON=... -D SOURCE_DIR=... -D BUILD_DIR=... -D WORK_DIR=... -D LIBRARY=... -D LIBDIR=...
#       -D PYTHON_INSTALL_DIR=... [-D CONFIG=...] -P PythonPackageTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/BindingTestCommon.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/bindings/python DESTINATION ${WORK_DIR}/source PATTERN __pycache__ EXCLUDE)
set(site ${WORK_DIR}/site)
# No pip configuration and no local folder of packages: the tree alone, as on a machine without a network.
run(COMMAND ${CMAKE_COMMAND} -E env --unset=PIP_FIND_LINKS --unset=PIP_INDEX_URL --unset=PIP_EXTRA_INDEX_URL
                 PIP_CONFIG_FILE=/dev/null PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
                 ${PYTHON} -m pip install --no-index --no-build-isolation --target ${site} ${WORK_DIR}/source/python)

readme_examples(${SOURCE_DIR}/README.md python ${WORK_DIR} py examples)
foreach(example IN LISTS examples)
  run(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${site} EXPRCALC_LIBRARY=${LIBRARY} PYTHONDONTWRITEBYTECODE=1
                   ${PYTHON} ${example} OUTPUT_VARIABLE output)
  check_example_output(${example} "${output}")
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(config_option "")
if(CONFIG)
  set(config_option --config ${CONFIG})
endif()
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component python ${config_option})
file(WRITE ${WORK_DIR}/installed.py
     "import exprcalc\nprint(exprcalc.Calculator('1+2').evaluate(), exprcalc.default_library().path)\n")
run(COMMAND ${CMAKE_COMMAND} -E env --unset=EXPRCALC_LIBRARY PYTHONPATH=${prefix}/${PYTHON_INSTALL_DIR}
                 PYTHONDONTWRITEBYTECODE=1 ${PYTHON} ${WORK_DIR}/installed.py OUTPUT_VARIABLE output)
if(NOT output STREQUAL "3.0 ${prefix}/${LIBDIR}/libexprcalc.so.2\n")
  message(FATAL_ERROR "the installed package did not use the library installed beside it: ${output}")
endif()
message(STATUS "pip installed the package offline, and cmake --install put it beside the library")
