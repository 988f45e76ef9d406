# What the Linux cross toolchain files share, for the CROSS_TRIPLET and the
# CROSS_QEMU emulator each sets: Debian's cross compiler, its sysroot, and
# test programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

set(CROSS_SYSROOT /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The loader comes from the sysroot (-L), and so must every library: the
# search path set here comes before the build machine's /etc/ld.so.cache,
# which lists its own multiarch libraries of the same name (a libc6:i386 for
# wine, say) that do not fit the sysroot's loader.
find_program(QEMU_PROGRAM NAMES ${CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_PROGRAM} -L ${CROSS_SYSROOT}
    -E LD_LIBRARY_PATH=${CROSS_SYSROOT}/lib)
