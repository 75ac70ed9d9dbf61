#!/usr/bin/python3
"""A local IPTV provider for tests, benchmarks, screenshots and the demo.

Serves an Xtream Codes player API (with the type drift real servers show), the derived get.php
M3U list, series information, a short guide with Base64 texts, stream paths for live channels,
films, episodes and catch-up, a TMDB /3/search/multi stand-in and an image proxy (/image-proxy/).

It listens on 127.0.0.1 only and prints "PORT <n>" once it is ready. Commands on standard input
change its behaviour while it runs:
    fault none|down|404|slow|timeout|drop     how it answers from now on
    delay <ms>                                the delay of "slow"
    media-fault ts|m3u8|mp4 404|cut|none      how stream files of one container answer
                                              ("cut" stops the next answer a third of the way)
    stats                                     prints "STATS <json>": requests per path and action
    reset-stats
    quit
It stops by itself after --lifetime seconds, or when standard input closes.
"""

import argparse
import base64
import json
import os
import random
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, quote, urlsplit


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


class Catalogue:
    """A deterministic catalogue: the same knobs give the same answers, byte for byte."""

    LIVE_GROUPS = ["Eventos", "Esportes", "Notícias", "Filmes 24h", "Infantil", "Documentários",
                   "Música", "Variedades"]
    VOD_GROUPS = ["Lançamentos 2026", "Ação", "Comédia", "Drama", "Terror", "Animação"]
    SERIES_GROUPS = ["Séries Nacionais", "Séries Internacionais", "Novelas", "Animes"]
    WORDS = ["Rede", "Canal", "Mundo", "Brasil", "Sport", "News", "Cine", "Kids", "Max", "Plus",
             "Vida", "Arte", "Rio", "Sul", "Norte", "Mais"]
    TITLES = ["O Último Voo", "Cidade Partida", "Noite Estrelada", "A Grande Jornada", "Maré Alta",
              "Sombras do Passado", "Caminho de Volta", "Verão Eterno", "O Segredo", "Duna"]

    # posterless items named like the player's built-in showcase posters
    SHOWCASE_FILMS = {0: "Stormen", 5: "Perdida no Ártico (2005)"}
    SHOWCASE_SERIES = {5: "Chester"}

    def __init__(self, live, vod, series, seed=7):
        rnd = random.Random(seed)
        self.live_categories = [
            {"category_id": str(196 if i == 1 else i + 1), "category_name": name, "parent_id": 0}
            for i, name in enumerate(self.LIVE_GROUPS)]
        self.vod_categories = [
            {"category_id": str(i + 60), "category_name": name, "parent_id": 0}
            for i, name in enumerate(self.VOD_GROUPS)]
        self.series_categories = [
            {"category_id": str(i + 100), "category_name": name, "parent_id": 0}
            for i, name in enumerate(self.SERIES_GROUPS)]
        self.live = []
        for i in range(live):
            cat = self.live_categories[i % len(self.live_categories)]
            sid = 1000 + i
            quality = ["HD", "FHD", "SD", "4K", ""][i % 5]
            row = {
                "num": i + 1,
                "name": f"{rnd.choice(self.WORDS)} {rnd.choice(self.WORDS)} {i + 1} {quality}".strip(),
                "stream_type": "live",
                # ids drift between numbers and texts, as on real servers
                "stream_id": sid if i % 3 else str(sid),
                "stream_icon": f"http://127.0.0.1:{{port}}/logos/{sid}.png" if i % 7 != 3 else "",
                "epg_channel_id": None,
                "added": "1700000000",
                "category_id": None if i % 97 == 96 else cat["category_id"],
                "custom_sid": "",
                "tv_archive": 1 if i % 2 == 0 else 0,
                "direct_source": "",
                "tv_archive_duration": 7 if i % 2 == 0 else "0",
            }
            self.live.append(row)
        self.vod = []
        for i in range(vod):
            cat = self.vod_categories[i % len(self.vod_categories)]
            sid = 50000 + i
            self.vod.append({
                "num": i + 1,
                "name": self.SHOWCASE_FILMS.get(i, f"{self.TITLES[i % len(self.TITLES)]} ({2000 + i % 27})"),
                "stream_type": "movie",
                "stream_id": sid if i % 2 else str(sid),
                "stream_icon": f"http://127.0.0.1:{{port}}/posters/{sid}.jpg" if i % 5 else None,
                "rating": [7.5, "8.1", "", None, "N/A"][i % 5],
                "rating_5based": 3.8,
                "added": "1700000000",
                "category_id": cat["category_id"],
                "container_extension": "mp4",
                "year": str(2000 + i % 27),
            })
        self.series = []
        for i in range(series):
            cat = self.series_categories[i % len(self.series_categories)]
            sid = 80000 + i
            self.series.append({
                "num": i + 1,
                "name": self.SHOWCASE_SERIES.get(i, f"{self.TITLES[(i + 3) % len(self.TITLES)]} - Temporada {1 + i % 3}"),
                "series_id": sid,
                "cover": "" if i in self.SHOWCASE_SERIES else f"http://127.0.0.1:{{port}}/covers/{sid}.jpg",
                "plot": "Uma história sobre escolhas.",
                "cast": "",
                "director": "",
                "genre": "Drama",
                "releaseDate": "2024-01-01",
                "last_modified": "1700000000",
                "rating": "8",
                "rating_5based": 4,
                # a list on most servers, a text on some
                "backdrop_path": [f"http://127.0.0.1:{{port}}/backdrops/{sid}.jpg"] if i % 3 != 1 else "",
                "youtube_trailer": "",
                "episode_run_time": "45",
                "category_id": cat["category_id"],
            })
        self._cache = {}

    def rendered(self, key, port, build):
        """JSON bytes of an answer, built once per port."""
        k = (key, port)
        if k not in self._cache:
            self._cache[k] = json.dumps(build(), ensure_ascii=False).replace(
                "{port}", str(port)).encode("utf-8")
        return self._cache[k]

    def series_info(self, series_id):
        episodes = {}
        for season in (1, 2):
            episodes[str(season)] = [{
                "id": str(900000 + int(series_id) * 10 + season * 3 + n),
                "episode_num": n + 1 if n else str(n + 1),
                "title": f"Episódio {n + 1} - Temporada {season}" if n != 2 else None,
                "container_extension": "mp4",
                "info": {"plot": "Um episódio.", "duration_secs": [2700, 0, 30][n],
                         "movie_image": f"http://127.0.0.1:{{port}}/stills/{series_id}-{season}-{n}.jpg"}
                if n != 1 else [],
                "season": season,
            } for n in range(3)]
        return {"seasons": [], "info": {"name": "Série"}, "episodes": episodes}

    def short_epg(self, stream_id, now):
        start = now - now % 1800  # from the programme on air, as providers answer
        listings = []
        for n in range(6):
            s = start + n * 1800
            e = s + 1800
            title = f"Programa {n + 1} do canal {stream_id}"
            listings.append({
                "id": str(17000000 + n), "epg_id": "1",
                # most providers send Base64; a few send plain text
                "title": b64(title) if n != 5 else title,
                "lang": "pt",
                "start": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(s)),
                "end": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(e)),
                "description": b64("Descrição do programa.") if n % 2 == 0 else "",
                "channel_id": f"ch{stream_id}",
                "start_timestamp": str(s) if n % 2 else s,
                "stop_timestamp": str(e),
            })
        return {"epg_listings": listings}

    def m3u(self, port, username, password):
        base = f"http://127.0.0.1:{port}"
        names = {c["category_id"]: c["category_name"] for c in
                 self.live_categories + self.vod_categories + self.series_categories}
        out = ["#EXTM3U"]
        for row in self.live:
            icon = row["stream_icon"].replace("{port}", str(port))
            out.append(f'#EXTINF:-1 tvg-id="" tvg-name="{row["name"]}" tvg-logo="{icon}" '
                       f'group-title="{names.get(row["category_id"], "Geral")}",{row["name"]}')
            out.append(f"{base}/live/{username}/{password}/{row['stream_id']}.ts")
        for row in self.vod:
            icon = (row["stream_icon"] or "").replace("{port}", str(port))
            out.append(f'#EXTINF:-1 tvg-logo="{icon}" group-title="{names[row["category_id"]]}",{row["name"]}')
            out.append(f"{base}/movie/{username}/{password}/{row['stream_id']}.mp4")
        for row in self.series:
            out.append(f'#EXTINF:-1 tvg-logo="{row["cover"].replace("{port}", str(port))}" '
                       f'group-title="{names[row["category_id"]]}",{row["name"]}')
            out.append(f"{base}/series/{username}/{password}/{row['series_id']}.mp4")
        return ("\n".join(out) + "\n").encode("utf-8")


