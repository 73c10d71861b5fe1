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
    form_sets = re.findall(r"probe: form set (.+)", log)
    assert {"Secure Boot Configuration", "RAM Disk Configuration", "iSCSI Configuration",
            "VLAN Configuration", "IPv4 Network Configuration"} <= set(form_sets)
    assert f"done, {len(form_sets)} dynamic form sets" in log
    assert "probe: Main/System Date=" in log
    assert "probe: IPv6 Current Setting/DAD Transmit Count=1 " in log


def test_changes_in_stock_forms_survive_a_reset(probe):
    open_vlans = "VLAN Configuration/Enter Configuration Menu="
    name = "iSCSI Configuration/iSCSI Initiator Name=iqn.2020-01.test:halox"
    count = "IPv6 Current Setting/DAD Transmit Count=3"
    commit = "IPv6 Current Setting/Save Changes and Exit="  # That driver stores nothing without it.
    probe(name, open_vlans, "VLAN Configuration/  VLAN ID=42", "VLAN Configuration/Add VLAN=",
          count, commit, "save")

    log = probe(open_vlans)
    assert f"probe: {name} " in log
    assert f"probe: {count} " in log
    assert "VLAN ID:  42" in log  # A row that the driver adds to its form when that is opened.
