# shellcheck shell=bash
# Sourced by the other scripts: moves to the top of the tree and offers `need`.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit

build_packages=(g++ cmake ninja-build)
test_packages=(googletest ccache)
win32_packages=(g++-mingw-w64-i686-posix qemu-user wine64 wine32:i386 wine32-preloader:i386)
bench_packages=(libbenchmark-dev libfftw3-dev libvolk2-dev libsleef-dev libliquid-dev)

# need PACKAGE...: installs the Debian packages that are missing, or says which they are and exits.
need() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian. Going on, in the hope that you have the equivalents of: $*" >&2
    return
  fi
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}" >&2
  if ! install_packages "${missing[@]}"; then
    echo "Could not install these Debian packages, which are needed: ${missing[*]}" >&2
    exit 1
  fi
}

install_packages() {
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
  if [[ $* == *:i386* ]]; then "${as_root[@]}" dpkg --add-architecture i386 || return; fi
  "${as_root[@]}" apt-get -qq update
  "${as_root[@]}" apt-get -qq install --no-install-recommends "$@" >/dev/null
}
