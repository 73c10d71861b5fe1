"""A walk through the graphical setup that shows its pages and saves nothing."""

from harness.setup import open_menu, wait_for_page
from harness.updater import open_updater

# How many rows of each menu are opened. The later ones of Boot and Exit would leave the setup.
_ROWS = {"Main": 5, "Tuning": 20, "Advanced": 16, "Monitor": 20, "Boot": 5, "Exit": 3}
_TOOL_FORMS = 3
_PAGE_KEYS = ["f1", "f3", "f4", "f5", "f6", "f8", "f10"]
_EXIT_QUESTION = 'Setup: dialog "Exit Without Saving"'
_DEEPEST = 6


def _back_to_the_menu(machine):
    """Escape closes one thing after the other, and at last asks whether to leave."""
    asked = machine.log().count(_EXIT_QUESTION)
    for _ in range(_DEEPEST):
        if machine.press("esc").settle().log().count(_EXIT_QUESTION) > asked:
            return machine.press("esc").settle()
    raise AssertionError("Escape does not lead back to the menu")


def _open_rows(machine, count):
    for _ in range(count):
        _back_to_the_menu(machine.press("enter").settle()).press("down")


def tour_all_pages(machine):
    for menu, rows in _ROWS.items():
        _open_rows(open_menu(machine, menu).press("home"), rows)
    for key in _PAGE_KEYS:
        _back_to_the_menu(machine.press(key).settle())
    wait_for_page(machine.press("f7"), "easy mode")
    wait_for_page(machine.press("f7"), "advanced mode")

    # The updater, the first row of its menu, comes last because Escape does not leave it.
    _open_rows(open_menu(machine, "Tool").press("home", "down"), _TOOL_FORMS)
    open_updater(machine.press("home")).press("right", "enter", "enter")
    wait_for_page(machine, "network connection")
