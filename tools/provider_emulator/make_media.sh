#!/usr/bin/env bash
# Makes the short test media the provider stand-in serves: an HLS live stream (live.m3u8 with
# its segments), an MPEG-TS live stream (live.ts) and an MP4 film (film.mp4), each a few seconds
# of test picture and tone, and a 90-second small film (long.mp4) for resume and progress.
# Usage: make_media.sh DIR [SECONDS]
set -euo pipefail
dir=$1
seconds=${2:-8}
mkdir -p "$dir"
[ -f "$dir/film.mp4" ] && [ -f "$dir/live.ts" ] && [ -f "$dir/live.m3u8" ] && [ -f "$dir/long.mp4" ] && exit 0
src=(-f lavfi -i "testsrc2=size=640x360:rate=25:duration=$seconds" -f lavfi -i "sine=frequency=440:duration=$seconds")
enc=(-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -c:a aac -b:a 96k -shortest)
ffmpeg -loglevel error -y "${src[@]}" "${enc[@]}" -movflags +faststart "$dir/film.mp4"
ffmpeg -loglevel error -y "${src[@]}" "${enc[@]}" -f mpegts "$dir/live.ts"
ffmpeg -loglevel error -y "${src[@]}" "${enc[@]}" -f hls -hls_time 2 -hls_list_size 0 \
  -hls_segment_filename "$dir/hls_%03d.ts" "$dir/live.m3u8"
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=160x90:rate=10:duration=90" \
  -f lavfi -i "sine=frequency=330:duration=90" -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
  -g 10 -c:a aac -b:a 32k -shortest -movflags +faststart "$dir/long.mp4"
