#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query and apt-get: which packages each use installs,
# and that apt's progress goes to the log the output names, not to the terminal.
#   bash tests/scripts/SetupScriptTest.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?the source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/bin"
# Installed: the packages listed in $work/installed, one a line.
cat >"$work/bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
grep -qx -- "${!#}" "$FAKE_ROOT/installed" && printf 'install ok installed'
exit 0
SH
# Records its arguments, prints a lot of progress, and fails when asked to.
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_ROOT/apt-calls"
for i in $(seq 1 200); do echo "Unpacking progress line $i"; done
[ "$1" = install ] && [ -e "$FAKE_ROOT/apt-fails" ] && { echo "E: Unable to locate package"; exit 100; }
exit 0
SH
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

# run ARGS...: a fresh machine that has $installed; sets out, status, installs (the packages given
# to apt-get install, one a line).
run() {
  rm -rf "$work/logs" "$work/apt-calls"
  printf '%s\n' "${installed[@]}" >"$work/installed"
  out=$(cd "$work" && FAKE_ROOT="$work" PLACER_LOG_DIR="$work/logs" PATH="$work/bin:$PATH" \
    bash "$source_dir/scripts/setup.sh" "$@" 2>&1)
  status=$?
  installs=$(grep '^install' "$work/apt-calls" 2>/dev/null | tr ' ' '\n' | grep -v '^-\|^install$' | sort)
}
has() { grep -qx -- "$1" <<<"$installs"; }

# On a fresh machine each use installs its own packages and none of another's.
installed=()
#         group  must install            must not install
cases=(
  "play   libsdl2-dev,cmake,libgl1-mesa-dri  xvfb,godot3-server,clang,libgtest-dev,libbenchmark-dev"
  "test   libsdl2-dev,libgtest-dev,xvfb,libbenchmark-dev,python3-distributed  godot3-server,clang"
  "fuzz   libsdl2-dev,clang,libclang-rt-14-dev  godot3-server,xvfb,libgtest-dev"
  "bench  libsdl2-dev,godot3-server,libbenchmark-dev  clang,xvfb,libgtest-dev"
  "web    libsdl2-dev,emscripten,chromium,googletest  godot3-server,clang,xvfb,libgtest-dev"
)
for c in "${cases[@]}"; do
  read -r group yes no <<<"$c"
  run "$group"
  [ $status -eq 0 ] || fail "$group: status $status: $out"
  for p in ${yes//,/ }; do has "$p" || fail "$group: $p not installed"; done
  for p in ${no//,/ }; do has "$p" && fail "$group: $p installed"; done
  lines=$(wc -l <<<"$out")
  [ "$lines" -le 4 ] || fail "$group: $lines lines of output: $out"
  grep -q "Unpacking progress" <<<"$out" && fail "$group: apt's progress reached the terminal"
  grep -q "log: $work/logs/setup.log" <<<"$out" || fail "$group: the output names no log: $out"
  grep -q "Unpacking progress line 200" "$work/logs/setup.log" || fail "$group: the log lacks apt's output"
done

# Two groups install their union once, each package once.
run test fuzz
has xvfb && has clang || fail "test fuzz: not the union: $installs"
[ "$(sort <<<"$installs" | uniq -d)" = "" ] || fail "test fuzz: a package asked for twice"

# What is present is not installed again; with everything present nothing runs and nothing prints.
installed=(libsdl2-dev cmake)
run play
has libsdl2-dev && fail "play: an installed package installed again"
has libepoxy-dev || fail "play: a missing package not installed"
mapfile -t installed < <(sed -n '/^PLAY=(/,/^)/p;/^TEST=(/,/)/p' "$source_dir/scripts/setup.sh" |
  tr -d '()' | sed 's/^[A-Z]*=//' | tr ' ' '\n' | grep -v '^$')
run test
[ $status -eq 0 ] && [ -z "$out" ] && [ ! -e "$work/apt-calls" ] ||
  fail "test with everything present: status $status, apt ran or it printed: $out"

# A dry run names what is missing and runs nothing.
installed=()
run --dry-run play
[ $status -eq 0 ] && [ ! -e "$work/apt-calls" ] && grep -q "would install .*libsdl2-dev" <<<"$out" ||
  fail "dry run: status $status, apt ran or it named nothing: $out"

# A failing install fails the script and shows apt's last lines with the log's name.
touch "$work/apt-fails"
run play
rm "$work/apt-fails"
[ $status -ne 0 ] || fail "a failed install reported success"
grep -q "E: Unable to locate package" <<<"$out" || fail "a failed install hid apt's error: $out"

# A group it does not know is refused by name.
run plya
[ $status -eq 2 ] && grep -q "unknown group 'plya'" <<<"$out" || fail "unknown group: status $status: $out"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "setup.sh: every case passed"
