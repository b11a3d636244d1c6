#!/usr/bin/env python3
"""Serves the web version's site on the loopback address only: serve.py [DIR] [PORT]."""
import functools
import http.server
import sys
from pathlib import Path

directory = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "build-web" / "site")
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
if not (directory / "index.html").exists():
    sys.exit(f"serve: {directory} has no index.html; build it first with make web")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        # Each build replaces the files: a visit asks whether they changed (an unchanged one is
        # answered "not modified", so a second visit downloads nothing).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=str(directory)))
# Port 0 takes a free one; the first line says which.
print(f"serving {directory} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
