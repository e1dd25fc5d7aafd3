#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; with the
# argument "fuzz" also the compiler and runtime the fuzz targets need.
# Runs apt-get directly as root, through sudo otherwise. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
  libssl-dev rapidjson-dev libtinyxml2-dev libcjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libstb-dev libdeflate-dev
  sox libsox-fmt-base fonts-dejavu-core
  openjdk-17-jdk-headless
  libxerial-sqlite-jdbc-java libxerial-sqlite-jdbc-jni libgoogle-gson-java junit5 sqlite3
  postgresql redis-server
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
  apt_get=(sudo apt-get)
else
  echo "Missing packages (${missing[*]}) and no sudo to install them; install them as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq || true
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
