"""A PPPoE access concentrator for one client, which hands the client's IP packets to the kernel.

    concentrator.py INTERFACE pap|chap NAME_SERVER CAPTURE

It is a little awkward, as real ones are: it misses the first LCP request and has no secondary name
server. Every frame on the interface goes into the capture file.
"""

import fcntl
import hashlib
import os
import select
import socket
import struct
import subprocess
import sys
import time

DISCOVERY, SESSION = 0x8863, 0x8864
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
SERVICE_NAME, AC_NAME, HOST_UNIQ, AC_COOKIE = 0x0101, 0x0102, 0x0103, 0x0104
IPV4, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
REQUEST, ACK, NAK, REJECT = 1, 2, 3, 4
CHAP_CHALLENGE, CHAP_SUCCESS, CHAP_FAILURE = 1, 3, 4
IP_ADDRESS, PRIMARY_DNS, SECONDARY_DNS = 3, 129, 131

SESSION_ID = 0x1234
OWN_ADDRESS, CLIENT_ADDRESS = "203.0.113.1", "203.0.113.2"
ACCOUNT, PASSWORD = b"user", b"secret"
COOKIE = bytes(range(100))
CHALLENGE = bytes(range(16))

_ALL_PROTOCOLS = 0x0003
_TUNSETIFF, _TUN_WITHOUT_HEADER = 0x400454CA, 0x1001
_PCAP_HEADER = struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 65535, 1)


def read_capture(path):
    """The frames of a capture file."""
    data = path.read_bytes()[len(_PCAP_HEADER):]
    offset = 0
    while offset + 16 <= len(data):
        size, = struct.unpack_from("<I", data, offset + 8)
        yield data[offset + 16:offset + 16 + size]
        offset += 16 + size


def parse_tags(data):
    tags = {}
    while len(data) >= 4:
        tag, size = struct.unpack_from(">HH", data)
        tags[tag], data = data[4:4 + size], data[4 + size:]
    return tags


def parse_options(data):
    options = {}
    while data:
        options[data[0]], data = data[2:data[1]], data[data[1]:]
    return options


def pack_options(options):
    return b"".join(bytes([kind, 2 + len(value)]) + value for kind, value in options.items())


def open_tunnel():
    tunnel = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tunnel, _TUNSETIFF, struct.pack("16sH", b"ppp", _TUN_WITHOUT_HEADER))
    # The MTU stays 1500: only the board's lowered segment size makes the downloads fit.
    subprocess.run(["ip", "-batch", "-"], check=True, text=True, input=f"""
        link set ppp addrgenmode none
        link set ppp up
        address add {OWN_ADDRESS} peer {CLIENT_ADDRESS} dev ppp
    """)
    return tunnel


