# Sourced by the scripts: runs a long step with its output kept in a log file, and prints one line
# for it. Paths are relative to the repository root, where the scripts run.

# steps_log NAME: a fresh log file NAME.log in build/logs (or $PLACER_LOG_DIR); prints its path.
steps_log() {
  local dir=${PLACER_LOG_DIR:-build/logs}
  mkdir -p "$dir"
  : >"$dir/$1.log"
  echo "$dir/$1.log"
}

# step MESSAGE LOG COMMAND...: runs COMMAND with its output appended to LOG. Prints MESSAGE and
# the log's name, then "done"; on failure the log's last lines, and returns COMMAND's status.
step() {
  local message=$1 log=$2
  shift 2
  printf '%s (log: %s) ... ' "$message" "$log"
  echo "\$ $*" >>"$log"
  local status=0
  "$@" >>"$log" 2>&1 </dev/null || status=$?
  if [ $status -eq 0 ]; then
    echo "done"
    return 0
  fi
  echo "failed (status $status); the log's last lines:"
  tail -n 30 "$log" | sed 's/^/  /'
  return $status
}
