#!/usr/bin/env bash
# Benchmarks: figures of our own code next to peer tools on the same input in the same run.
#   scripts/bench.sh m3u      a 200,000-entry list (medians of five runs): load time, peak memory,
#                             interface stalls, and the time from the last byte to a ready
#                             catalogue at 50 MB/s
#   scripts/bench.sh xtream   a 100,000-row live stream answer mapped to records (medians of five)
#   scripts/bench.sh zap      channel switch to first picture through the application's player,
#                             next to the mpv command line on the same streams; and the memory
#                             kept after 200 switches
#   scripts/bench.sh live     the live screen on 200,000 channels (one category of 50,000): each
#                             search keystroke and category switch up to the next frame drawn
#   scripts/bench.sh library  the films section on a category of 20,000 films: opening it, search
#                             keystrokes and scrolling the poster grid, each up to the next frame
#                             drawn, next to a bare grid of plain tiles
#   scripts/bench.sh          all of them
# Each ends with a RESULT line. Peers are npm packages installed into build/bench-peers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
BUILD_TYPE=Release scripts/build.sh >/dev/null
command -v node >/dev/null || { echo "[bench] node is needed for the peers" >&2; exit 1; }

work=build/bench-data
peers=build/bench-peers
mkdir -p "$work" "$peers"
if [ ! -d "$peers/node_modules/m3u-parser-generator" ] || [ ! -d "$peers/node_modules/iptv-playlist-parser" ]; then
  (cd "$peers"
   [ -f package.json ] || npm init -y >/dev/null
   npm install --silent --no-audit --no-fund m3u-parser-generator@5.0.2 iptv-playlist-parser@0.15.2 >/dev/null)
fi
cp bench/peers/*.mjs "$peers/"

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2" | head -n1; }
ratio() { /usr/bin/python3 -c "print(f'{$1/max($2,1e-9):.2f}')"; }
median() { /usr/bin/python3 -c "import statistics, sys; print(round(statistics.median(float(v) for v in sys.argv[1:])))" "$@"; }
maximum() { /usr/bin/python3 -c "import sys; print(round(max(float(v) for v in sys.argv[1:])))" "$@"; }
json_field() { /usr/bin/python3 -c "import json, sys; print(json.loads(sys.argv[2])[sys.argv[1]])" "$1" "$2"; }

bench_m3u() {
  local list=$work/list_200k.m3u runs=5
  [ -f "$list" ] || /usr/bin/python3 bench/make_m3u.py 200000 "$list"
  echo "[bench] m3u: $(du -m "$list" | cut -f1) MB, 200,000 entries; medians of $runs runs, each in a new process"
  local ours_ms=() rss=() stall=() parse=() after=() entries="" out
  for _ in $(seq "$runs"); do
    out=$(build/bench/m3u_bench "$list")
    echo "[bench] ours: $(tr '\n' ' ' <<<"$out")"
    ours_ms+=("$(field ours_ms "$out")"); rss+=("$(field ours_peak_rss_mb "$out")")
    stall+=("$(field gui_max_stall_ms "$out")"); parse+=("$(field parse_ms "$out")")
    after+=("$(field after_last_byte_ms "$out")"); entries=$(field entries "$out")
  done
  local best_ms="" best_rss="" best_name=""
  for peer in m3u-parser-generator iptv-playlist-parser; do
    local ms=() prss=()
    for _ in $(seq "$runs"); do
      out=$(node "$peers/m3u_peer.mjs" "$peer" "$list")
      ms+=("$(json_field ms "$out")"); prss+=("$(json_field rss_mb "$out")")
    done
    local peer_ms peer_rss
    peer_ms=$(median "${ms[@]}"); peer_rss=$(median "${prss[@]}")
    echo "[bench] $peer: ms=$peer_ms rss_mb=$peer_rss (runs: ${ms[*]})"
    if [ -z "$best_ms" ] || [ "$peer_ms" -lt "$best_ms" ]; then best_ms=$peer_ms; best_name=$peer; fi
    if [ -z "$best_rss" ] || [ "$peer_rss" -lt "$best_rss" ]; then best_rss=$peer_rss; fi
  done
  local ms
  ms=$(median "${ours_ms[@]}")
  echo "[bench] fastest peer: $best_name; our line pass alone from bytes in memory, as the peers are timed: parse_ms=$(median "${parse[@]}")"
  echo "RESULT m3u entries=$entries ours_ms=$ms peer_best_ms=$best_ms speedup=$(ratio "$best_ms" "$ms") ours_peak_rss_mb=$(median "${rss[@]}") peer_best_rss_mb=$best_rss gui_max_stall_ms=$(maximum "${stall[@]}")"
  echo "RESULT m3u_stream after_last_byte_ms=$(median "${after[@]}")"
}

bench_xtream() {
  local answer=$work/live_100k.json runs=5
  local ours_ms=() rss=() node_ms=() rows="" out
  echo "[bench] xtream: medians of $runs runs, each in a new process"
  for _ in $(seq "$runs"); do
    out=$(build/bench/xtream_bench 100000 "$answer")
    echo "[bench] ours: $out"
    ours_ms+=("$(field ours_ms "$out")"); rss+=("$(field ours_peak_rss_mb "$out")"); rows=$(field rows "$out")
    out=$(node "$peers/xtream_peer.mjs" "$answer")
    echo "[bench] node JSON.parse + map: $out"
    node_ms+=("$(json_field ms "$out")")
  done
  local ms node
  ms=$(median "${ours_ms[@]}"); node=$(median "${node_ms[@]}")
  echo "RESULT xtream rows=$rows ours_ms=$ms node_ms=$node speedup=$(ratio "$node" "$ms") ours_peak_rss_mb=$(median "${rss[@]}")"
}

bench_zap() {
  command -v mpv >/dev/null || { echo "[bench] the mpv command line is needed" >&2; exit 1; }
  local ours
  ours=$(build/bench/zap_bench 15 200 2>/dev/null)
  echo "[bench] $ours"
  local ours_ms mpv_ms
  ours_ms=$(field ours_ms "$ours"); mpv_ms=$(field mpv_ms "$ours")
  echo "RESULT zap ours_ms=$ours_ms mpv_ms=$mpv_ms ratio=$(ratio "$ours_ms" "$mpv_ms")"
  echo "RESULT zap_leak switches=$(field switches "$ours") rss_growth_mb=$(field rss_growth_mb "$ours")"
}

bench_live() {
  local ours
  ours=$(build/bench/live_bench 200000 2>/dev/null)
  echo "[bench] $ours"
  echo "RESULT live channels=$(field channels "$ours") keystroke_p95_ms=$(field keystroke_p95_ms "$ours") category_switch_p95_ms=$(field category_switch_p95_ms "$ours")"
}

bench_library() {
  local ours
  ours=$(build/bench/library_bench 20000 2>/dev/null)
  echo "[bench] $ours"
  echo "RESULT library films=$(field films "$ours") open_ms=$(field open_ms "$ours") scroll_frame_p95_ms=$(field scroll_frame_p95_ms "$ours") bare_grid_scroll_frame_p95_ms=$(field bare_scroll_frame_p95_ms "$ours")"
}

case "${1:-all}" in
  m3u) bench_m3u ;;
  xtream) bench_xtream ;;
  zap) bench_zap ;;
  live) bench_live ;;
  library) bench_library ;;
  all) bench_m3u; bench_xtream; bench_zap; bench_live; bench_library ;;
  *) echo "usage: scripts/bench.sh [m3u|xtream|zap|live|library]" >&2; exit 2 ;;
esac
