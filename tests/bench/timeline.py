"""When each line of a machine's debug log was written."""

import re
import threading
import time

_POLL_INTERVAL = 0.0005


class Timeline:
    """Enter it just before QEMU is started. Times are in seconds since then."""

    def __init__(self, machine):
        self._path = machine.state.debug_log
        self._lines = []
        self._ended = threading.Event()
        self._follower = threading.Thread(target=self._follow, daemon=True)

    def __enter__(self):
        self._path.write_bytes(b"")
        self._start = time.monotonic()
        self._follower.start()
        return self

    def __exit__(self, *_):
        self._ended.set()
        self._follower.join()

    def first(self, pattern, after=0):
        """The number of the first line from `after` on that matches."""
        for number in range(after, len(self._lines)):
            if re.search(pattern, self._lines[number][1]):
                return number
        raise LookupError(f"{pattern!r} is not in {self._path} after line {after}")

    def last(self, pattern, before):
        """The number of the last line before that one that matches."""
        return max(number for number in range(before) if re.search(pattern, self._lines[number][1]))

    def all(self, pattern):
        return [number for number, (_, line) in enumerate(self._lines) if re.search(pattern, line)]

    def time(self, number):
        return self._lines[number][0]

    def between(self, first, last):
        assert first < last, f"Line {last} of {self._path} does not follow line {first}"
        return self.time(last) - self.time(first)

    def _follow(self):
        unfinished, ended = b"", False
        with open(self._path, "rb", buffering=0) as log:
            while not ended:
                ended = self._ended.wait(_POLL_INTERVAL)
                *lines, unfinished = (unfinished + log.read()).split(b"\n")
                now = time.monotonic() - self._start
                self._lines += [(now, line.decode("latin-1")) for line in lines]
