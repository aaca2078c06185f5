#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, compressed with gzip for a browser
that takes it (the page's 1.6 MB become about 540 KB).
    python3 tools/serve_web.py FOLDER PORT"""
import functools
import gzip
import http.server
import io
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.webmanifest': 'application/manifest+json'}
    compressed = {}

    def send_head(self):
        if 'gzip' not in self.headers.get('Accept-Encoding', ''):
            return super().send_head()
        path = self.translate_path(self.path)
        if path.endswith('/'):
            path += 'index.html'
        try:
            with open(path, 'rb') as f:
                body = f.read()
        except OSError:
            return super().send_head()
        key = (path, len(body), hash(body))
        if key not in self.compressed:
            self.compressed[key] = gzip.compress(body, 9)
        packed = self.compressed[key]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(packed)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return io.BytesIO(packed)


if __name__ == '__main__':
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=folder))
    server.serve_forever()
