#!/usr/bin/python3
"""A local stand-in for the hosted backend: the REST subset and the realtime socket the player
speaks, over a throwaway PostgreSQL 15 cluster that it creates and removes itself.

Listens on 127.0.0.1 (REST under /rest/v1, realtime under /realtime/v1/websocket) and prints
"PORT <n>" once ready. Commands on standard input:
    sql <statement>          runs a statement (another writer, test fixtures); prints OK or ERR
    drop-sockets             closes every realtime socket
    heartbeats on|off        whether heartbeats are answered
    restart                  stops listening and listens again on the same port
    requests                 prints "REQUESTS <json>": the REST requests seen, in order
    reset-requests
    quit
It stops by itself after --lifetime seconds or when standard input closes.
"""

import argparse
import asyncio
import base64
import hashlib
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import unquote

import psycopg2
import psycopg2.extras
import select as selectmod

PG_BIN = "/usr/lib/postgresql/15/bin"
HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = {}  # table -> list of columns, read from the database
WS_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


# --- PostgreSQL cluster --------------------------------------------------------------------------

class Cluster:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="orbit-backend-")
        os.chmod(self.dir, 0o755)
        self.port = free_port()
        self.as_postgres = os.geteuid() == 0

    def run(self, *args):
        cmd = list(args)
        if self.as_postgres:
            cmd = ["runuser", "-u", "postgres", "--"] + cmd
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def start(self):
        if self.as_postgres:
            shutil.chown(self.dir, "postgres", "postgres")
        data = os.path.join(self.dir, "data")
        self.run(f"{PG_BIN}/initdb", "-D", data, "-U", "postgres", "-A", "trust", "--no-sync",
                 "-E", "UTF8", "--locale=C.UTF-8")
        self.run(f"{PG_BIN}/pg_ctl", "-D", data, "-l", os.path.join(self.dir, "server.log"), "-w",
                 "-t", "30", "-o",
                 f"-c listen_addresses=127.0.0.1 -p {self.port} -k {self.dir} -c fsync=off "
                 f"-c full_page_writes=off -c synchronous_commit=off", "start")
        with self.connect() as conn, conn.cursor() as cur:
            with open(os.path.join(HERE, "schema.sql")) as f:
                cur.execute(f.read())
            cur.execute("SELECT table_name, column_name FROM information_schema.columns "
                        "WHERE table_schema='public' ORDER BY ordinal_position")
            for table, column in cur.fetchall():
                TABLES.setdefault(table, []).append(column)

    def connect(self):
        conn = psycopg2.connect(host="127.0.0.1", port=self.port, user="postgres", dbname="postgres")
        conn.autocommit = True
        return conn

    def stop(self):
        try:
            self.run(f"{PG_BIN}/pg_ctl", "-D", os.path.join(self.dir, "data"), "-m", "immediate", "stop")
        except Exception:
            pass
        shutil.rmtree(self.dir, ignore_errors=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# --- REST (the PostgREST subset) -----------------------------------------------------------------

class RestError(Exception):
    def __init__(self, status, code, message, details=None, hint=None):
        super().__init__(message)
        self.status, self.code, self.message, self.details, self.hint = status, code, message, details, hint

    def body(self):
        return {"code": self.code, "details": self.details, "hint": self.hint, "message": self.message}


def split_query(query):
    """Key/value pairs, percent-decoded ('+' stays '+': PostgREST reads it as a space only when
    it arrives raw, which the player never sends)."""
    pairs = []
    for part in query.split("&") if query else []:
        key, _, value = part.partition("=")
        pairs.append((unquote(key), unquote(value)))
    return pairs


def column(table, name):
    if name not in TABLES[table]:
        raise RestError(400, "42703", f"column {table}.{name} does not exist")
    return psycopg2.extensions.AsIs('"%s"' % name)


def like_pattern(value):
    # PostgREST turns * into %; the backslash escapes of ILIKE stay as sent.
    return value.replace("*", "%")


def parse_or(value):
    """or=(a.eq."x",b.eq.y): conditions with quoted or plain values."""
    if not (value.startswith("(") and value.endswith(")")):
        raise RestError(400, "PGRST100", "failed to parse logic tree")
    body, items, i = value[1:-1], [], 0
    while i < len(body):
        m = re.match(r"([a-z_]+)\.(eq|ilike)\.", body[i:])
        if not m:
            raise RestError(400, "PGRST100", "failed to parse logic tree")
        i += m.end()
        if i < len(body) and body[i] == '"':
            i += 1
            out = []
            while i < len(body) and body[i] != '"':
                if body[i] == "\\" and i + 1 < len(body):
                    i += 1
                out.append(body[i])
                i += 1
            if i >= len(body):
                raise RestError(400, "PGRST100", "failed to parse logic tree")
            i += 1
            val = "".join(out)
        else:
            j = i
            while j < len(body) and body[j] not in ",)":
                j += 1
            val, i = body[i:j], j
        items.append((m.group(1), m.group(2), val))
        if i < len(body):
            if body[i] != ",":
                raise RestError(400, "PGRST100", "failed to parse logic tree")
            i += 1
    return items


def where_clause(table, pairs):
    conditions, params = [], []
    for key, value in pairs:
        if key in ("select", "order", "limit"):
            continue
        if key == "or":
            parts = []
            for col, op, val in parse_or(value):
                parts.append(("%s = %s" if op == "eq" else "%s ILIKE %s"))
                params.extend([column(table, col), val if op == "eq" else like_pattern(val)])
            conditions.append("(" + " OR ".join(parts) + ")")
            continue
        op, _, val = value.partition(".")
        if op == "eq":
            conditions.append("%s = %s")
            params.extend([column(table, key), val])
        elif op == "ilike":
            conditions.append("%s ILIKE %s")
            params.extend([column(table, key), like_pattern(val)])
        else:
            raise RestError(400, "PGRST100", f"unknown operator {op}")
    return (" WHERE " + " AND ".join(conditions)) if conditions else "", params


def select_list(table, pairs):
    select = dict(pairs).get("select", "*")
    if select == "*":
        return psycopg2.extensions.AsIs("*"), []
    cols = [c.strip() for c in select.split(",") if c.strip()]
    return psycopg2.extensions.AsIs(", ".join('"%s"' % c for c in cols if c in TABLES[table])), cols


def json_value(value):
    if isinstance(value, (dict, list)):
        return psycopg2.extras.Json(value)
    return value


class Rest:
    def __init__(self, cluster, anon_key):
        self.cluster = cluster
        self.anon_key = anon_key
        self.requests = []

    def handle(self, method, path, query, headers, body):
        self.requests.append({"method": method, "path": path, "query": split_query(query),
                              "headers": {k: v for k, v in headers.items()
                                          if k in ("apikey", "authorization", "accept", "prefer",
                                                   "accept-profile", "content-profile",
                                                   "content-type", "x-retry-count")},
                              "body": body.decode("utf-8", "replace") if body else ""})
        try:
            if headers.get("apikey") != self.anon_key or headers.get("authorization") != "Bearer " + self.anon_key:
                raise RestError(401, "PGRST301", "Invalid API key")
            m = re.fullmatch(r"/rest/v1/([a-z_]+)", path)
            if not m or m.group(1) not in TABLES:
                raise RestError(404, "PGRST205", "Could not find the table in the schema cache")
            table = m.group(1)
            pairs = split_query(query)
            single = headers.get("accept", "").startswith("application/vnd.pgrst.object+json")
            with self.cluster.connect() as conn, conn.cursor(cursor_factory=psycopg2.extras.RealDictCursor) as cur:
                if method == "GET":
                    rows, status = self.read(cur, table, pairs), 200
                elif method == "POST":
                    rows, status = self.insert(cur, conn, table, pairs, body, single), 201
                elif method == "PATCH":
                    rows, status = self.update(cur, table, pairs, body), 200
                else:
                    raise RestError(405, "PGRST000", "method not allowed")
            rows = [dict(r) for r in rows]
            if single:
                if len(rows) != 1:
                    raise RestError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                                    f"The result contains {len(rows)} rows")
                return status, rows[0]
            return status, rows
        except RestError as e:
            return e.status, e.body()
        except psycopg2.Error as e:
            code = e.pgcode or "XX000"
            return (409 if code == "23505" else 400), {"code": code, "details": None, "hint": None,
                                                         "message": str(e).strip()}

    def read(self, cur, table, pairs):
        cols, _ = select_list(table, pairs)
        where, params = where_clause(table, pairs)
        sql = "SELECT %s FROM " + table + where
        params = [cols] + params
        order = dict(pairs).get("order")
        if order:
            parts = order.split(".")
            direction = "DESC" if "desc" in parts[1:] else "ASC"
            nulls = " NULLS LAST" if "nullslast" in parts[1:] else (" NULLS FIRST" if "nullsfirst" in parts[1:] else "")
            sql += " ORDER BY %s " + direction + nulls
            params.append(column(table, parts[0]))
        limit = dict(pairs).get("limit")
        if limit:
            sql += " LIMIT %s"
            params.append(int(limit))
        cur.execute(sql, params)
        return cur.fetchall()

    def insert(self, cur, conn, table, pairs, body, single):
        data = json.loads(body or b"{}")
        rows = data if isinstance(data, list) else [data]
        if single and len(rows) != 1:
            raise RestError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned")
        out = []
        for row in rows:
            cols = list(row)
            sql = "INSERT INTO " + table + " (" + ", ".join("%s" for _ in cols) + ") VALUES (" + \
                  ", ".join("%s" for _ in cols) + ") RETURNING *"
            cur.execute(sql, [column(table, c) for c in cols] + [json_value(row[c]) for c in cols])
            out.extend(cur.fetchall())
        return out

    def update(self, cur, table, pairs, body):
        data = json.loads(body or b"{}")
        sets, params = [], []
        for col, value in data.items():
            sets.append("%s = %s")
            params.extend([column(table, col), json_value(value)])
        if not sets:
            raise RestError(400, "PGRST100", "empty update")
        where, where_params = where_clause(table, pairs)
        cur.execute("UPDATE " + table + " SET " + ", ".join(sets) + where + " RETURNING *",
                    params + where_params)
        return cur.fetchall()


