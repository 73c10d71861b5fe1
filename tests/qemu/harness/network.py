"""A network of its own for one machine: a namespace with a name server, DHCP and a web server.

Nothing in it has a route to anywhere else. The addresses and names are the defaults of
cmake/settings.cmake.
"""

import os
import subprocess
import sys
from pathlib import Path

ROUTER = "198.51.100.1"
NAME_SERVER = "192.0.2.53"
WEB_SERVER = "192.0.2.80"
LINK = "lan"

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

    def start_access_concentrator(self, authentication):
        """`authentication` is "pap" or "chap"; the account is user, secret."""
        self._start("concentrator", sys.executable, Path(__file__).with_name("concentrator.py"),
                    LINK, authentication, NAME_SERVER, self.folder / "link.pcap")
        self._machine.wait_until(lambda: "ready" in self.log("concentrator"), "the concentrator")

    def publish(self, path, content):
        file = self.folder / "www" / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)

    def log(self, name):
        return (self.folder / f"{name}.log").read_text()

    def stop(self, name):
        process = self._processes.pop(name)
        process.kill()
        process.communicate()

    def _run(self, *command, input=None):
        return subprocess.run([*self._enter, *command], input=input, text=True, check=True,
                              stdout=subprocess.PIPE, env=_ENVIRONMENT).stdout

    def _start(self, name, *command):
        with open(self.folder / f"{name}.log", "a") as log:
            self._processes[name] = subprocess.Popen(
                [*self._enter, *command], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                env=_ENVIRONMENT)

    def _await_port(self, kind, port):
        self._machine.wait_until(lambda: f":{port} " in self._run("ss", "-ln", kind),
                                 f"a server on port {port}")
