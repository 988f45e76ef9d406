# Cross-builds quadratic.exe for 32-bit Windows with Debian's mingw-w64.
#
# As for 64-bit Windows (mingw-w64-x86_64.cmake): the posix-threads variant
# of the compiler, since with the win32 one GCC 12's standard library has
# no std::mutex, which GoogleTest needs; everything linked statically. SSE2
# does the binary64 arithmetic, as in i686-linux-gnu.cmake: with the x87
# unit's 80-bit intermediate results the roots differ in their last digits.
# Tests run under 32-bit wine (Debian's wine32).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Without link-time optimisation: this build is there to prove that the code
# builds and passes its tests on 32-bit Windows, and with it this compiler
# warns of copies that cannot overflow and of sections it cannot find.
set(QUADRATIC_LTO OFF CACHE BOOL "Optimise Release builds across files where the compiler can")

# Test programs run under wine, which stays quiet about itself, in a 32-bit
# prefix of their own: a 64-bit prefix made before wine32 was installed
# cannot start 32-bit programs, and the default one may well be such.
find_program(WINE_PROGRAM NAMES wine REQUIRED)
set(QUADRATIC_WINE32_PREFIX ${CMAKE_BINARY_DIR}/wine32-prefix CACHE PATH
    "The 32-bit wine prefix the tests run in (made on wine's first start)")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEARCH=win32
    WINEPREFIX=${QUADRATIC_WINE32_PREFIX} ${WINE_PROGRAM})
