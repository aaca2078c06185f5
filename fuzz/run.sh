#!/bin/sh
# Runs every fuzz target for a bounded time, two at a time:
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each target keeps its corpus in BUILD_DIR/fuzz/corpus/TARGET, starting
# from the seeds and the regression inputs in tests/fuzz/TARGET; a finding
# is written to BUILD_DIR/fuzz/findings/ and makes the script fail.
set -u
build=$(cd "$1" && pwd)  # absolute: the targets change the current directory
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=${*:-"model_file settings_file help_file cursor_file button_images scene history_file plain_faces thumbnail
  command_line web_upload export_writers import_mapping"}
jobs=${FUZZ_JOBS:-2}

run_one() {
  t=$1
  corpus=$build/fuzz/corpus/$t
  findings=$build/fuzz/findings
  mkdir -p "$corpus" "$findings"
  regress=$here/../tests/fuzz/$t
  [ -d "$regress" ] || regress=
  # The largest real file (the manual) is far bigger than any other seed.
  # A scene twice the renderer's read buffer still refills it, and past its
  # end every number reads as 0, so any face count is reached; longer ones
  # only repeat faces at many times the cost.
  case $t in
    help_file) len=16384 ;;
    scene) len=32768 ;;
    model_file | plain_faces | import_mapping) len=65536 ;;
    # A few thousand faces reach every path of the drawing; more only cost.
    thumbnail | web_upload) len=16384 ;;
    *) len=4096 ;;
  esac
  log=$findings/$t.log
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=$len \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" \
    "$corpus" "$build/fuzz/seeds/$t" $regress >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ $status -eq 0 ]; then
    echo "fuzz $t: ${runs:-?} runs in ${seconds} s, no finding"
  else
    echo "fuzz $t: FINDING (exit $status), see $log"
    tail -n 40 "$log"
  fi
  return $status
}

if [ -n "${ZEPT_FUZZ_ONE:-}" ]; then
  run_one "$ZEPT_FUZZ_ONE"
  exit $?
fi

failed=0
for t in $targets; do echo "$t"; done |
  xargs -P "$jobs" -I{} env ZEPT_FUZZ_ONE={} sh "$0" "$build" "$seconds" || failed=1
exit $failed
