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

# Test programs run under 32-bit wine, which stays quiet about itself. The
# project gives them a 32-bit prefix of the build's own (its option
# QUADRATIC_WINE32_PREFIX). Builds that only prove the code on 32-bit
# Windows are best made without link-time optimisation (QUADRATIC_LTO=OFF),
# with which this compiler warns of copies that cannot overflow and of
# sections it cannot find (scripts/test-cross says so too).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEARCH=win32 ${WINE_PROGRAM})