class Concentrator:
    def __init__(self, interface, authentication, name_server, capture):
        self.link = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(_ALL_PROTOCOLS))
        self.link.bind((interface, 0))
        self.mac = self.link.getsockname()[4]
        self.tunnel = open_tunnel()
        self.by_chap = authentication == "chap"
        self.assigned = {IP_ADDRESS: socket.inet_aton(CLIENT_ADDRESS),
                         PRIMARY_DNS: socket.inet_aton(name_server)}
        self.capture = capture
        self.capture.write(_PCAP_HEADER)
        self.client = None
        self.missed_a_request = False

    def serve(self):
        print("ready", flush=True)
        while True:
            ready, _, _ = select.select([self.link, self.tunnel], [], [])
            if self.link in ready:
                self.on_frame(self.record(self.link.recv(65535)))
            if self.tunnel in ready:
                self.send_ppp(IPV4, os.read(self.tunnel, 65535))

    def record(self, frame):
        seconds, fraction = divmod(time.time_ns() // 1000, 1_000_000)
        self.capture.write(struct.pack("<IIII", seconds, fraction, len(frame), len(frame)) + frame)
        return frame

    def send(self, ether_type, code, session, payload):
        header = struct.pack(">HBBHH", ether_type, 0x11, code, session, len(payload))
        self.link.send(self.record(self.client + self.mac + header + payload))

    def send_ppp(self, protocol, packet):
        self.send(SESSION, 0, SESSION_ID, struct.pack(">H", protocol) + packet)

    def send_control(self, protocol, code, identifier, data=b""):
        self.send_ppp(protocol, struct.pack(">BBH", code, identifier, 4 + len(data)) + data)

    def on_frame(self, frame):
        ether_type, _, code, _, size = struct.unpack_from(">HBBHH", frame, 12)
        payload = frame[20:20 + size]
        if ether_type == DISCOVERY:
            self.client = frame[6:12]
            self.on_discovery(code, parse_tags(payload))
        elif ether_type == SESSION:
            self.on_ppp(int.from_bytes(payload[:2], "big"), payload[2:])

    def on_discovery(self, code, tags):
        if code == PADT:
            print("terminated", flush=True)
            return
        answer = {SERVICE_NAME: b"BIOS", HOST_UNIQ: tags[HOST_UNIQ]}
        if code == PADI:
            answer |= {AC_NAME: b"test", AC_COOKIE: COOKIE}
        else:
            assert code == PADR and tags[AC_COOKIE] == COOKIE
        payload = b"".join(struct.pack(">HH", tag, len(value)) + value
                           for tag, value in answer.items())
        self.send(DISCOVERY, *((PADO, 0) if code == PADI else (PADS, SESSION_ID)), payload)

    def on_ppp(self, protocol, packet):
        if protocol == IPV4:
            os.write(self.tunnel, packet)
            return
        code, identifier, size = struct.unpack_from(">BBH", packet)
        handlers = {LCP: self.on_lcp, PAP: self.on_pap, CHAP: self.on_chap, IPCP: self.on_ipcp}
        handlers[protocol](code, identifier, packet[4:size])

    def on_lcp(self, code, identifier, data):
        if code == REQUEST and not self.missed_a_request:
            self.missed_a_request = True
        elif code == REQUEST:
            self.send_control(LCP, ACK, identifier, data)
            method = b"\xC2\x23\x05" if self.by_chap else b"\xC0\x23"
            self.send_control(LCP, REQUEST, 1, pack_options({3: method, 5: b"ACac"}))
        elif code == ACK and self.by_chap:
            self.send_control(CHAP, CHAP_CHALLENGE, 1, bytes([len(CHALLENGE)]) + CHALLENGE + b"test")

    def on_pap(self, _, identifier, data):
        right = data == b"".join(bytes([len(field)]) + field for field in (ACCOUNT, PASSWORD))
        self.send_control(PAP, ACK if right else NAK, identifier, b"\0")
        self.on_verdict(right)

    def on_chap(self, _, identifier, data):
        digest = hashlib.md5(bytes([identifier]) + PASSWORD + CHALLENGE).digest()
        right = data == bytes([len(digest)]) + digest + ACCOUNT
        self.send_control(CHAP, CHAP_SUCCESS if right else CHAP_FAILURE, identifier)
        self.on_verdict(right)

    def on_verdict(self, right):
        if right:
            own = {IP_ADDRESS: socket.inet_aton(OWN_ADDRESS)}
            self.send_control(IPCP, REQUEST, 1, pack_options(own))

    def on_ipcp(self, code, identifier, data):
        if code != REQUEST:
            return
        wishes = parse_options(data)
        if SECONDARY_DNS in wishes:
            rejected = {SECONDARY_DNS: wishes[SECONDARY_DNS]}
            self.send_control(IPCP, REJECT, identifier, pack_options(rejected))
        else:
            self.send_control(IPCP, ACK if wishes == self.assigned else NAK, identifier,
                              pack_options(self.assigned))


if __name__ == "__main__":
    with open(sys.argv[4], "wb", buffering=0) as capture_file:
        Concentrator(*sys.argv[1:4], capture_file).serve()
