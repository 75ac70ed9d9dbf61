#!/usr/bin/python3
"""Writes the demo's preferences: the demo playlist (active) and settings that point artwork
look-ups at the local provider. Other preferences the demo made are kept."""
import json
import os
import sys


def qsettings_text(value):
    """A string value as QSettings writes it in an INI file."""
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def update_ini(path, values):
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            lines = [l.rstrip("\n") for l in f]
    if "[General]" not in lines:
        lines.insert(0, "[General]")
    kept = [l for l in lines if l.split("=", 1)[0] not in values]
    at = kept.index("[General]") + 1
    for key, value in values.items():
        kept.insert(at, f"{key}={value}")
    fd = os.open(path + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write("\n".join(kept) + "\n")
    os.replace(path + ".tmp", path)


def main():
    config, server = sys.argv[1], sys.argv[2]
    os.makedirs(config, exist_ok=True)
    playlist = {
        "id": "demo", "name": "Demonstração OrbitPlayer", "type": "xtream",
        "serverUrl": server, "backupUrl": "", "username": "demo", "password": "demo123",
        "m3uUrl": "", "expiryDate": None, "maxConnections": 2, "isActive": True,
    }
    update_ini(os.path.join(config, "preferences.ini"), {
        "zx_playlists": qsettings_text(json.dumps([playlist], ensure_ascii=False, separators=(",", ":"))),
        "zx_active_playlist": "demo",
    })
    update_ini(os.path.join(config, "orbit.ini"), {
        "tmdbApiBaseUrl": server,
        "tmdbImageBaseUrl": server,
        "stockPhotoBaseUrl": server,
        "tmdbApiKey": "demo",
    })


if __name__ == "__main__":
    main()