# --- Realtime (Phoenix channels over a WebSocket of our own) -----------------------------------

class Realtime:
    def __init__(self, anon_key):
        self.anon_key = anon_key
        self.sockets = set()
        self.answer_heartbeats = True
        self.next_id = 1000

    async def serve(self, reader, writer, headers):
        key = headers.get("sec-websocket-key", "")
        accept = base64.b64encode(hashlib.sha1((key + WS_GUID).encode()).digest()).decode()
        writer.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      f"Sec-WebSocket-Accept: {accept}\r\n\r\n").encode())
        await writer.drain()
        conn = {"writer": writer, "subs": []}
        self.sockets.add(id(conn))
        self.conns = getattr(self, "conns", {})
        self.conns[id(conn)] = conn
        try:
            while True:
                opcode, payload = await read_frame(reader)
                if opcode == 8:
                    break
                if opcode == 9:
                    send_frame(writer, 10, payload)
                    continue
                if opcode != 1:
                    continue
                await self.message(conn, json.loads(payload.decode("utf-8")))
        except (asyncio.IncompleteReadError, ConnectionError, ValueError):
            pass
        finally:
            self.sockets.discard(id(conn))
            self.conns.pop(id(conn), None)
            writer.close()

    def send(self, conn, message):
        send_frame(conn["writer"], 1, json.dumps(message).encode("utf-8"))

    async def message(self, conn, msg):
        join_ref, ref, topic, event, payload = msg
        if topic == "phoenix" and event == "heartbeat":
            if self.answer_heartbeats:
                self.send(conn, [None, ref, "phoenix", "phx_reply", {"status": "ok", "response": {}}])
            return
        if event == "phx_join":
            if payload.get("access_token") != self.anon_key:
                self.send(conn, [join_ref, ref, topic, "phx_reply",
                                 {"status": "error", "response": {"reason": "Invalid token"}}])
                return
            bindings = []
            for change in payload.get("config", {}).get("postgres_changes", []):
                self.next_id += 1
                bindings.append(dict(change, id=self.next_id))
            conn["subs"] = [s for s in conn["subs"] if s["topic"] != topic]
            conn["subs"].append({"topic": topic, "join_ref": join_ref, "bindings": bindings})
            self.send(conn, [join_ref, ref, topic, "phx_reply",
                             {"status": "ok", "response": {"postgres_changes": bindings}}])
            self.send(conn, [join_ref, None, topic, "system",
                             {"status": "ok", "extension": "postgres_changes", "channel": topic,
                              "message": "Subscribed to PostgreSQL"}])
        elif event == "phx_leave":
            conn["subs"] = [s for s in conn["subs"] if s["topic"] != topic]
            self.send(conn, [join_ref, ref, topic, "phx_reply", {"status": "ok", "response": {}}])
            self.send(conn, [join_ref, ref, topic, "phx_close", {}])

    def change(self, notification):
        data = json.loads(notification)
        record = data["record"]
        for conn in list(getattr(self, "conns", {}).values()):
            for sub in conn["subs"]:
                ids = []
                for b in sub["bindings"]:
                    if b.get("table") != "mac_devices" or b.get("event") not in ("UPDATE", "*"):
                        continue
                    col, _, rest = (b.get("filter") or "").partition("=")
                    op, _, value = rest.partition(".")
                    if b.get("filter") and not (op == "eq" and str(record.get(col)) == value):
                        continue
                    ids.append(b["id"])
                if ids:
                    self.send(conn, [None, None, sub["topic"], "postgres_changes", {
                        "ids": ids,
                        "data": {"type": "UPDATE", "schema": "public", "table": "mac_devices",
                                 "commit_timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()),
                                 "columns": [], "record": record, "old_record": data["old_record"],
                                 "errors": None}}])

    def drop_all(self):
        for conn in list(getattr(self, "conns", {}).values()):
            conn["writer"].close()


