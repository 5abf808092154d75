#!/usr/bin/env bash
# Growth benchmark: the shapes of file pair on which a search of the walk used to grow as the
# square of the input, each at a size n and at 2n, timed against GNU diff; then the memory
# per line of two files of short lines (two shapes) and the time of two identical files.
#
#   bench/run_growth.sh [-n RUNS] [-p PARVEXCL] [-d DIR] [-q]
#
# RUNS (default 3) timed runs of each program on each pair, median wall time; -q halves every
# size. The table goes to stdout, progress to stderr. Exit status 0 when parvexcl finished
# every pair with status 0 or 1, 1 when one failed, 2 for a usage or set-up error.
set -uo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${RUNS:-3}
PARVEXCL=${PARVEXCL:-$repo/build/app/parvexcl}
BENCH_DIR=${BENCH_DIR:-}
SCALE=1

die() { echo "run_growth: $*" >&2; exit 2; }
note() { echo "run_growth: $*" >&2; }

while getopts "n:p:d:qh" option; do
  case $option in
    n) RUNS=$OPTARG ;;
    p) PARVEXCL=$OPTARG ;;
    d) BENCH_DIR=$OPTARG ;;
    q) SCALE=2 ;;
    h) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) exit 2 ;;
  esac
done
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || die "the number of runs must be a positive number: $RUNS"
[[ -x $PARVEXCL ]] || die "parvexcl not found at $PARVEXCL: build it first or give -p"
PARVEXCL=$(cd "$(dirname "$PARVEXCL")" && pwd)/$(basename "$PARVEXCL")
command -v python3 >/dev/null || die "python3 is needed to make the pairs"
[[ -x /usr/bin/time ]] || die "/usr/bin/time (GNU time) is needed for the peak memory"

if [[ -n $BENCH_DIR ]]; then
  mkdir -p "$BENCH_DIR" || die "cannot make $BENCH_DIR"
  work=$(cd "$BENCH_DIR" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/parvex-growth.XXXXXX") || die "cannot make a temporary folder"
  trap 'rm -rf "$work"' EXIT
fi
cd "$work" || die "cannot enter $work"

# make SHAPE N: writes A.TXT and B.TXT (File1 and File2) of the shape at size N.
make_pair() {
  python3 - "$1" "$2" <<'PY'
import sys
shape, n = sys.argv[1], int(sys.argv[2])
if shape == "replaced":    # a source file's second half replaced by new text: many "}" lines
    c = [l for i in range(200) for l in ("int f%d(void) {" % i, "  return %d;" % i, "}")]
    o = [l for i in range(n // 5) for l in ("void g%d(int x) {" % i, "  x += %d;" % i, "  call(x);", "  return;", "}")]
    a, b = c + o, c + ["new text line %d" % i for i in range(n)]
elif shape == "doubled":   # every File1 line twice
    a, b = ["x%d" % (i // 2) for i in range(2 * n)], ["x%d" % i for i in range(n)]
elif shape == "moved":     # a big moved block with a deleted line after each of its lines
    s, t = ["s%d" % i for i in range(n)], ["t%d" % i for i in range(2 * n)]
    a, b = [x for i in range(n) for x in (s[i], "u%d" % i)] + t, t + s
elif shape == "short":     # one-character lines, related
    a = [chr(97 + i % 26) for i in range(n)]
    b = [chr(97 + (i * 7) % 26) for i in range(n)]
elif shape == "random":    # one random letter a line in each file: nearly every line ambiguous
    import random
    r = random.Random(5)
    a = [chr(97 + r.randrange(26)) for _ in range(n)]
    b = [chr(97 + r.randrange(26)) for _ in range(n)]
elif shape == "identical": # two equal files
    a = b = ["line %d of the file" % i for i in range(n)]
open("A.TXT", "w").write("\n".join(a) + "\n")
open("B.TXT", "w").write("\n".join(b) + "\n")
PY
}

# time_once COMMAND...: sets run_seconds, run_rss_kb, run_status.
time_once() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/.rss" "$@" </dev/null >/dev/null 2>"$work/.stderr"
  run_status=$?
  end=$EPOCHREALTIME
  run_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
  run_rss_kb=$(tail -n 1 "$work/.rss")
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

failed=0
# measure SHAPE N: sets p_time, d_time, p_rss, lines, text_bytes.
measure() {
  note "making $1 at $2"
  make_pair "$1" "$2" || die "cannot make the $1 pair"
  lines=$(($(wc -l <A.TXT) + $(wc -l <B.TXT)))
  text_bytes=$(($(stat -c %s A.TXT) + $(stat -c %s B.TXT)))
  local -a pt=() dt=()
  p_rss=0
  local r
  for ((r = 1; r <= RUNS; r++)); do
    note "timing $1 at $2, run $r of $RUNS"
    time_once "$PARVEXCL" A.TXT B.TXT /d
    if ((run_status > 1)); then
      note "parvexcl failed on $1 at $2 with status $run_status"
      failed=1
    fi
    pt+=("$run_seconds")
    ((run_rss_kb > p_rss)) && p_rss=$run_rss_kb
    time_once diff A.TXT B.TXT
    dt+=("$run_seconds")
  done
  p_time=$(median "${pt[@]}")
  d_time=$(median "${dt[@]}")
}

calc() { awk "BEGIN { printf $1 }"; }

echo "Parvex growth benchmark  $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine   $(uname -srm), $(nproc) CPUs; $RUNS runs each, median wall seconds; parvexcl /d"
echo
printf '%-10s %8s %9s %10s %8s %9s %8s %10s %9s\n' shape n lines "parvexcl" diff "/diff" "2n/n" "RSS MiB" "B/line"
for entry in "replaced 200000" "doubled 100000" "moved 50000"; do
  read -r shape n <<<"$entry"
  n=$((n / SCALE))
  previous=""
  for size in "$n" $((2 * n)); do
    measure "$shape" "$size"
    growth=-
    [[ -n $previous ]] && growth=$(calc "\"%.2f\", $p_time / $previous")
    previous=$p_time
    printf '%-10s %8s %9s %10s %8s %9s %8s %10s %9s\n' "$shape" "$size" "$lines" "$p_time" "$d_time" \
      "$(calc "\"%.2f\", $p_time / $d_time")" "$growth" "$(calc "\"%.1f\", $p_rss / 1024")" \
      "$(calc "\"%.1f\", ($p_rss * 1024 - $text_bytes) / $lines")"
  done
done
echo
for entry in "short 2000000" "random 2000000" "identical 5000000"; do
  read -r shape n <<<"$entry"
  n=$((n / SCALE))
  measure "$shape" "$n"
  printf '%-10s %8s %9s %10s %8s %9s %8s %10s %9s\n' "$shape" "$n" "$lines" "$p_time" "$d_time" \
    "$(calc "\"%.2f\", $p_time / $d_time")" - "$(calc "\"%.1f\", $p_rss / 1024")" \
    "$(calc "\"%.1f\", ($p_rss * 1024 - $text_bytes) / $lines")"
done
echo
echo "B/line: parvexcl's peak resident memory less the bytes of the two files, per line of both."
exit $failed
