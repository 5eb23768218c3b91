# exprcalc_core_options(TARGET): the compile options that every part of the library's core shares.
function(exprcalc_core_options target)
  # Each operation rounds as written, on every compiler and processor: no multiply-add fused by the compiler, which
  # would change results where the processor has one (GCC contracts by default in its GNU modes, clang within an
  # expression). Where a fused multiply-add is meant, the source asks for it.
  # No errno either: the square root is then the one instruction, with no call into the C library beside it.
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-math-errno)
  # Calls into another shared object go through its GOT entry directly, not through a PLT stub: one jump less.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_options(${target} PRIVATE -fno-plt)
  endif()
endfunction()
