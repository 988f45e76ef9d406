# Cross-builds quadratic.exe for 32-bit Windows with Debian's mingw-w64.
#
# SSE2 does the binary64 arithmetic, as in i686-linux-gnu.cmake: with the
# x87 unit's 80-bit intermediate results the roots differ in their last
# digits. Tests run under 32-bit wine (Debian's wine32).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Without link-time optimisation: this build is there to prove that the code
# builds and passes its tests on 32-bit Windows, and with it this compiler
# warns of copies that cannot overflow and of sections it cannot find.
set(QUADRATIC_LTO OFF CACHE BOOL "Optimise Release builds across files where the compiler can")

# Test programs run under wine, which stays quiet about itself, in a 32-bit
# prefix of their own: a 64-bit prefix made before wine32 was installed
# cannot start 32-bit programs, and the default one may well be such.
set(QUADRATIC_WINE32_PREFIX ${CMAKE_BINARY_DIR}/wine32-prefix CACHE PATH
    "The 32-bit wine prefix the tests run in (made on wine's first start)")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEARCH=win32
    WINEPREFIX=${QUADRATIC_WINE32_PREFIX} ${WINE_PROGRAM})
