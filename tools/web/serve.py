#!/usr/bin/env python3
"""Serves the web build's folder on the loopback only (http://127.0.0.1:8080 unless --port says
otherwise), with the headers the game needs: cross-origin isolation (its threads share memory), the
wasm type, and the gzip copy of a file to a browser that takes it."""

import argparse
import functools
import http.server
import os
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A new build is picked up at the next visit; offline, the service worker answers.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = self.headers.get("Accept-Encoding", "")
        if "gzip" in accepts and os.path.isfile(path + ".gz"):
            try:
                handle = open(path + ".gz", "rb")
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(handle.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return handle
        return super().send_head()

    def log_message(self, format, *args):
        if os.environ.get("ZELVORIA_SERVE_QUIET") != "1":
            super().log_message(format, *args)


class GameServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A tab closed while a file was on its way (the offline copy being filled, a test's browser
        # gone) is no fault of the server's.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", nargs="?", default="build-web")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(GameHandler, directory=args.folder)
    # The loopback only: the game is not offered to the network.
    server = GameServer(("127.0.0.1", args.port), handler)
    print(f"Zelvoria: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
