-- The backend's three tables, as the player uses them, and the change feed for realtime.
CREATE TABLE mac_devices (
  id bigserial PRIMARY KEY,
  mac_address text NOT NULL UNIQUE,
  device_key text,
  device_name text,
  playlists jsonb,
  favorites jsonb,
  custom_message text,
  broadcast_message text,
  is_active boolean DEFAULT true,
  created_at timestamptz DEFAULT now(),
  updated_at text
);

CREATE TABLE remote_config (
  id bigserial PRIMARY KEY,
  version integer,
  published boolean DEFAULT false,
  config jsonb
);

CREATE TABLE iptv_servers (
  id bigserial PRIMARY KEY,
  server_code text,
  server_slug text,
  name text,
  server_url text,
  backup_url text,
  is_active boolean DEFAULT true
);

CREATE FUNCTION notify_mac_devices() RETURNS trigger AS $$
BEGIN
  PERFORM pg_notify('mac_devices_changes',
                    json_build_object('record', row_to_json(NEW), 'old_record', row_to_json(OLD))::text);
  RETURN NEW;
END;
$$ LANGUAGE plpgsql;

CREATE TRIGGER mac_devices_changed AFTER UPDATE ON mac_devices
  FOR EACH ROW EXECUTE FUNCTION notify_mac_devices();
