#!/usr/bin/python3
"""Fetches and builds the third-party libraries, and prints the folder that holds the result.

The result is kept in a per-user cache, keyed by the recipe and the compiler, so that every
checkout and every build folder of this user shares one build.
"""

import argparse
import base64
import fcntl
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "halox-firmware"
DEBIAN_RELEASE = "bookworm"
COMPILERS = {"release": ("gcc", "g++"), "sanitized": ("clang", "clang++")}


def run(*command, check=True, **options):
    """Runs a command quietly. Its output is shown only when it fails."""
    result = subprocess.run([str(word) for word in command], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, **options)
    if check and result.returncode != 0:
        sys.exit(f"{result.stdout[-8000:]}\nthird_party: {command[0]} failed")
    return result.stdout


def digest(*parts):
    return hashlib.sha256(repr(parts).encode()).hexdigest()[:12]


def fetch_from_npm(pin, scratch):
    run("npm", "pack", "--ignore-scripts", f"{pin['npm']}@{pin['version']}", cwd=scratch)
    (archive,) = scratch.glob("*.tgz")
    checksum = base64.b64encode(hashlib.sha512(archive.read_bytes()).digest()).decode()
    if checksum != pin["sha512"]:
        sys.exit(f"third_party: {archive.name} does not have the pinned checksum")
    run("tar", "xf", archive, "--no-same-owner", cwd=scratch)
    return scratch / "package"


def write_source_lists(folder):
    """Turns this machine's binary package sources for our release into deb-src ones."""
    apt = Path("/etc/apt")
    release = re.compile(rf"\s{DEBIAN_RELEASE}(\s|$)")
    lines = [line for path in [*apt.glob("sources.list"), *apt.glob("sources.list.d/*.list")]
             for line in path.read_text().splitlines()
             if line.startswith("deb ") and release.search(line)]
    stanzas = [stanza for path in apt.glob("sources.list.d/*.sources")
               for stanza in path.read_text().split("\n\n") if release.search(stanza)]
    (folder / "debian.list").write_text("".join(f"deb-src{line[3:]}\n" for line in lines))
    (folder / "debian.sources").write_text(
        re.sub(r"(?m)^Types:.*", "Types: deb-src", "\n\n".join(stanzas) + "\n"))


class DebianSources:
    """apt with private lists, so that neither root nor a change to the machine is needed."""

    def __init__(self, folder):
        self._folder = folder
        self._options = [f"-o{name}={value}" for name, value in {
            "Dir::Etc::SourceList": os.devnull, "Dir::Etc::SourceParts": folder / "sources",
            "Dir::State::Lists": folder / "lists", "Dir::Cache": folder / "cache",
            "Acquire::Retries": 3}.items()]

    def fetch(self, pin, scratch):
        if not self._folder.exists():
            self._update()
        run("apt-get", *self._options, "source", f"{pin['debian']}/{DEBIAN_RELEASE}", cwd=scratch)
        tree = scratch / f"{pin['debian']}-{pin['version']}"
        if not tree.is_dir():
            sys.exit(f"third_party: Debian's {pin['debian']} is not version {pin['version']}")
        return tree

    def _update(self):
        for name in ("sources", "lists/partial", "cache/archives/partial"):
            (self._folder / name).mkdir(parents=True)
        write_source_lists(self._folder / "sources")
        # Some repositories have no sources; a real failure shows when a package is fetched.
        run("apt-get", *self._options, "update", check=False)


def fetch_sources(pins):
    """Returns the unpacked tree of each pinned source, fetching those that the cache lacks."""
    trees = {name: CACHE / "sources" / f"{name}-{digest(pin)}" for name, pin in pins.items()}
    (CACHE / "sources").mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory(dir=CACHE) as temporary:
        debian = DebianSources(Path(temporary) / "apt")
        for name, pin in pins.items():
            if trees[name].exists():
                continue
            print(f"third_party: fetching {name} {pin['version']}", file=sys.stderr)
            scratch = Path(temporary) / name
            scratch.mkdir()
            fetch = fetch_from_npm if "npm" in pin else debian.fetch
            fetch(pin, scratch).rename(trees[name])
    return trees


def build(flavour, trees, result):
    print(f"third_party: building the {flavour} libraries (once)", file=sys.stderr)
    # The same paths every time, so that ccache spares what a change of the recipe did not touch.
    work = CACHE / f"work-{flavour}"
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(HERE / "recipe", work / "recipe")
    c_compiler, cxx_compiler = COMPILERS[flavour]
    launcher = shutil.which("ccache") or ""
    run("cmake", "-G", "Ninja", "-S", work / "recipe", "-B", work / "build",
        f"-DFLAVOUR={flavour}", f"-DCMAKE_INSTALL_PREFIX={work / 'install'}",
        f"-DCMAKE_C_COMPILER={c_compiler}", f"-DCMAKE_CXX_COMPILER={cxx_compiler}",
        f"-DCMAKE_C_COMPILER_LAUNCHER={launcher}", f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}",
        *(f"-D{name.upper()}={tree}" for name, tree in trees.items()))
    run("ninja", "--quiet", "-k0", "-C", work / "build", "install")
    (work / "install").rename(result)
    shutil.rmtree(work)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--flavour", choices=COMPILERS, default="release")
    flavour = parser.parse_args().flavour

    pins = json.loads((HERE / "sources.json").read_text())
    recipe = [(str(path.relative_to(HERE)), path.read_bytes())
              for path in sorted((HERE / "recipe").rglob("*")) if path.is_file()]
    compiler = run(COMPILERS[flavour][1], "--version")
    result = CACHE / f"{flavour}-{digest(pins, recipe, compiler)}"
    if not result.exists():
        CACHE.mkdir(parents=True, exist_ok=True)
        with open(CACHE / "lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not result.exists():
                build(flavour, fetch_sources(pins), result)
    print(result)


if __name__ == "__main__":
    main()
