# Installs the Debian packages the build needs, when any is missing.
# Sourced by the other scripts; needs root (or sudo) only when it installs.
quillo_install_packages() {
  local packages=(cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev libbenchmark-dev
    qt6-translations-l10n     # Qt's own dialogs in German
    libreoffice-writer-nogui  # the RTF reader check of the compiled RTF documents
    tidy chromium fp-utils    # the end-to-end checks: HTML syntax, the pages in a browser, chmcmd
    tnftp python3-pyftpdlib   # the upload check: the ftp client against a local ftp server
    clang libclang-rt-14-dev) # the fuzz target (libFuzzer)
  # Node.js with npm drives the browser check; a Node.js that brings its own
  # npm is kept.
  if ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
  fi
  quillo_install_extra_packages "${packages[@]}"
}

# Installs the named Debian packages that are missing (tools that only some
# scripts use, such as xvfb for the screenshots).
quillo_install_extra_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Installs the npm package playwright-core (the browser check's driver of
# Debian's Chromium; no browser is downloaded) into BUILD_DIR/node, when it is
# missing there.
quillo_install_node_modules() {
  local dir="$1/node"
  if [ -d "$dir/node_modules/playwright-core" ] || ! command -v npm >/dev/null 2>&1; then
    return 0
  fi
  mkdir -p "$dir"
  echo "Installing playwright-core into $dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --no-save \
    playwright-core@1 || echo "playwright-core could not be installed: the browser check is skipped" >&2
}
