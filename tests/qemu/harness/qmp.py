"""A client for QEMU's machine protocol."""

import json


class Qmp:
    def __init__(self, connection):
        self._stream = connection.makefile("rw")
        self._receive()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        while "event" in (reply := self._receive()):
            pass
        if "error" in reply:
            raise RuntimeError(f"{command}: {reply['error']['desc']}")
        return reply["return"]

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise ConnectionError("QEMU has ended")
        return json.loads(line)
