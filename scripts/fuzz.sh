#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60), JOBS at a time (default 3), each from its
# seed corpus (build/fuzz/run/<target>/corpus keeps what it grew to for the next run). Installs the fuzz toolchain
# (clang 16 and its runtime; Debian's clang 14 lacks std::source_location) when it is missing. A crasher is copied
# into tests/fuzz/corpus/<target>/ as crash-<hash>, where the replay test (every build) keeps it fixed; the run then
# fails.
#   scripts/fuzz.sh [SECONDS]            JOBS=3 and TARGETS="json script" narrow it down.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs="${JOBS:-3}"
targets="${TARGETS:-json board_record tutorial_record game_data level runner_config upgrade_config merge_config screens_config script options}"

missing=()
for p in clang-16 libclang-rt-16-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    echo "fuzz: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset fuzz >/dev/null
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
cmake --build --preset fuzz -j "$jobs" --target "${build_targets[@]}"

out=build/fuzz/run
mkdir -p "$out"
run_one() {
    local t="$1"
    local work="$out/$t"
    # The working corpus grows from run to run; the seeds and kept crashers are added each time.
    rm -rf "$work/artifacts" && mkdir -p "$work/corpus" "$work/artifacts"
    cp tests/fuzz/corpus/"$t"/* "$work/corpus/"
    # The options print a line per run; libFuzzer keeps its own report (and the crasher) when their output is closed.
    local quiet=()
    [ "$t" = options ] && quiet=(-close_fd_mask=3)
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        build/fuzz/tests/fuzz/fuzz_"$t" "$work/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${quiet[@]}" >"$work/log" 2>&1 || true
}
export -f run_one
export out seconds
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-16s %12s %8s %s\n' target executions corpus findings
for t in $targets; do
    log="$out/$t/log"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1)
    size=$(find "$out/$t/corpus" -type f | wc -l)
    found=0
    for f in "$out/$t/artifacts"/*; do
        [ -f "$f" ] || continue
        found=$((found + 1))
        cp "$f" "tests/fuzz/corpus/$t/crash-$(sha1sum "$f" | cut -c1-12)"
    done
    printf '%-16s %12s %8s %s\n' "$t" "${execs:-?}" "$size" "$found"
    if [ "$found" -gt 0 ] || [ -z "$execs" ]; then
        status=1
        echo "  see $log" >&2
    fi
done
exit $status
