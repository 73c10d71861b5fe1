"""Initramfs archives made from the host's installed programs, for Debian's kernel."""

import os
import stat
import subprocess
from pathlib import Path


def kernel_release():
    """A Debian kernel installed on the host, with its modules."""
    releases = sorted(path.name.removeprefix("vmlinuz-") for path in Path("/boot").glob("vmlinuz-*")
                      if Path("/lib/modules", path.name.removeprefix("vmlinuz-")).is_dir())
    assert releases, "Debian's kernel (linux-image-amd64) is not installed"
    return releases[-1]


def libraries(program):
    """The shared libraries that a program loads, with its loader."""
    listing = subprocess.run(["ldd", program], text=True, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout
    return [word for line in listing.splitlines() for word in line.split() if word.startswith("/")]


class Archive:
    """A cpio archive in the "newc" form that the kernel unpacks."""

    def __init__(self, path):
        self._file = open(path, "wb")
        self._inode = 0
        self._folders = set()
        self._copied = set()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._entry("TRAILER!!!", 0, b"")
        self._file.close()

    def folder(self, name):
        parts = Path(name).parts
        for depth in range(1, len(parts) + 1):
            path = "/".join(parts[:depth])
            if path not in self._folders:
                self._folders.add(path)
                self._entry(path, stat.S_IFDIR | 0o755, b"")

    def file(self, name, content, mode=0o644):
        self.folder(str(Path(name).parent))
        self._entry(name, stat.S_IFREG | mode, content)

    def link(self, name, target):
        self.folder(str(Path(name).parent))
        self._entry(name, stat.S_IFLNK | 0o777, target.encode())

    def copy(self, path):
        """The host's file under the same name, with the links on the way to it."""
        folder = Path("/")
        for part in Path(os.path.abspath(path)).parent.parts[1:]:
            folder /= part
            if folder.is_symlink():
                self.host_link(folder)
                folder = folder.resolve()
        name = folder / Path(path).name
        if name.is_symlink():
            self.host_link(name)
            self.copy(str(name.parent / os.readlink(name)))
        elif str(name) not in self._copied:
            self._copied.add(str(name))
            self.file(str(name)[1:], name.read_bytes(), name.stat().st_mode & 0o777)

    def host_link(self, path):
        if str(path) not in self._copied:
            self._copied.add(str(path))
            self.link(str(path)[1:], os.readlink(path))

    def _entry(self, name, mode, content):
        self._inode += 1
        encoded = name.encode() + b"\0"
        fields = [self._inode, mode, 0, 0, 1, 0, len(content), 0, 0, 0, 0, len(encoded), 0]
        self._file.write(b"070701" + b"".join(b"%08X" % field for field in fields) + encoded)
        self._pad()
        self._file.write(content)
        self._pad()

    def _pad(self):
        self._file.write(b"\0" * (-self._file.tell() % 4))
