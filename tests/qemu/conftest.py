"""End-to-end tests: each gets a machine of its own, whose state folder stays for a look."""

import re
import shutil

import pytest

from harness import BUILD, Machine


@pytest.fixture
def folder(request):
    path = BUILD / "machines" / re.sub(r"\W+", "_", f"{request.path.stem} {request.node.name}")
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


@pytest.fixture
def machine(folder):
    with Machine(folder) as machine:
        yield machine
        if not machine.failed:
            machine.check_alive()
