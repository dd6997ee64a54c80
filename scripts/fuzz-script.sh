#!/usr/bin/env bash
# Fuzzes the --script parser with libFuzzer (clang needed) for a number of seconds (default 60),
# starting from the scripts the tests and the README use. Any crash, sanitizer report or broken
# promise of the parser stops it with the input saved in build/script-fuzz/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
out=build/script-fuzz
mkdir -p "${out}/corpus"
if ! command -v clang++ >/dev/null; then
  echo "fuzz-script: clang++ is not installed; nothing fuzzed" >&2
  exit 1
fi
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. app/drivers/Script.cpp app/observers/JsonWriter.cpp tools/fuzz/ScriptFuzzer.cpp -o "${out}/script-fuzzer"
printf 'tap Roll\npress Bank\nswitch Sound on\ntype Name Ann\nclick 10 20\nwait 1.5\nframes 30\nscroll Sheet -2\nscreenshot a.png\ndump s.json\nquit\n' \
  > "${out}/corpus/seed.txt"
find assets tests -name '*.script' -exec cp {} "${out}/corpus/" \; 2>/dev/null || true
"${out}/script-fuzzer" -max_total_time="${seconds}" -max_len=4096 -artifact_prefix="${out}/" \
  "${out}/corpus" 2>&1 | tail -n 5
