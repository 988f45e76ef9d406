# shellcheck shell=bash
# The Debian packages the test scripts need, sourced by each of them:
#   packages_require PACKAGE...   installs the missing ones when run as root,
#                                 otherwise says how to install them; fails
#                                 when any is still missing
#   packages_install PACKAGE...   installs them (as root), adding the foreign
#                                 architecture of a name:arch first
#   package_installed PACKAGE     whether it is installed
#   clang_runtime_package         libclang-rt-N-dev for clang's version N
# apt-get's output goes to build-logs/packages.log; when it fails, the
# packages still missing are named and the log's tail is shown on stderr.
# The functions return non-zero rather than exit, so that a caller can do
# without an optional package; callers that cannot go on write `|| exit 1`.

packages_log=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-logs/packages.log

package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The foreign architectures the given name:arch packages need that dpkg
# does not know yet, one a line.
packages_new_architectures() {
  local native foreign p arch
  native=$(dpkg --print-architecture)
  foreign=$(dpkg --print-foreign-architectures)
  for p in "$@"; do
    [[ $p == *:* ]] || continue
    arch=${p##*:}
    [[ $arch == "$native" ]] || grep -qx "$arch" <<<"$foreign" || echo "$arch"
  done | sort -u
}

# The commands that install the given packages, for a person to run.
packages_install_command() {
  local arch command=""
  for arch in $(packages_new_architectures "$@"); do
    command+="sudo dpkg --add-architecture $arch && "
  done
  [[ -z $command ]] || command+="sudo apt-get update && "
  echo "${command}sudo apt-get install $*"
}

# Says what failed, with the packages of the request still missing and the
# tail of the log, on stderr.
packages_report_failure() {
  local what=$1 p still=()
  shift
  for p in "$@"; do package_installed "$p" || still+=("$p"); done
  echo "error: $what failed; not installed: ${still[*]:-none}" >&2
  echo "  the last lines of $packages_log:" >&2
  tail -n 25 "$packages_log" | sed 's/^/  | /' >&2
}

packages_install() {
  local arch
  if [[ $(id -u) -ne 0 ]]; then
    echo "error: installing Debian packages needs root; run:" >&2
    echo "  $(packages_install_command "$@")" >&2
    return 1
  fi
  mkdir -p "$(dirname "$packages_log")" || return 1
  echo "installing: $* (apt-get's output in $packages_log)"
  : >"$packages_log" || return 1
  for arch in $(packages_new_architectures "$@"); do
    echo "adding the $arch architecture"
    if ! dpkg --add-architecture "$arch" >>"$packages_log" 2>&1; then
      packages_report_failure "dpkg --add-architecture $arch" "$@"
      return 1
    fi
  done
  export DEBIAN_FRONTEND=noninteractive
  # The lock timeout waits for another apt or dpkg run (an unattended
  # upgrade, say) to end, rather than failing at once.
  if ! apt-get update -q -o DPkg::Lock::Timeout=300 </dev/null >>"$packages_log" 2>&1; then
    packages_report_failure "apt-get update" "$@"
    return 1
  fi
  if ! apt-get install -y -q -o DPkg::Lock::Timeout=300 "$@" </dev/null >>"$packages_log" 2>&1; then
    packages_report_failure "apt-get install $*" "$@"
    return 1
  fi
}

packages_require() {
  local p missing=()
  for p in "$@"; do package_installed "$p" || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "error: missing Debian packages; install them with:" >&2
    echo "  $(packages_install_command "${missing[@]}")" >&2
    return 1
  fi
  packages_install "${missing[@]}" || return 1
  missing=()
  for p in "$@"; do package_installed "$p" || missing+=("$p"); done
  if ((${#missing[@]})); then
    echo "error: apt-get succeeded, and still not installed: ${missing[*]}" >&2
    return 1
  fi
}

# Clang's sanitizer and libFuzzer run-times come in a package named for its
# major version. The version is clang's own when it is installed, otherwise
# that of the clang package apt would install (which depends on clang-N).
clang_runtime_package() {
  local version
  if command -v clang >/dev/null; then
    version=$(clang -dumpversion)
  else
    version=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' |
              head -n 1)
  fi
  version=${version%%.*}
  if [[ ! $version =~ ^[0-9]+$ ]]; then
    echo "error: cannot tell clang's version, for its run-time package libclang-rt-N-dev" >&2
    return 1
  fi
  echo "libclang-rt-$version-dev"
}
