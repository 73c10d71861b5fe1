"""A network of its own for one machine: a namespace with a name server, DHCP and a web server.

Nothing in it has a route to anywhere else. The addresses and names are the defaults of
cmake/settings.cmake.
"""

import http.client
import io
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from harness import pppoe_guest

ROUTER = "198.51.100.1"
NAME_SERVER = "192.0.2.53"
WEB_SERVER = "192.0.2.80"
LINK = "lan"
# With an access concentrator in a machine of its own, both machines' links join on a bridge.
BRIDGE, GUEST_LINK = "lanbridge", "guestlan"
GUEST_BOOT_TIME = 180

_ENVIRONMENT = {**os.environ, "PATH": os.environ["PATH"] + ":/usr/sbin:/sbin"}

_NGINX = """
daemon off;
master_process off;
user root;
pid {folder}/nginx.pid;
error_log {folder}/nginx.log;
events {{}}
http {{
  access_log {folder}/access.log;
  client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
  uwsgi_temp_path {folder}; scgi_temp_path {folder};
  server {{
    listen {address}:80;
    server_name upload.tavo.test;
    root {folder}/www;
    # Each download then has to make a new connection, as after a pause at the question.
    keepalive_timeout 0;
    location /slow/ {{ limit_rate 20k; }}
  }}
}}
"""


# Debian's Apache, with the modules and compression that it has when installed. It serves the index
# as text, which its stock configuration compresses for a client that accepts that.
_APACHE = """
ServerRoot {folder}/apache
DefaultRuntimeDir {folder}/apache
PidFile {folder}/apache/apache.pid
Mutex file:{folder}/apache default
ErrorLog {folder}/apache-errors.log
LogLevel info
Listen {address}:80
ServerName upload.tavo.test
User nobody
Group nogroup
Include /etc/apache2/mods-available/mpm_event.load
Include /etc/apache2/mods-available/mpm_event.conf
Include /etc/apache2/mods-available/authz_core.load
Include /etc/apache2/mods-available/mime.load
Include /etc/apache2/mods-available/mime.conf
Include /etc/apache2/mods-available/filter.load
Include /etc/apache2/mods-available/deflate.load
Include /etc/apache2/mods-available/deflate.conf
LogFormat "%h \\"%r\\" %>s %b \\"%{{Accept-Encoding}}i\\"" plain
CustomLog {folder}/access.log plain
DocumentRoot {folder}/www
<Directory {folder}/www>
  Require all granted
</Directory>
<FilesMatch "\\.idx$">
  ForceType text/plain
</FilesMatch>
# Programs, as download scripts are: what they write has no length, so it goes out in chunks.
Include /etc/apache2/mods-available/cgid.load
ScriptSock {socket_folder}/cgisock
<Directory {folder}/www/cgi>
  Options +ExecCGI
  SetHandler cgi-script
</Directory>
"""

_PROGRAM = """#!/bin/sh
printf 'Content-Type: application/octet-stream\\r\\n\\r\\n'
exec cat {data}
"""


