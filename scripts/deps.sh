#!/usr/bin/env bash
# Installs every Debian package the project needs, and any packages named on the command
# line (the asset tools add their own). Idempotent: when everything is present it only
# checks and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libsqlite3-dev libsqlitecpp-dev sqlite3 libtweeny-dev libcli11-dev libfast-float-dev
  libunibreak-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
  libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  fonts-wqy-microhei openjdk-17-jdk-headless android-libnativehelper-dev
  xvfb xdotool
  python3
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  # Someone is at the terminal: sudo asks for the password once, here.
  echo "deps: apt-get needs root; sudo asks for your password"
  sudo -v
  sudo=(sudo)
else
  echo "deps: missing packages (${missing[*]}) and neither root nor sudo is available;" \
       "install them by hand with apt-get" >&2
  exit 1
fi
# sudo drops the environment, so the setting rides on the command.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
