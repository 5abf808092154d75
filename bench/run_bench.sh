#!/usr/bin/env bash
# Times parvexcl against GNU diff and git diff on generated file pairs, in one run: makes the
# pairs, runs each program several times on each pair, and prints the median wall times, the
# ratio parvexcl/diff, parvexcl's peak memory and a check of the speed and memory goals.
#
#   bench/run_bench.sh [-n RUNS] [-s SIZES] [-q] [-d DIR] [-p PARVEXCL] [-g GEN_PAIRS]
#                      [-k KINDS] [-S SEED] [-t SECONDS] [-m]
#
# The same settings can come from the environment: RUNS, SIZES, KINDS, BENCH_DIR, PARVEXCL,
# GEN_PAIRS, FIRST_VIEW, SEED, TIMEOUT, MEM_FACTOR, MEM_CONSTANT_MB. The table goes to stdout, progress to stderr.
# Exit status: 0 when parvexcl finished every pair with status 0 or 1, 1 when a pair failed,
# 2 for a usage or set-up error. Missed goals are reported but do not change the status.
set -uo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "$0")/.." && pwd)

RUNS=${RUNS:-5}
SIZES=${SIZES:-"10000 100000 1000000"}
KINDS=${KINDS:-"related refactored unrelated repeated swapped"}
BENCH_DIR=${BENCH_DIR:-}
PARVEXCL=${PARVEXCL:-$repo/build/app/parvexcl}
GEN_PAIRS=${GEN_PAIRS:-$repo/build/bench/generator/gen_pairs}
FIRST_VIEW=${FIRST_VIEW:-$repo/build/bench/first_view/first_view}  # empty: not timed
readonly FIRST_VIEW_LINES=1000000  # the pairs whose first view is timed
SEED=${SEED:-1}
TIMEOUT=${TIMEOUT:-600}          # seconds a single run may take; 0 for no limit
MEM_CONSTANT_MB=${MEM_CONSTANT_MB:-16}  # the constant of the memory goal
MEM_FACTOR=${MEM_FACTOR:-1.6}           # its factor, times the size of the two files
MARKDOWN=0

# Every pair of the benchmark: kind and lines of File1.
readonly ALL_PAIRS=(
  "related 10000" "related 100000" "related 1000000"
  "refactored 100000" "refactored 1000000"
  "unrelated 100000" "repeated 100000" "swapped 100000"
)
readonly QUICK_SIZES="10000 100000"
readonly MIB=1048576

usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  cat <<EOF

  -n RUNS      timed runs of each program on each pair (default 5)
  -s SIZES     line counts to include, e.g. "10000,100000" (default: all)
  -q           quick: the same as -s "$QUICK_SIZES" (skips the 1,000,000-line pair)
  -k KINDS     kinds to include, e.g. "related,swapped" (default: all)
  -d DIR       make and keep the pairs in DIR (default: a temporary folder, removed at the end)
  -p PARVEXCL  the program to time (default build/app/parvexcl)
  -g GEN       the pair generator (default build/bench/generator/gen_pairs)
  -S SEED      the generator's seed (default 1)
  -t SECONDS   limit of one run (default 600; 0: none)
  -m           print the table as Markdown rows
EOF
}

die() {
  echo "run_bench: $*" >&2
  exit 2
}

note() { echo "run_bench: $*" >&2; }

while getopts "n:s:qk:d:p:g:S:t:mh" option; do
  case $option in
    n) RUNS=$OPTARG ;;
    s) SIZES=$OPTARG ;;
    q) SIZES=$QUICK_SIZES ;;
    k) KINDS=$OPTARG ;;
    d) BENCH_DIR=$OPTARG ;;
    p) PARVEXCL=$OPTARG ;;
    g) GEN_PAIRS=$OPTARG ;;
    S) SEED=$OPTARG ;;
    t) TIMEOUT=$OPTARG ;;
    m) MARKDOWN=1 ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
