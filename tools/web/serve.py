#!/usr/bin/env python3
"""Serves the browser build's site on this machine only, as a web server should for it: each file's
precompressed copy (.br, else .gz) when the browser accepts that encoding, content-hashed files kept
by the browser for good, the page, the worker and the manifest checked again on every visit (and
answered "not modified" when the browser's copy is current).

Usage: serve.py SITE_DIR [PORT]     (port 0 picks a free one; the address is printed once listening)
"""

import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".json": "application/json", ".svg": "image/svg+xml"}
ENCODINGS = ((".br", "br"), (".gz", "gzip"))
HASHED = re.compile(r"\.[0-9a-f]{12}\.")
FOR_GOOD = "public, max-age=31536000, immutable"


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        file = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        if not file.startswith(self.site + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        accepted = self.headers.get("Accept-Encoding", "")
        encoding = None
        for suffix, name in ENCODINGS:
            if re.search(r"\b%s\b" % name, accepted) and os.path.isfile(file + suffix):
                file, encoding = file + suffix, name
                break
        with open(file, "rb") as f:
            body = f.read()
        name = os.path.basename(path)
        original = os.stat(file[:-3] if encoding else file)
        tag = '"%d-%d-%s"' % (original.st_size, original.st_mtime_ns // 1000000, encoding or "identity")
        current = self.headers.get("If-None-Match") == tag
        self.send_response(304 if current else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Cache-Control", FOR_GOOD if HASHED.search(name) else "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if current:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    SiteHandler.site = os.path.realpath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2]) if len(sys.argv) == 3 else 8080),
                                             SiteHandler)
    print("web-serve: http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
