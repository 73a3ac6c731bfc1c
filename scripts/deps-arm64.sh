#!/usr/bin/env bash
# What the arm64 build needs on a Debian 12 amd64 machine: the cross compiler, qemu, and the
# :arm64 copies of the project's libraries through multiarch. Idempotent, like deps.sh,
# which does the installing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "deps-arm64: adding the arm64 architecture"
  if [ "$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; else sudo dpkg --add-architecture arm64; fi
  # deps.sh updates the package lists before it installs.
fi

# JACK1 is named for arm64: apt would pick JACK2 there, and SDL_mixer's packages then fail to
# install. Installing an :arm64 library upgrades its amd64 twin to the same version.
packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libjack0:arm64 libjack-dev:arm64
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libbox2d-dev:arm64 libfmt-dev:arm64 libspdlog-dev:arm64
  libsqlite3-dev:arm64 libsqlitecpp-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  libegl-dev:arm64 libgl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
  openjdk-17-jdk-headless:arm64
)
# libunibreak is not among them: its Debian packages are not multiarch, so an :arm64 copy would
# replace the desktop's. The arm64 build compiles it from Debian's source (unibreak-source.sh).
exec bash scripts/deps.sh "${packages[@]}" "$@"
