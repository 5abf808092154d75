#!/usr/bin/env bash
# Builds the project and runs the whole test suite (the README's test command; CI calls it):
#   1. the normal build (build/) and all its tests, first, so that a plain failure shows fast;
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-sanitize/, clang++ when it can, else g++), where any finding fails the test;
#   3. the libFuzzer targets (build-fuzz/, clang++), each run for a bounded time from its seed
#      corpus in fuzz/corpus/; any finding fails the run and leaves its input in
#      build-fuzz/fuzz-work/<target>/artifacts/.
# PARVEX_FUZZ_SECONDS sets the time of each fuzz target (default 60; 0 runs the seeds only).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${PARVEX_FUZZ_SECONDS:-60}
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

stage() { printf '\n=== %s\n' "$*"; }

# cmake -S . -B dir, keeping the generator of an existing build folder (else Ninja if any).
configure() {
  local dir=$1
  shift
  local generator=()
  if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}

# True when compiler $1 builds and runs a program with the flags that follow.
compiler_works() {
  local compiler=$1
  shift
  command -v "$compiler" >/dev/null &&
    printf 'int main() { return 0; }\n' > "$probe_dir/probe.cc" &&
    "$compiler" "$@" "$probe_dir/probe.cc" -o "$probe_dir/probe" 2>/dev/null &&
    "$probe_dir/probe"
}

# True when clang++ builds a libFuzzer target that runs.
fuzzer_works() {
  command -v clang++ >/dev/null &&
    printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
      > "$probe_dir/target.cc" &&
    clang++ -fsanitize=fuzzer "$probe_dir/target.cc" -o "$probe_dir/target" 2>/dev/null &&
    "$probe_dir/target" -runs=1 >/dev/null 2>&1
}

# 1 when LeakSanitizer finds a leak here (it cannot run under some tracers and sandboxes).
leak_detection() {
  local compiler=$1
  printf '#include <cstdlib>\nvoid* kept;\nint main() { kept = std::malloc(64); kept = nullptr; return 0; }\n' \
    > "$probe_dir/leak.cc"
  "$compiler" -fsanitize=address "$probe_dir/leak.cc" -o "$probe_dir/leak" 2>/dev/null || { echo 0; return; }
  local report
  report=$(ASAN_OPTIONS=detect_leaks=1 "$probe_dir/leak" 2>&1 || true)
  if [[ "$report" == *"LeakSanitizer: detected memory leaks"* ]]; then echo 1; else echo 0; fi
}

stage "normal build and tests"
configure build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitize_compiler=g++
if compiler_works clang++ -fsanitize=address,undefined; then sanitize_compiler=clang++; fi
leaks=$(leak_detection "$sanitize_compiler")
echo "compiler: $sanitize_compiler; leak detection: $leaks"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=$leaks"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
CXX=$sanitize_compiler configure build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVEX_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

stage "fuzz targets, ${fuzz_seconds} s each"
if ! fuzzer_works; then
  echo "clang++ with libFuzzer is needed for the fuzz targets and was not found" >&2
  exit 1
fi
leaks=$(leak_detection clang++)
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=$leaks"
CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVEX_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzzers
run_limit=(-max_total_time="$fuzz_seconds")
if [[ "$fuzz_seconds" == 0 ]]; then run_limit=(-runs=0); fi
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  work="$PWD/build-fuzz/fuzz-work/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "--- $name"
  # New inputs go to the work corpus; the committed seeds are only read.
  if ! "$target" "${run_limit[@]}" -timeout=10 -rss_limit_mb=2048 -detect_leaks="$leaks" \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "fuzz/corpus/$name" \
      > "$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "$name found a fault; its input is in $work/artifacts/ (replay: $target <input>)" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$work/log" || true
done
echo "all fuzz targets ran without a finding"
