#!/usr/bin/env python3
"""Serves a built site folder as python3 -m http.server does (whole files, "not modified" to a
request that has the file's time), and a file's brotli copy (NAME.br beside it) to a browser that
takes brotli.

usage: serve_site.py FOLDER PORT [ADDRESS]   (address 127.0.0.1 unless given)
"""
import email.utils
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        compressed = path + ".br"
        takes_brotli = "br" in self.headers.get("Accept-Encoding", "")
        if not (takes_brotli and os.path.isfile(path) and os.path.isfile(compressed)):
            return super().send_head()
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= modified:
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        try:
            body = open(compressed, "rb")
        except OSError:
            return super().send_head()
        size = os.fstat(body.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "br")
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return body


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder, port = sys.argv[1], int(sys.argv[2])
    address = sys.argv[3] if len(sys.argv) == 4 else "127.0.0.1"
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
