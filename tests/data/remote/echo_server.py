# echo_server.py: the HTTP peer of the request tests, on 127.0.0.1 at a port the system picks, which it
# prints first. Every request is answered with a JSON account of what arrived; "/slow" answers after two
# seconds, "/to-file" and "/to-echo" redirect. With a certificate and key as arguments it speaks TLS.
import http.server
import json
import ssl
import sys
import time
import urllib.parse


class Echo(http.server.BaseHTTPRequestHandler):
    def answer(self):
        path, _, query = self.path.partition("?")
        if path == "/to-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/hostname")
            self.end_headers()
            return
        if path == "/to-echo":
            self.send_response(302)
            self.send_header("Location", "/echo?from=redirect")
            self.end_headers()
            return
        if path == "/slow":
            time.sleep(2)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode() if length else ""
        text = json.dumps({"method": self.command, "path": path, "query": urllib.parse.parse_qs(query),
                           "content_type": self.headers.get("Content-Type", ""), "body": body}, sort_keys=True)
        data = text.encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("X-Echo", "yes")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = answer
    do_POST = answer

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Echo)
if len(sys.argv) == 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print("port", server.server_address[1], flush=True)
server.serve_forever()
