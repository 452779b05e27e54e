#!/usr/bin/env bash
# The fuzz build compiles with clang, warnings as errors under CI; the debug build uses GCC. This
# checks with clang each fuzz target's source and one file that includes every header of the
# modules, so that a construct only GCC accepts, or a warning only clang gives, fails here first.
#   bash tests/scripts/ClangFuzzSourcesTest.sh CLANGXX SOURCE_DIR
set -uo pipefail
clang=${1:?clang++}
source_dir=${2:?the source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$source_dir" && find platform toolkit sdk game app -name '*.h' | sort | sed 's/.*/#include "&"/') \
  >"$work/headers.cpp"
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$source_dir")
read -ra libs <<<"$(pkg-config --cflags sdl2 imgui stb bullet 2>/dev/null)"
status=0
for source in "$work/headers.cpp" "$source_dir"/fuzz/*.cpp; do
  if ! "$clang" "${flags[@]}" "${libs[@]}" "$source"; then
    echo "FAIL: $(basename "$source") does not compile warning-free with $clang"
    status=1
  fi
done
exit $status
