# EXPRCALC_SANITIZE: a comma-separated list for -fsanitize (address,undefined / thread / empty).
set(EXPRCALC_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
if(EXPRCALC_SANITIZE)
  add_compile_options(-fsanitize=${EXPRCALC_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${EXPRCALC_SANITIZE} -fno-sanitize-recover=all)
endif()
