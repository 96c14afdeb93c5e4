# Cross-builds the Windows edition with Debian's mingw-w64 (POSIX threads
# model, which C++20's <thread> and friends need), linked statically, and
# runs its programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIZ_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIZ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZ_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIZ_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL of the compiler's may be needed beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Each build folder has a Wine prefix of its own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_CURRENT_LIST_DIR}/wine-run)