class Network:
    def __init__(self, machine):
        self.folder = machine.state.folder / "network"
        self.folder.mkdir()
        self._machine = machine
        self._processes = {}
        holder = self._processes["namespace"] = subprocess.Popen(
            ["unshare", "--map-root-user", "--net", "sh", "-c", "echo; exec cat"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        assert holder.stdout.readline(), "No network namespace can be made here"
        self._enter = ["nsenter", f"--target={holder.pid}", "--user", "--net",
                       "--preserve-credentials"]
        # For a server that gives up root's rights to a user of its own, which the namespace's own
        # users do not include.
        self._enter_as_root = ["nsenter", f"--target={holder.pid}", "--net"]
        self._run("ip", "-batch", "-", input=f"""
            link set lo up
            address add {NAME_SERVER}/32 dev lo
            address add {WEB_SERVER}/32 dev lo
            tuntap add {LINK} mode tap
            link set {LINK} addrgenmode none
            link set {LINK} up
        """)
        machine.launcher = self._enter
        machine.qemu_arguments += ["-netdev", f"tap,id=lan,ifname={LINK},script=no,downscript=no",
                                   "-device", "virtio-net-pci,netdev=lan,romfile="]

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for name in list(self._processes):
            self.stop(name)

    def start_name_server(self, with_dhcp):
        """With DHCP, the machine's link is an ordinary LAN behind a router."""
        dhcp = []
        if with_dhcp:
            self._run("ip", "address", "add", f"{ROUTER}/24", "dev", LINK)
            dhcp = ["--dhcp-range=198.51.100.10,198.51.100.20", "--no-ping", "--log-dhcp",
                    f"--dhcp-leasefile={self.folder}/leases"]
        self._start("dnsmasq", "dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv",
                    "--no-hosts", "--log-queries", f"--address=/tavo.test/{WEB_SERVER}", *dhcp)
        self._await_port("--udp", 53)

    def start_web_server(self):
        configuration = self.folder / "nginx.conf"
        configuration.write_text(_NGINX.format(folder=self.folder, address=WEB_SERVER))
        self._start("nginx", "nginx", "-e", "stderr", "-c", configuration)
        self._await_port("--tcp", 80)

    def start_apache(self):
        (self.folder / "apache").mkdir(exist_ok=True)
        (self.folder / "www").mkdir(exist_ok=True)
        configuration = self.folder / "apache.conf"
        # A socket's path is short; the state folder's may not be.
        self._socket_folder = tempfile.TemporaryDirectory()
        os.chmod(self._socket_folder.name, 0o755)  # For the programs' user.
        configuration.write_text(_APACHE.format(folder=self.folder, address=WEB_SERVER,
                                                socket_folder=self._socket_folder.name))
        self._start("apache", "/usr/sbin/apache2", "-f", configuration, "-DFOREGROUND",
                    enter=self._enter_as_root)
        self._await_port("--tcp", 80)

    def fetch(self, path, **headers):
        """Asks the web server from inside the network: the reply's headers and body."""
        script = (f"import http.client, sys\n"
                  f"c = http.client.HTTPConnection({WEB_SERVER!r}, 80, timeout=10)\n"
                  f"c.request('GET', {path!r}, headers={headers!r})\n"
                  f"r = c.getresponse()\n"
                  f"head = ''.join(f'{{n}}: {{v}}\\r\\n' for n, v in r.getheaders())\n"
                  f"sys.stdout.buffer.write(head.encode() + b'\\r\\n' + r.read())\n")
        reply = subprocess.run([*self._enter, sys.executable, "-c", script], check=True,
                               stdout=subprocess.PIPE, env=_ENVIRONMENT).stdout
        head, _, body = reply.partition(b"\r\n\r\n")
        return http.client.parse_headers(io.BytesIO(head + b"\r\n\r\n")), body

    def start_pppoe_server(self, authentication):
        """Debian's pppoe-server and pppd, as they come, in a machine of their own on the link.
        `authentication` is "pap" or "chap"; the account is user, secret."""
        self._run("ip", "-batch", "-", input=f"""
            link add name {BRIDGE} type bridge
            link set {BRIDGE} addrgenmode none
            link set {BRIDGE} up
            address add {pppoe_guest.LINK_ADDRESS}/24 dev {BRIDGE}
            link set {LINK} master {BRIDGE}
            tuntap add {GUEST_LINK} mode tap
            link set {GUEST_LINK} addrgenmode none
            link set {GUEST_LINK} master {BRIDGE}
            link set {GUEST_LINK} up
            route add {pppoe_guest.CLIENT_SUBNET} via {pppoe_guest.GUEST_ADDRESS}
        """)
        self._start("pppoe-guest", *pppoe_guest.guest_command(self.folder, GUEST_LINK,
                                                              authentication, NAME_SERVER))
        self._machine.wait_until(lambda: "pppoe-server started" in self.log("pppoe-server"),
                                 "the PPPoE server's machine", timeout=GUEST_BOOT_TIME)

    def start_access_concentrator(self, authentication):
        """`authentication` is "pap" or "chap"; the account is user, secret."""
        self._start("concentrator", sys.executable, Path(__file__).with_name("concentrator.py"),
                    LINK, authentication, NAME_SERVER, self.folder / "link.pcap")
        self._machine.wait_until(lambda: "ready" in self.log("concentrator"), "the concentrator")

    def publish(self, path, content):
        file = self.folder / "www" / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)

    def publish_program(self, path, output):
        """A program at `path`, under /cgi/, that writes `output`; Apache runs it."""
        data = self.folder / f"output-of-{path.strip('/').replace('/', '-')}"
        data.write_bytes(output)
        self.publish(path, _PROGRAM.format(data=data).encode())
        (self.folder / "www" / path.lstrip("/")).chmod(0o755)

    def limit_rate(self, rate):
        """What goes to the machine, for instance "400kbit"; with a queue as a modem's."""
        self._run("tc", "qdisc", "replace", "dev", LINK, "root", "tbf", "rate", rate,
                  "burst", "4kb", "latency", "500ms")

    def lift_rate_limit(self):
        self._run("tc", "qdisc", "del", "dev", LINK, "root")

    def break_link(self):
        """Nothing passes between the machine and the access concentrator until it is mended."""
        self._run("ip", "link", "set", LINK, "nomaster")

    def mend_link(self):
        self._run("ip", "link", "set", LINK, "master", BRIDGE)

    def log(self, name):
        path = self.folder / f"{name}.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def stop(self, name):
        process = self._processes.pop(name)
        # Apache's workers end with their parent only when it is asked to end.
        process.terminate()
        try:
            process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()

    def _run(self, *command, input=None):
        return subprocess.run([*self._enter, *command], input=input, text=True, check=True,
                              stdout=subprocess.PIPE, env=_ENVIRONMENT).stdout

    def _start(self, name, *command, enter=None):
        with open(self.folder / f"{name}.log", "a") as log:
            self._processes[name] = subprocess.Popen(
                [*(enter or self._enter), *command], stdin=subprocess.DEVNULL, stdout=log,
                stderr=log, env=_ENVIRONMENT)

    def _await_port(self, kind, port):
        self._machine.wait_until(lambda: f":{port} " in self._run("ss", "-ln", kind),
                                 f"a server on port {port}")
