# shellcheck shell=bash
# Sourced by the test scripts that run programs under wine.
#   wine_logged LOG COMMAND...
# runs COMMAND (wine priming its prefix, say) with its output in LOG, which
# nobody needs to see when all goes well; when it fails, says so in one line
# naming LOG, shows LOG's tail, all on stderr, and returns non-zero.
wine_logged() {
  local log=$1 status=0
  shift
  mkdir -p "$(dirname "$log")" || return 1
  "$@" </dev/null >"$log" 2>&1 || status=$?
  if ((status)); then
    echo "error: '$*' failed (status $status); its output is in $log" >&2
    tail -n 20 "$log" | sed 's/^/  | /' >&2
    return 1
  fi
}
