# Cross-builds for 32-bit x86 Linux with Debian's g++-i686-linux-gnu; test
# programs run under qemu-i386.
#
# SSE2 does the binary64 arithmetic: the default x87 unit keeps
# intermediate results in 80 bits, and the roots rounded twice then differ
# in their last digits from those of a 64-bit build.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
set(CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
