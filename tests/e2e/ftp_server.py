# An FTP server for the upload checks: serves a folder on the loopback
# interface only, on a free port, and stops by itself.
#
#   python3 ftp_server.py ROOT PORTFILE SECONDS USER PASSWORD [USER PASSWORD ...]
#
# Every USER may read and write below ROOT.  The port is written into
# PORTFILE once the server listens; after SECONDS the server stops even when
# nobody stopped it.  Needs Debian's python3-pyftpdlib.
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, port_file, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    accounts = sys.argv[4:]
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    for user, password in zip(accounts[0::2], accounts[1::2]):
        authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    with open(port_file + ".part", "w") as f:
        f.write(str(port))
    os.rename(port_file + ".part", port_file)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        server.serve_forever(timeout=0.2, blocking=False)
    server.close_all()


if __name__ == "__main__":
    main()
