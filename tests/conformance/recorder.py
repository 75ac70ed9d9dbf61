#!/usr/bin/python3
"""Records HTTP requests on 127.0.0.1 and answers like the backend would for the player's
operations. Prints "PORT <n>"; "dump" on standard input prints "REQUESTS <json>"; "quit" stops."""
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

requests = []


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        url = urlsplit(self.path)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8") if length else ""
        requests.append({
            "method": self.command,
            "path": url.path,
            "query": sorted(parse_qsl(url.query, keep_blank_values=True)),
            "headers": {k.lower(): v for k, v in self.headers.items()
                        if k.lower() in ("apikey", "authorization", "accept", "prefer", "accept-profile",
                                         "content-profile", "content-type")},
            "body": json.loads(body) if body else None,
        })
        single = (self.headers.get("Accept") or "").startswith("application/vnd.pgrst.object+json")
        answer = b'{"id":1,"mac_address":"00:1a:79:aa:bb:cc","device_key":"123456"}' if single else b"[]"
        self.send_response(201 if self.command == "POST" else 200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    do_GET = do_POST = do_PATCH = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(f"PORT {server.server_address[1]}", flush=True)
threading.Timer(300, lambda: server.shutdown()).start()
for line in sys.stdin:
    if line.strip() == "dump":
        print("REQUESTS " + json.dumps(requests), flush=True)
        requests.clear()
    elif line.strip() == "quit":
        break