SIZES=${SIZES//,/ }
KINDS=${KINDS//,/ }

[[ $RUNS =~ ^[1-9][0-9]*$ ]] || die "the number of runs must be a positive number: $RUNS"
[[ $TIMEOUT =~ ^[0-9]+$ ]] || die "the time limit must be a number of seconds: $TIMEOUT"

# An absolute path for a program given as a path or as a command name.
absolute_program() {
  local program=$1
  if [[ $program != */* ]]; then
    command -v "$program" || return 1
    return 0
  fi
  [[ -x $program && ! -d $program ]] || return 1
  echo "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
}

PARVEXCL_PATH=$(absolute_program "$PARVEXCL") ||
  die "parvexcl not found at $PARVEXCL: build it (cmake --build build) or set PARVEXCL"
GEN_PATH=$(absolute_program "$GEN_PAIRS") ||
  die "gen_pairs not found at $GEN_PAIRS: build it (cmake --build build --target gen_pairs) or set GEN_PAIRS"
FIRST_VIEW_PATH=""
if [[ -n $FIRST_VIEW ]]; then
  FIRST_VIEW_PATH=$(absolute_program "$FIRST_VIEW") ||
    die "first_view not found at $FIRST_VIEW: build it (cmake --build build --target first_view) or set FIRST_VIEW="
fi
[[ -x /usr/bin/time ]] || die "/usr/bin/time (GNU time) is needed for the peak memory"
command -v diff >/dev/null || die "GNU diff is needed"
command -v git >/dev/null || die "git is needed"
command -v timeout >/dev/null || die "timeout (coreutils) is needed"
[[ -n ${EPOCHREALTIME:-} ]] || die "bash 5 or later is needed (EPOCHREALTIME)"

if [[ -n $BENCH_DIR ]]; then
  mkdir -p "$BENCH_DIR" || die "cannot make $BENCH_DIR"
  work=$(cd "$BENCH_DIR" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/parvex-bench.XXXXXX") || die "cannot make a temporary folder"
  trap 'rm -rf "$work"' EXIT
fi
scratch="$work/.scratch"
mkdir -p "$scratch" || die "cannot write in $work"
[[ -n $BENCH_DIR ]] && trap 'rm -rf "$scratch"' EXIT

# git diff without the user's or the system's configuration (external diff, algorithm).
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_SYSTEM=/dev/null GIT_CONFIG_NOSYSTEM=1

# ---- the pairs --------------------------------------------------------------------------

selected() {  # kind lines
  [[ " $KINDS " == *" $1 "* && " $SIZES " == *" $2 "* ]]
}

pairs=()
for entry in "${ALL_PAIRS[@]}"; do
  read -r kind lines <<<"$entry"
  selected "$kind" "$lines" && pairs+=("$kind-$lines")
done
((${#pairs[@]} > 0)) || die "no pair matches the sizes \"$SIZES\" and the kinds \"$KINDS\""

# File names are upper case and relative to the pair folder: parvexcl may fold its command
# line to upper case, so the programs run from inside $work.
file1_of() { local k=${1%-*} n=${1##*-}; echo "${k^^}${n}_1.TXT"; }
file2_of() { local k=${1%-*} n=${1##*-}; echo "${k^^}${n}_2.TXT"; }

file_size() { stat -c %s "$1"; }

# ---- one timed run ----------------------------------------------------------------------

# The time limit of a run; timeout signals the whole process group, /usr/bin/time included.
run_limit=()
((TIMEOUT > 0)) && run_limit=(timeout --kill-after=5 "$TIMEOUT")

# Runs a command (from $work) with stdin and stdout on /dev/null; sets run_seconds (wall time),
# run_rss_kb (maximum resident set size) and run_status (the command's exit status, 124 when
# it ran out of time). Its stderr is kept in $scratch/stderr.
time_once() {
  local time_file="$scratch/time" start end
  : >"$time_file"
  start=$EPOCHREALTIME
  "${run_limit[@]}" /usr/bin/time -v -o "$time_file" "$@" </dev/null >/dev/null 2>"$scratch/stderr"
  run_status=$?
  end=$EPOCHREALTIME
  run_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
  run_rss_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$time_file")
  run_rss_kb=${run_rss_kb:-0}
}

median() {  # values...
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ---- measuring --------------------------------------------------------------------------

declare -A size1 size2 p_median d_median g_median f_median f_failed p_rss p_failed d_note g_note p_digest p_bytes
failures=()

tool_command() {  # tool file1 file2
  case $1 in
    parvexcl) echo "$PARVEXCL_PATH|$2|$3|/d|/c" ;;
    diff) echo "diff|$2|$3" ;;
    git) echo "git|--no-pager|diff|--no-index|$2|$3" ;;
    first_view) echo "$FIRST_VIEW_PATH|$2|$3" ;;
  esac
}

measure_pair() {  # pair
  local pair=$1 kind=${1%-*} lines=${1##*-}
  local f1 f2 run tool
  f1=$(file1_of "$pair")
  f2=$(file2_of "$pair")
  note "making $pair"
  "$GEN_PATH" --kind "$kind" --lines "$lines" --seed "$SEED" --out1 "$work/$f1" --out2 "$work/$f2" ||
    die "gen_pairs failed for $pair"
  size1[$pair]=$(file_size "$work/$f1")
  size2[$pair]=$(file_size "$work/$f2")

  local -a p_times=() d_times=() g_times=() f_times=()
  local -a tools=(parvexcl diff git)
  [[ -n $FIRST_VIEW_PATH && $lines == "$FIRST_VIEW_LINES" ]] && tools+=(first_view)
  f_failed[$pair]=""
  local rss_max=0 d_bad="" g_bad=""
  p_failed[$pair]=""
  for ((run = 1; run <= RUNS; run++)); do
    note "timing $pair, run $run of $RUNS"
    # The three programs take turns, so a change in the machine's load hits all of them.
    for tool in "${tools[@]}"; do
      [[ $tool == parvexcl && -n ${p_failed[$pair]} ]] && continue
      local -a command
      IFS='|' read -r -a command <<<"$(tool_command "$tool" "$f1" "$f2")"
      time_once "${command[@]}"
      case $tool in
        parvexcl)
          if ((run_status > 1)); then
            p_failed[$pair]=$run_status
            failures+=("$pair: parvexcl exit status $run_status$( ((run_status == 124)) && echo " (over ${TIMEOUT} s)")")
            [[ -s $scratch/stderr ]] && failures+=("$(head -c 2000 "$scratch/stderr" | head -n 5 | sed 's/^/    /')")
            continue
          fi
          p_times+=("$run_seconds")
          ((run_rss_kb > rss_max)) && rss_max=$run_rss_kb
          ;;
        diff)
          d_times+=("$run_seconds")
          ((run_status > 1)) && d_bad="exit $run_status"
          ;;
        git)
          g_times+=("$run_seconds")
          ((run_status > 1)) && g_bad="exit $run_status"
          ;;
        first_view)
          f_times+=("$run_seconds")
          ((run_status != 0)) && f_failed[$pair]=$run_status
          ;;
      esac
    done
  done
  d_median[$pair]=$(median "${d_times[@]}")
  g_median[$pair]=$(median "${g_times[@]}")
  ((${#f_times[@]} > 0)) && f_median[$pair]=$(median "${f_times[@]}")
  d_note[$pair]=$d_bad
  g_note[$pair]=$g_bad
  if [[ -z ${p_failed[$pair]} ]]; then
    p_median[$pair]=$(median "${p_times[@]}")
    p_rss[$pair]=$rss_max
    # One more run, untimed, for a digest of the listing, to compare results between builds.
    "${run_limit[@]}" "$PARVEXCL_PATH" "$f1" "$f2" /d /c </dev/null >"$scratch/listing" 2>/dev/null
    local digest
    digest=$(sha256sum <"$scratch/listing")
    p_digest[$pair]=${digest%% *}
    p_bytes[$pair]=$(file_size "$scratch/listing")
    rm -f "$scratch/listing"
  fi
}

cd "$work" || die "cannot enter $work"

# What a timed run costs by itself (timeout, time and the start of a program): a part of every figure below.
overhead_times=()
for ((run = 1; run <= RUNS; run++)); do
  time_once true
  overhead_times+=("$run_seconds")
done
overhead=$(median "${overhead_times[@]}")

for pair in "${pairs[@]}"; do
  measure_pair "$pair"
  # The 1,000,000-line files take about 100 MB; keep only what was asked to be kept.
  [[ -z $BENCH_DIR ]] && rm -f "$work/$(file1_of "$pair")" "$work/$(file2_of "$pair")"
done

# ---- the report -------------------------------------------------------------------------

calc() { awk "BEGIN { printf $1 }"; }

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
echo "Parvex benchmark  $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine   $(uname -srm), ${cpu:-unknown CPU}, $(nproc) CPUs"
echo "programs  parvexcl = $PARVEXCL_PATH"
echo "          $(diff --version | head -n 1); $(git --version)"
echo "settings  $RUNS runs each, seed $SEED, median wall time in seconds, peak RSS of parvexcl"
echo "          a timed run of true takes $(calc "\"%.4f\", $overhead") s (included in every time)"
echo

header=(pair lines "MiB 1+2" "parvexcl s" "diff s" "git s" "parvexcl/diff" "RSS MiB" "RSS/size")
if ((MARKDOWN)); then
  row_md() { printf '|'; printf ' %s |' "$@"; echo; }
  row_md "${header[@]}"
  row_md --- ---: ---: ---: ---: ---: ---: ---: ---:
else
  row_md() { printf '%-18s %8s %11s %11s %9s %9s %14s %8s %9s\n' "$@"; }
  row_md "${header[@]}"
fi

for pair in "${pairs[@]}"; do
  lines=${pair##*-}
  s1=${size1[$pair]} s2=${size2[$pair]}
  sizes=$(calc "\"%.1f+%.1f\", $s1 / $MIB, $s2 / $MIB")
  d=$(calc "\"%.4f\", ${d_median[$pair]}")${d_note[$pair]:+!}
  g=$(calc "\"%.4f\", ${g_median[$pair]}")${g_note[$pair]:+!}
  if [[ -n ${p_failed[$pair]} ]]; then
    row_md "$pair" "$lines" "$sizes" "FAILED(${p_failed[$pair]})" "$d" "$g" - - -
    continue
  fi
  p=${p_median[$pair]}
  rss_bytes=$((p_rss[$pair] * 1024))
  row_md "$pair" "$lines" "$sizes" "$(calc "\"%.4f\", $p")" "$d" "$g" \
    "$(calc "\"%.2f\", $p / ${d_median[$pair]}")" \
    "$(calc "\"%.1f\", $rss_bytes / $MIB")" \
    "$(calc "\"%.2f\", $rss_bytes / ($s1 + $s2)")"
done
for pair in "${pairs[@]}"; do
  [[ -n ${d_note[$pair]}${g_note[$pair]} ]] &&
    echo "! $pair: diff ${d_note[$pair]:-ok}, git ${g_note[$pair]:-ok} (status above 1: trouble, not differences)"
done

echo
echo "Goals (ratios of this run):"
verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "MISSED"; }
goal_line() { printf '  %-18s %-24s %7s  %-26s %s\n' "$@"; }
goal_ratio() {  # pair limit
  local pair=$1 limit=$2
  [[ -n ${p_median[$pair]:-} ]] || return 0
  goal_line "$pair" "parvexcl/diff" "$(calc "\"%.2f\", ${p_median[$pair]} / ${d_median[$pair]}")" \
    "at most $limit" "$(verdict "${p_median[$pair]} <= $limit * ${d_median[$pair]}")"
}
for pair in related-1000000 refactored-1000000 related-100000 refactored-100000 \
    swapped-100000 unrelated-100000 repeated-100000; do
  goal_ratio "$pair" 0.5
done
# No 100,000-line pair may cost much more than a related one: the worst case stays near it.
if [[ -n ${p_median[related-100000]:-} ]]; then
  base=${p_median[related-100000]}
  for pair in unrelated-100000 repeated-100000 swapped-100000; do
    [[ -n ${p_median[$pair]:-} ]] || continue
    goal_line "$pair" "parvexcl/related-100000" "$(calc "\"%.2f\", ${p_median[$pair]} / $base")" \
      "at most 1.5" "$(verdict "${p_median[$pair]} <= 1.5 * $base")"
  done
fi
for pair in "${pairs[@]}"; do
  [[ -n ${p_median[$pair]:-} ]] || continue
  size_sum=$((size1[$pair] + size2[$pair]))
  rss_bytes=$((p_rss[$pair] * 1024))
  goal_line "$pair" "peak RSS MiB" "$(calc "\"%.1f\", $rss_bytes / $MIB")" \
    "at most $MEM_FACTOR x $(calc "\"%.1f\", $size_sum / $MIB") + $MEM_CONSTANT_MB" \
    "$(verdict "$rss_bytes <= $MEM_FACTOR * $size_sum + $MEM_CONSTANT_MB * $MIB")"
done

# The full-screen program: its start to the first view of the comparison, against parvexcl.
for pair in "${pairs[@]}"; do
  [[ -n ${f_median[$pair]:-} && -n ${p_median[$pair]:-} ]] || continue
  if [[ -n ${f_failed[$pair]} ]]; then
    goal_line "$pair" "first view s" "FAILED(${f_failed[$pair]})" "at most 1.1 x parvexcl" "MISSED"
    continue
  fi
  goal_line "$pair" "first view s" "$(calc "\"%.4f\", ${f_median[$pair]}")" \
    "at most 1.1 x $(calc "\"%.4f\", ${p_median[$pair]}")" \
    "$(verdict "${f_median[$pair]} <= 1.1 * ${p_median[$pair]}")"
done

echo
echo "parvexcl listings (sha256 of the output of /d /c, bytes):"
for pair in "${pairs[@]}"; do
  [[ -n ${p_digest[$pair]:-} ]] && printf '  %-18s %s %12s\n' "$pair" "${p_digest[$pair]}" "${p_bytes[$pair]}"
done

if ((${#failures[@]} > 0)); then
  echo
  echo "Failed pairs (parvexcl exit status above 1):"
  printf '%s\n' "${failures[@]}"
  exit 1
fi
exit 0
