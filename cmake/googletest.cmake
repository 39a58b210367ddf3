# GoogleTest for the Windows build: compiled from source with the cross compiler (on Debian the
# googletest package puts the sources in /usr/src/googletest). The host uses the system's.
set(VELMATOR_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources for the Windows build")

if(NOT EXISTS "${VELMATOR_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${VELMATOR_GTEST_SOURCE_DIR}: install the "
                      "googletest package (sudo scripts/setup) or set VELMATOR_GTEST_SOURCE_DIR")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# GoogleTest is built as it comes, without the program's link-time optimisation.
set(velmator_ipo ${CMAKE_INTERPROCEDURAL_OPTIMIZATION})
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
add_subdirectory("${VELMATOR_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${velmator_ipo})

# The same target names as find_package(GTest) gives on the host.
foreach(lib gtest gtest_main gmock gmock_main)
  if(TARGET ${lib} AND NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
