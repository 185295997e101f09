# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which Qt's std::thread and std::mutex need).
#
# VARDO_WINDOWS_PREFIX: where the Windows builds of Qt and hidapi are
# installed (scripts/windows-deps prints it). Left unset, the toolchain serves
# the cross-builds of those libraries themselves.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARDO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARDO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARDO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VARDO_MINGW}-windres)
set(PKG_CONFIG_EXECUTABLE ${VARDO_MINGW}-pkg-config CACHE FILEPATH "")

# Try-compile projects see these as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARDO_WINDOWS_PREFIX)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VARDO_MINGW})
if(VARDO_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VARDO_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${VARDO_WINDOWS_PREFIX})
  # Qt's host tools (moc, rcc, uic, lupdate, lrelease) are Debian's own, of the
  # same Qt version as the cross-built libraries.
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
  list(TRANSFORM VARDO_WINDOWS_PREFIX APPEND /lib/pkgconfig OUTPUT_VARIABLE _vardo_pc)
  string(REPLACE ";" ":" _vardo_pc "${_vardo_pc}")
  set(ENV{PKG_CONFIG_LIBDIR} "${_vardo_pc}")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  # Build steps and CTest run the .exe files through wine, finding the DLLs
  # of these folders.
  string(REPLACE ";" ":" _vardo_prefissi "${VARDO_WINDOWS_PREFIX}")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/con-wine --prefisso ${_vardo_prefissi})
endif()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
