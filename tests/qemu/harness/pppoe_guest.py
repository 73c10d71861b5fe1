"""An ordinary access concentrator: Debian's pppoe-server and pppd, set up as they come, in a
small virtual machine of their own on the firmware machine's link.

The host's kernel may lack PPP, so they run on Debian's kernel, with an initramfs made here from the
host's installed programs, their libraries and the kernel's modules. The guest routes the client's
packets to the network's servers, and they reach the client's address through the guest.

    pppoe_guest.py FOLDER     writes FOLDER/initramfs, to look at
"""

import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))

from harness.initramfs import Archive, kernel_release, libraries  # noqa: E402
from qemu.command import accelerator  # noqa: E402

ACCOUNT, PASSWORD = "user", "secret"
LOCAL_ADDRESS, CLIENT_ADDRESS = "203.0.113.1", "203.0.113.2"
CLIENT_SUBNET = "203.0.113.0/24"
# The link between the guest and the network's servers.
LINK_ADDRESS, GUEST_ADDRESS = "198.51.100.1", "198.51.100.2"
GUEST_MAC = "52:54:00:ac:00:01"

_PROGRAMS = ["/usr/bin/busybox", "/usr/sbin/pppd", "/usr/sbin/pppoe-server", "/usr/sbin/pppoe"]
_MODULES = ["virtio_pci", "virtio_net", "ppp_async", "pppoe"]
_APPLETS = ["sh", "mount", "mkdir", "insmod", "ip", "sleep", "echo"]

_INIT = """#!/usr/bin/sh
export PATH=/usr/bin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts
mount -t devpts devpts /dev/pts
{insmods}
ip link set lo up
ip link set eth0 up
ip address add {guest}/24 dev eth0
ip route add default via {link}
echo 1 > /proc/sys/net/ipv4/ip_forward
pppoe-server -F -I eth0 -L {local} -R {client} -N 1 -O /etc/ppp/pppoe-server-options &
sleep 1
echo "pppoe-server started"
while true; do sleep 3600; done
"""

_OPTIONS = """require-{authentication}
ms-dns {name_server}
lcp-echo-interval 10
lcp-echo-failure 3
nodefaultroute
noipdefault
debug
logfile /dev/console
"""


def _modules(release):
    listing = subprocess.run(["modprobe", "-a", "-S", release, "--show-depends", *_MODULES],
                             check=True, text=True, stdout=subprocess.PIPE).stdout
    ordered = []
    for line in listing.splitlines():
        if line.startswith("insmod ") and line.split()[1] not in ordered:
            ordered.append(line.split()[1])
    return ordered


def build_initramfs(path, authentication, name_server):
    """`authentication` is "pap" or "chap"; the account is ACCOUNT, PASSWORD."""
    release = kernel_release()
    modules = _modules(release)
    with Archive(path) as archive:
        for folder in ["proc", "sys", "dev", "tmp", "run", "var/run", "var/log", "etc/ppp"]:
            archive.folder(folder)
        # pppd runs its helpers through /bin/sh.
        for folder in ["/bin", "/sbin", "/lib", "/lib64"]:
            if Path(folder).is_symlink():
                archive.host_link(Path(folder))
        for program in _PROGRAMS:
            for file in [program, *libraries(program)]:
                archive.copy(file)
        for applet in _APPLETS:
            archive.link(f"usr/bin/{applet}", "busybox")
        for module in modules:
            archive.file(f"modules/{Path(module).name}", Path(module).read_bytes())
        insmods = "\n".join(f"insmod /modules/{Path(module).name}" for module in modules)
        archive.file("init", _INIT.format(
            insmods=insmods, guest=GUEST_ADDRESS, link=LINK_ADDRESS, local=LOCAL_ADDRESS,
            client=CLIENT_ADDRESS).encode(), 0o755)
        archive.file("etc/ppp/pppoe-server-options", _OPTIONS.format(
            authentication=authentication, name_server=name_server).encode())
        secrets = f'"{ACCOUNT}" * "{PASSWORD}" *\n'.encode()
        archive.file("etc/ppp/pap-secrets", secrets, 0o600)
        archive.file("etc/ppp/chap-secrets", secrets, 0o600)
        archive.file("etc/passwd", b"root:x:0:0:root:/:/usr/bin/sh\n")
        archive.file("etc/group", b"root:x:0:\n")
    return Path(f"/boot/vmlinuz-{release}")


def guest_command(folder, tap, authentication, name_server):
    """The QEMU command of a guest on the tap device `tap`; its console goes to
    FOLDER/pppoe-server.log."""
    kernel = build_initramfs(folder / "pppoe-guest.cpio", authentication, name_server)
    return [shutil.which("qemu-system-x86_64") or "qemu-system-x86_64", "-accel", accelerator(),
            "-m", "256", "-nodefaults", "-display", "none", "-no-reboot",
            "-kernel", str(kernel), "-initrd", str(folder / "pppoe-guest.cpio"),
            "-append", "console=ttyS0 panic=-1 loglevel=4",
            "-serial", f"file:{folder / 'pppoe-server.log'}",
            "-netdev", f"tap,id=link,ifname={tap},script=no,downscript=no",
            "-device", f"virtio-net-pci,netdev=link,mac={GUEST_MAC},romfile="]


if __name__ == "__main__":
    target = Path(sys.argv[1])
    target.mkdir(parents=True, exist_ok=True)
    build_initramfs(target / "initramfs", "pap", "192.0.2.53")
