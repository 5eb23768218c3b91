# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu, libc6-dev-arm64-cross); its
# programs run under qemu-aarch64 (qemu-user), which finds the target's loader and libraries in the cross root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(EXPRCALC_AARCH64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${EXPRCALC_AARCH64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${EXPRCALC_AARCH64_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${EXPRCALC_AARCH64_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/CrossRoot.cmake)

# Every test program, and the discovery of its tests, runs through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${CMAKE_FIND_ROOT_PATH})
