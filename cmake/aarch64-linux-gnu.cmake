# Cross build for arm64 phones' CPU on a Debian amd64 machine with the multiarch :arm64
# libraries (scripts/deps-arm64.sh installs them). Binaries run here under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Libraries and CMake packages come from the multiarch folders of /usr; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# -L / makes qemu load the multiarch glibc: with the cross package's own loader the first
# thread SDL starts hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
set(VANTOREL_DEBIAN_ARCH arm64)