class State:
    def __init__(self, args):
        self.args = args
        self.fault = args.fault
        self.delay_ms = args.delay
        self.lock = threading.Lock()
        self.stats = {}
        self.catalogue = Catalogue(args.live, args.vod, args.series)
        # per container ("ts", "m3u8", "mp4"): "404", or "cut" (the next answer stops a third of
        # the way through, as a dropped connection does)
        self.media_faults = {}
        self.m3u_bytes = None
        if args.m3u_file:
            with open(args.m3u_file, "rb") as f:
                self.m3u_bytes = f.read()

    def count(self, key):
        with self.lock:
            self.stats[key] = self.stats.get(key, 0) + 1


def make_handler(state):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # Headers and body go out as separate writes: with Nagle's algorithm the body of an answer
        # on a kept-alive connection would wait for the client's delayed acknowledgement (40 ms).
        disable_nagle_algorithm = True

        def log_message(self, *args):
            pass

        def send_bytes(self, body, content_type="application/json", status=200):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def stream_bytes(self, body, content_type, rate_mbps):
            """Sends the body at a steady rate (megabytes per second)."""
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            chunk = 64 * 1024
            started = time.monotonic()
            for at in range(0, len(body), chunk):
                self.wfile.write(body[at:at + chunk])
                due = started + (at + chunk) / (rate_mbps * 1e6)
                wait = due - time.monotonic()
                if wait > 0:
                    time.sleep(wait)

        def apply_fault(self):
            fault = state.fault
            if fault == "drop":
                self.close_connection = True
                try:
                    self.connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                return True
            if fault == "timeout":
                time.sleep(60)
                self.close_connection = True
                return True
            if fault == "slow":
                time.sleep(state.delay_ms / 1000.0)
            return False

        def do_GET(self):
            url = urlsplit(self.path)
            query = {k: v[-1] for k, v in parse_qs(url.query, keep_blank_values=True).items()}
            port = self.server.server_address[1]
            path = url.path
            action = query.get("action", "")
            if path == "/player_api.php":
                state.count("player_api:" + (action or "account") +
                            (":" + query["category_id"] if "category_id" in query else ""))
            else:
                state.count(path.split("/")[1] if "/" in path else path)
            if self.apply_fault():
                return
            if path == "/player_api.php":
                return self.player_api(query, action, port)
            if path in ("/get.php", "/playlist.m3u"):
                # get.php asks for the account; /playlist.m3u is a plain list address
                if path == "/get.php" and not self.authorised(query):
                    return self.send_bytes(b"", "text/plain", 401)
                query.setdefault("username", state.args.username)
                query.setdefault("password", state.args.password)
                if state.m3u_bytes is not None:
                    body = state.m3u_bytes
                else:
                    body = state.catalogue.m3u(port, query["username"], query["password"])
                if state.args.rate_mbps > 0:
                    return self.stream_bytes(body, "audio/x-mpegurl", state.args.rate_mbps)
                return self.send_bytes(body, "audio/x-mpegurl")
            if path == "/3/search/multi":
                return self.tmdb(query)
            parts = path.strip("/").split("/")
            if parts and parts[0] in ("live", "movie", "series", "timeshift"):
                return self.media(parts)
            if parts and (parts[0] in ("logos", "posters", "covers", "backdrops", "stills", "t")
                          or parts[0].startswith("photo-")):
                return self.image()
            if parts and parts[0] == "image-proxy":
                # an image-resizing proxy: answers for any source it is given
                return self.image() if query.get("url") else self.send_bytes(b"", "text/plain", 400)
            self.send_bytes(b'{"error":"not found"}', status=404)

        do_HEAD = do_GET

        def authorised(self, query):
            return (query.get("username") == state.args.username and
                    query.get("password") == state.args.password)

        def player_api(self, query, action, port):
            if state.fault == "404":
                return self.send_bytes(b"<html>404 Not Found</html>", "text/html", 404)
            cat = state.catalogue
            if not self.authorised(query):
                # real panels answer 200 with auth 0
                return self.send_bytes(json.dumps({"user_info": {"auth": 0}}).encode())
            if action == "":
                exp = state.args.exp_date
                info = {
                    "username": query["username"], "password": query["password"],
                    "message": "", "auth": 1, "status": "Active",
                    "exp_date": None if exp == "null" else (exp if not exp.isdigit() or state.args.exp_as_text else int(exp)),
                    "is_trial": "0", "active_cons": "0", "created_at": "1600000000",
                    "max_connections": state.args.max_connections,
                    "allowed_output_formats": ["m3u8", "ts"],
                }
                server = {"url": "127.0.0.1", "port": str(port), "https_port": "", "server_protocol": "http",
                          "rtmp_port": "", "timezone": "America/Sao_Paulo",
                          "timestamp_now": int(time.time()), "time_now": time.strftime("%Y-%m-%d %H:%M:%S")}
                return self.send_bytes(json.dumps({"user_info": info, "server_info": server}).encode())
            if action == "get_live_categories":
                return self.send_bytes(cat.rendered("lc", port, lambda: cat.live_categories))
            if action == "get_vod_categories":
                return self.send_bytes(cat.rendered("vc", port, lambda: cat.vod_categories))
            if action == "get_series_categories":
                return self.send_bytes(cat.rendered("sc", port, lambda: cat.series_categories))
            if action in ("get_live_streams", "get_vod_streams", "get_series"):
                rows = {"get_live_streams": cat.live, "get_vod_streams": cat.vod, "get_series": cat.series}[action]
                wanted = query.get("category_id")
                key = (action, wanted)
                if wanted is None:
                    return self.send_bytes(cat.rendered(key, port, lambda: rows))
                fallback = {"get_live_streams": cat.live_categories[0]["category_id"]}.get(action)
                return self.send_bytes(cat.rendered(key, port, lambda: [
                    r for r in rows if (r["category_id"] or fallback) == wanted]))
            if action == "get_series_info":
                sid = query.get("series_id", "0")
                if not sid.isdigit():
                    return self.send_bytes(b"[]")
                body = json.dumps(cat.series_info(sid), ensure_ascii=False).replace("{port}", str(port))
                return self.send_bytes(body.encode("utf-8"))
            if action == "get_short_epg":
                return self.send_bytes(json.dumps(cat.short_epg(query.get("stream_id", "0"), int(time.time())),
                                                  ensure_ascii=False).encode("utf-8"))
            return self.send_bytes(b"[]")

        def tmdb(self, query):
            title = query.get("query", "")
            if not title or title.lower().startswith("sem resultado"):
                return self.send_bytes(json.dumps({"page": 1, "results": [], "total_results": 0}).encode())
            slug = quote(title.lower().replace(" ", "-"))
            results = [
                {"media_type": "person", "name": title, "poster_path": None},
                {"media_type": "movie", "title": title, "poster_path": f"/{slug}.jpg",
                 "backdrop_path": f"/{slug}-bg.jpg", "vote_average": 7.8,
                 "overview": f"Sinopse de {title}."},
            ]
            return self.send_bytes(json.dumps({"page": 1, "results": results}, ensure_ascii=False).encode("utf-8"))

        def media(self, parts):
            """Short test media: a file of the media folder with the requested name (HLS
            segments), else by extension: live.m3u8, live.ts or film.mp4."""
            media_dir = state.args.media_dir
            name = os.path.basename(parts[-1])
            ext = name.rsplit(".", 1)[-1].lower() if "." in name else ""
            fallback = {"m3u8": "live.m3u8", "ts": "live.ts", "mp4": "film.mp4", "mkv": "film.mp4"}
            if not media_dir or ext not in fallback:
                return self.send_bytes(b"", "text/plain", 404)
            target = os.path.join(media_dir, name)
            fault = None
            if not os.path.isfile(target):
                # a stream address (not one of the files an HLS list names): faults apply
                target = os.path.join(media_dir, fallback[ext])
                with state.lock:
                    fault = state.media_faults.get(ext)
                    if fault == "cut":
                        del state.media_faults[ext]  # once
            if fault == "404":
                return self.send_bytes(b"", "text/plain", 404)
            if not os.path.isfile(target):
                return self.send_bytes(b"", "text/plain", 404)
            with open(target, "rb") as f:
                body = f.read()
            types = {"m3u8": "application/vnd.apple.mpegurl", "ts": "video/mp2t", "mp4": "video/mp4"}
            content_type = types.get(target.rsplit(".", 1)[-1], "application/octet-stream")
            if fault == "cut":
                self.send_response(200)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[:len(body) // 3])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
                return
            self.send_range(body, content_type)

        def send_range(self, body, content_type):
            """Stream files answer byte ranges, as real servers do (films are seekable)."""
            wanted = self.headers.get("Range", "")
            if not wanted.startswith("bytes="):
                self.send_response(200)
                self.send_header("Accept-Ranges", "bytes")
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if self.command != "HEAD":
                    self.wfile.write(body)
                return
            first, _, last = wanted[6:].split(",")[0].partition("-")
            start = int(first) if first else max(0, len(body) - int(last))
            end = int(last) if first and last else len(body) - 1
            end = min(end, len(body) - 1)
            if start >= len(body) or start > end:
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{len(body)}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(206)
            self.send_header("Accept-Ranges", "bytes")
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Range", f"bytes {start}-{end}/{len(body)}")
            self.send_header("Content-Length", str(end - start + 1))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body[start:end + 1])

        def image(self):
            # an 8x8 green PNG: artwork that always loads
            png = base64.b64decode(
                "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR4nGMQ2NmIFTEMLQkAIGhSgfYObeYAAAAASUVORK5CYII=")
            self.send_bytes(png, "image/png")

    return Handler


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # players drop connections they no longer need; that is not worth a trace
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


