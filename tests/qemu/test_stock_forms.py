"""The setup engine against the form sets that the stock firmware's own drivers publish."""

import re

import pytest


@pytest.fixture
def probe(machine):
    """Boots, runs the lines through the engine, and gives the log."""
    machine.add_program("form_probe", with_driver=False)

    def run(*lines):
        machine.disks[0].write("script.txt", "".join(f"{line}\n" for line in lines).encode())
        machine.power_on().wait_for_log(r"probe: done.*\n")
        machine.power_off()
        log = machine.log()
        assert set(re.findall(r"probe: (?:start|ran .*): (.+)", log)) == {"Success"}
        return log
    return run


def test_the_board_is_bound_and_the_stock_form_sets_are_parsed(probe):
    log = probe()
