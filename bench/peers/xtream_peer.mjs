// Parses an Xtream live stream answer and maps its rows to channel records, as a player in
// Node would: JSON.parse and a map. Prints {"ms", "rows"}. Usage: node xtream_peer.mjs FILE
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';

const bytes = readFileSync(process.argv[2]);
const text = (s) => (s === undefined || s === null ? undefined : String(s));
const firstNonEmpty = (...values) => {
  for (const v of values) {
    const t = text(v);
    if (t !== undefined && !['', 'null', 'undefined'].includes(t.trim())) return t;
  }
  return '';
};
const base = 'http://server', user = 'user', pass = 'pass';
const started = performance.now();
const rows = JSON.parse(bytes.toString('utf8'));
const channels = rows.filter((r) => r && typeof r === 'object').map((r) => {
  const id = text(r.stream_id) ?? text(r.id) ?? '';
  return {
    id, streamId: id,
    name: text(r.name) ?? 'Canal sem nome',
    logo: firstNonEmpty(r.stream_icon, r.logo, r.cover, r.icon, r.tvg_logo, r['tvg-logo'], r.channel_logo),
    url: `${base}/live/${user}/${pass}/${id}.m3u8`,
    categoryId: text(r.category_id) ?? '0',
    categoryName: '',
    number: r.num === undefined || r.num === null ? undefined : '#' + r.num,
    isFavorite: false,
  };
});
const ms = performance.now() - started;
console.log(JSON.stringify({ ms: Math.round(ms), rows: channels.length }));
