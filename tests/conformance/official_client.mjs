// The player's backend operations, done by the official JavaScript client, against a recorder.
// Usage: node official_client.mjs PROJECT_URL ANON_KEY MODULE_DIR
import { createRequire } from 'node:module';

const [, , url, key, moduleDir] = process.argv;
const require = createRequire(moduleDir + '/');
const { createClient } = require('@supabase/supabase-js');
const ws = require('ws');  // Node 20 has no WebSocket of its own
const supabase = createClient(url, key, {
  auth: { persistSession: false, autoRefreshToken: false },
  realtime: { transport: ws },
});

const escapeLike = (v) => v.replace(/[\\%_]/g, (c) => '\\' + c);
const quote = (v) => '"' + v.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
const id = '00:1A:79:aa_b%c\\d';
const row = { mac_address: '00:1a:79:aa:bb:cc', device_key: '123456', device_name: 'Smart TV OrbitPlayer',
              playlists: [{ id: 'pl_1', name: 'Casa+Sala' }], favorites: ['ch_1'] };

await supabase.from('mac_devices').select('*').ilike('mac_address', escapeLike(id)).maybeSingle();
await supabase.from('mac_devices').insert(row).select().single();
await supabase.from('mac_devices').update({ playlists: row.playlists, updated_at: '2026-01-01T10:00:00' })
  .ilike('mac_address', escapeLike(id)).select();
await supabase.from('remote_config').select('config').eq('published', true)
  .order('version', { ascending: false, nullsFirst: false }).limit(1).maybeSingle();
const code = 'nope",server_code.neq."zzz';
await supabase.from('iptv_servers').select('*').or(`server_code.eq.${quote(code)},server_slug.eq.${quote(code)}`)
  .maybeSingle();