class Server:
    def __init__(self, state, port):
        self.state = state
        self.port = port
        self.httpd = None
        self.thread = None

    def start(self):
        self.httpd = QuietServer(("127.0.0.1", self.port), make_handler(self.state))
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--username", default="demo")
    p.add_argument("--password", default="demo123")
    p.add_argument("--live", type=int, default=60)
    p.add_argument("--vod", type=int, default=40)
    p.add_argument("--series", type=int, default=16)
    p.add_argument("--exp-date", default="1893456000", help='Unix seconds, or "null"')
    p.add_argument("--exp-as-text", action="store_true")
    p.add_argument("--max-connections", default="2")
    p.add_argument("--fault", default="none", choices=["none", "down", "404", "slow", "timeout", "drop"])
    p.add_argument("--delay", type=int, default=1500, help="milliseconds of delay for the slow fault")
    p.add_argument("--media-dir", default="")
    p.add_argument("--m3u-file", default="", help="serve this file as get.php instead of the catalogue")
    p.add_argument("--rate-mbps", type=float, default=0, help="stream get.php at this many MB/s")
    p.add_argument("--lifetime", type=int, default=900)
    args = p.parse_args()

    state = State(args)
    server = Server(state, args.port)
    server.start()
    if state.fault == "down":
        server.stop()
    print(f"PORT {server.port}", flush=True)

    deadline = time.monotonic() + args.lifetime
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "quit":
            break
        if words[0] == "fault" and len(words) == 2:
            previous, state.fault = state.fault, words[1]
            if state.fault == "down" and server.httpd:
                server.stop()
            elif state.fault != "down" and previous == "down":
                server.start()
            print("OK", flush=True)
        elif words[0] == "media-fault" and len(words) == 3:
            with state.lock:
                if words[2] == "none":
                    state.media_faults.pop(words[1], None)
                else:
                    state.media_faults[words[1]] = words[2]
            print("OK", flush=True)
        elif words[0] == "delay" and len(words) == 2:
            state.delay_ms = int(words[1])
            print("OK", flush=True)
        elif words[0] == "stats":
            with state.lock:
                print("STATS " + json.dumps(state.stats, sort_keys=True), flush=True)
        elif words[0] == "reset-stats":
            with state.lock:
                state.stats.clear()
            print("OK", flush=True)
        if time.monotonic() > deadline:
            break
    os._exit(0)


if __name__ == "__main__":
    main()
