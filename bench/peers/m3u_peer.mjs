// Parses an M3U file with one npm parser and prints {"ms", "rss_mb", "entries"}.
// Usage: node m3u_peer.mjs m3u-parser-generator|iptv-playlist-parser FILE
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { createRequire } from 'node:module';

const [, , lib, file] = process.argv;
const require = createRequire(import.meta.url);
const text = readFileSync(file, 'utf8');
let entries = 0;
const started = performance.now();
if (lib === 'm3u-parser-generator') {
  const { M3uParser } = await import('m3u-parser-generator');
  entries = new M3uParser().parse(text).medias.length;
} else if (lib === 'iptv-playlist-parser') {
  entries = require('iptv-playlist-parser').parse(text).items.length;
} else {
  throw new Error('unknown parser ' + lib);
}
const ms = performance.now() - started;
const rssMb = process.resourceUsage().maxRSS / 1024;
console.log(JSON.stringify({ ms: Math.round(ms), rss_mb: Math.round(rssMb), entries }));
