# Cross build of the 32-bit Windows DLL with mingw-w64 (Debian: g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(EXPRCALC_MINGW_TRIPLET i686-w64-mingw32)
# The posix thread model: only its C++ runtime has std::mutex, which the registry's lock is built on.
set(CMAKE_C_COMPILER ${EXPRCALC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${EXPRCALC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${EXPRCALC_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${EXPRCALC_MINGW_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/CrossRoot.cmake)

# Double arithmetic in SSE2 registers, as on x86-64, so that every step rounds as in the Linux build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# libgcc, the C++ runtime and winpthread linked in: the DLL needs only the DLLs that every Windows has.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The static runtime brings its debug sections along; a release DLL ships without them.
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
