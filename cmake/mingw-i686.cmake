# The 32-bit Windows program with MinGW-w64 (posix threads): a cross build from Linux, or on
# Windows with the MinGW-w64 i686 compilers on PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MINGW_PREFIX i686-w64-mingw32)
# On Windows a 32-bit MinGW-w64 shell may offer the compilers by their plain names only.
set(native_cxx "")
set(native_cc "")
if(CMAKE_HOST_WIN32)
  set(native_cxx g++)
  set(native_cc gcc)
endif()
find_program(CMAKE_CXX_COMPILER NAMES ${MINGW_PREFIX}-g++-posix ${MINGW_PREFIX}-g++ ${native_cxx}
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${MINGW_PREFIX}-gcc-posix ${MINGW_PREFIX}-gcc ${native_cc})
find_program(CMAKE_RC_COMPILER NAMES ${MINGW_PREFIX}-windres windres REQUIRED)

# SSE2 doubles as on the host; one self-contained exe with no runtime DLLs.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries and headers from the cross sysroot, programs (Python for the icon) from the host.
if(EXISTS /usr/${MINGW_PREFIX})
  set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