async def read_frame(reader):
    head = await reader.readexactly(2)
    opcode = head[0] & 0x0F
    masked = head[1] & 0x80
    length = head[1] & 0x7F
    if length == 126:
        length = int.from_bytes(await reader.readexactly(2), "big")
    elif length == 127:
        length = int.from_bytes(await reader.readexactly(8), "big")
    mask = await reader.readexactly(4) if masked else b"\0\0\0\0"
    data = bytearray(await reader.readexactly(length))
    for i in range(length):
        data[i] ^= mask[i % 4]
    return opcode, bytes(data)


def send_frame(writer, opcode, payload):
    head = bytearray([0x80 | opcode])
    n = len(payload)
    if n < 126:
        head.append(n)
    elif n < 65536:
        head.append(126)
        head += n.to_bytes(2, "big")
    else:
        head.append(127)
        head += n.to_bytes(8, "big")
    writer.write(bytes(head) + payload)


# --- One HTTP port for both ------------------------------------------------------------------------

class Gateway:
    def __init__(self, rest, realtime, port):
        self.rest, self.realtime, self.port = rest, realtime, port
        self.server = None

    async def start(self):
        self.server = await asyncio.start_server(self.handle, "127.0.0.1", self.port, reuse_address=True)
        self.port = self.server.sockets[0].getsockname()[1]

    async def stop(self):
        if self.server:
            self.server.close()
            await self.server.wait_closed()
            self.server = None

    async def handle(self, reader, writer):
        try:
            while True:
                request_line = await reader.readline()
                if not request_line:
                    break
                method, target, _ = request_line.decode("latin-1").split(" ", 2)
                headers = {}
                while True:
                    line = (await reader.readline()).decode("latin-1")
                    if line in ("\r\n", "\n", ""):
                        break
                    name, _, value = line.partition(":")
                    headers[name.strip().lower()] = value.strip()
                path, _, query = target.partition("?")
                if headers.get("upgrade", "").lower() == "websocket" and path == "/realtime/v1/websocket":
                    params = dict(p.split("=", 1) for p in query.split("&") if "=" in p)
                    if params.get("apikey") != self.realtime.anon_key or params.get("vsn") != "2.0.0":
                        writer.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
                        break
                    await self.realtime.serve(reader, writer, headers)
                    return
                body = await reader.readexactly(int(headers.get("content-length", "0") or 0))
                loop = asyncio.get_running_loop()
                status, answer = await loop.run_in_executor(
                    None, self.rest.handle, method, path, query, headers, body)
                data = json.dumps(answer, default=lambda o: o.isoformat() if hasattr(o, "isoformat") else str(o)).encode("utf-8")
                reason = {200: "OK", 201: "Created"}.get(status, "Error")
                writer.write(f"HTTP/1.1 {status} {reason}\r\nContent-Type: application/json; charset=utf-8\r\n"
                             f"Content-Length: {len(data)}\r\n\r\n".encode() + data)
                await writer.drain()
        except (ConnectionError, asyncio.IncompleteReadError, ValueError):
            pass
        finally:
            writer.close()


