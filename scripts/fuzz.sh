#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan, UBSan) and runs each on its corpus:
#   scripts/fuzz.sh            5 s of each, as CI does
#   scripts/fuzz.sh 300        five minutes of each
#   scripts/fuzz.sh --runs N   N executions of each (a campaign)
# The seed corpus is kept in the repo (fuzz/corpus/<target>, the story save's beside its tests in
# tests/game/global/game_modes/story/save_game);
# what a run learns goes to build/fuzz/corpus/<target>, findings to build/fuzz/findings.
# Stops at the first target that finds something. TM_FUZZ_TIMEOUT (seconds, default 5) is how long
# one input may take before it counts as a hang: a campaign on a machine busy with other work
# wants more, as a fuzzer starved of the processor for five seconds has found no hang.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-5}")
if [[ "${1:-}" == "--runs" ]]; then limit=(-runs="$2"); fi
jobs=${TM_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

declare -A seeds=(
  [settings]=fuzz/corpus/settings
  [story_save]=tests/game/global/game_modes/story/save_game/save_corpus
  [client_id]=fuzz/corpus/client_id
  [layout]=fuzz/corpus/layout
  [text_table]=fuzz/corpus/text_table
)
mkdir -p build/fuzz/findings
for target in settings story_save client_id layout text_table; do
  learnt=build/fuzz/corpus/$target
  mkdir -p "$learnt"
  echo "== $target"
  # -timeout: an input that takes five seconds is a hang (a loaded machine slows any input to a
  # second); -rss_limit_mb: one that takes 2 GB is a blow-up.
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/${target}_fuzz" "${limit[@]}" -timeout="${TM_FUZZ_TIMEOUT:-5}" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/findings/${target}-" "$learnt" "${seeds[$target]}" 2>&1 |
    grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|Done)" || true
  if compgen -G "build/fuzz/findings/${target}-*" >/dev/null; then
    echo "$target found something: build/fuzz/findings/" >&2
    exit 1
  fi
done
