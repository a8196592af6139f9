#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# A no-op when they are all present; needs root (or sudo) only when something is missing.
set -euo pipefail

# clang-format, clang-tidy: the style and naming checks among the tests.
# libclang-rt-14-dev: libFuzzer and the sanitizers' runtimes (only recommended by clang,
# so --no-install-recommends leaves it out); the fuzz tests need it.
# dpkg-dev: `make package` (CPack's Debian packages, dpkg-shlibdeps for their dependencies);
# desktop-file-utils, appstream: the tests that validate the installed desktop entry and
# metainfo.
# redis-server, libhiredis-dev: the room directory servers share, and its tests.
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev fonts-dejavu-core libglm-dev libenet-dev libsqlite3-dev sqlite3
  nlohmann-json3-dev libcpp-httplib-dev libsodium-dev libgtest-dev libbenchmark-dev xvfb xauth
  clang libclang-rt-14-dev clang-format clang-tidy dpkg-dev desktop-file-utils appstream
  redis-server libhiredis-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "These packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
