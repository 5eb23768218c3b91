# The library reads and restores IEEE flags, so the compiler must raise no flag that the source does not. GCC
# keeps to that by default (-ftrapping-math); clang must be told, or it compares a NaN with signalling
# instructions and raises invalid where the source tests quietly.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-ffp-exception-behavior=maytrap)
endif()