def listen_changes(cluster, loop, realtime, stop):
    conn = cluster.connect()
    cur = conn.cursor()
    cur.execute("LISTEN mac_devices_changes")
    while not stop.is_set():
        if selectmod.select([conn], [], [], 0.2) == ([], [], []):
            continue
        conn.poll()
        while conn.notifies:
            note = conn.notifies.pop(0)
            loop.call_soon_threadsafe(realtime.change, note.payload)


async def commands(cluster, gateway, rest, realtime):
    loop = asyncio.get_running_loop()
    while True:
        line = await loop.run_in_executor(None, sys.stdin.readline)
        if not line:
            return
        word, _, rest_of_line = line.strip().partition(" ")
        if word == "quit":
            return
        if word == "sql":
            try:
                with cluster.connect() as conn, conn.cursor() as cur:
                    cur.execute(rest_of_line)
                print("OK", flush=True)
            except psycopg2.Error as e:
                print("ERR " + str(e).strip().replace("\n", " "), flush=True)
        elif word == "drop-sockets":
            realtime.drop_all()
            print("OK", flush=True)
        elif word == "heartbeats":
            realtime.answer_heartbeats = rest_of_line == "on"
            print("OK", flush=True)
        elif word == "restart":
            realtime.drop_all()
            await gateway.stop()
            await asyncio.sleep(0.5)
            await gateway.start()
            print("OK", flush=True)
        elif word == "requests":
            print("REQUESTS " + json.dumps(rest.requests), flush=True)
        elif word == "reset-requests":
            rest.requests.clear()
            print("OK", flush=True)


async def main_async(args):
    cluster = Cluster()
    try:
        cluster.start()
        rest = Rest(cluster, args.anon_key)
        realtime = Realtime(args.anon_key)
        gateway = Gateway(rest, realtime, args.port)
        await gateway.start()
        stop = threading.Event()
        threading.Thread(target=listen_changes, args=(cluster, asyncio.get_running_loop(), realtime, stop),
                         daemon=True).start()
        print(f"PORT {gateway.port}", flush=True)
        try:
            await asyncio.wait_for(commands(cluster, gateway, rest, realtime), args.lifetime)
        except asyncio.TimeoutError:
            pass
        stop.set()
        await gateway.stop()
    finally:
        cluster.stop()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--anon-key", default="test-anon-key")
    p.add_argument("--lifetime", type=int, default=900)
    asyncio.run(main_async(p.parse_args()))
    os._exit(0)


if __name__ == "__main__":
    main()
