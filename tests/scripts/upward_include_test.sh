#!/usr/bin/env bash
# The compiler itself refuses an include that points up the layers: with the include path
# of the progress library (its own headers and those of the layers below), a progress file
# that includes a header of the front end is not found, while one of its own layer's is.
#   upward_include_test.sh <c++ compiler> <build dir>
set -uo pipefail
compiler=$1
build=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
roots=(-I"$build/include/progress" -I"$build/include/platform" -I"$build/include/core")
printf '#include "progress/data_container.h"\n' >"$tree/downward.cpp"
printf '#include "progress/data_container.h"\n#include "frontend/scene_loader.h"\n' >"$tree/upward.cpp"
if ! out=$("$compiler" -std=c++20 -fsyntax-only "${roots[@]}" "$tree/downward.cpp" 2>&1); then
  echo "FAILED: a downward include did not compile:"; echo "$out"; exit 1
fi
if out=$("$compiler" -std=c++20 -fsyntax-only "${roots[@]}" "$tree/upward.cpp" 2>&1); then
  echo "FAILED: an include of the front end compiled in the progress layer"; exit 1
fi
grep -q 'frontend/scene_loader.h' <<<"$out" || { echo "FAILED: not refused for the header:"; echo "$out"; exit 1; }
echo "upward include refused by the compiler: $(grep -m1 -o 'frontend/scene_loader.h.*' <<<"$out")"
