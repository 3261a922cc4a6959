# Installs the Debian packages the build needs, when any is missing.
# Sourced by the other scripts; needs root (or sudo) only when it installs.
quillo_install_packages() {
  local packages=(cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev libbenchmark-dev
    libreoffice-writer-nogui)  # the RTF reader check of the compiled RTF documents
  local missing=()
  local p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
