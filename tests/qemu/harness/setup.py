"""Waiting for what the graphical setup shows. It names each page, form and dialog in the log."""

import re
import time

from PIL import Image, ImageChops, ImageDraw, ImageFilter

FRONT_END = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"  # The vendor of the change log.


def wait_for_page(machine, name):
    """`name` is that of the page's table, such as "advanced mode" or "save and reset"."""
    machine.wait_for_log(f"Setup: page {re.escape(name)}$")
    return machine.settle()


def wait_for_form(machine, title):
    machine.wait_for_log(f'Setup: form "{re.escape(title)}"')
    return machine.settle()


def wait_for_dialog(machine, title):
    """For a message box or a question on the confirmation page."""
    machine.wait_for_log(f'Setup: dialog "{re.escape(title)}"')
    return machine.settle()


def shown_form(machine):
    """The title of the form that the advanced frame showed last."""
    return re.findall(r'Setup: form "(.*)"', machine.settle().log())[-1]


def open_menu(machine, title):
    """Goes right along the menu bar until the menu's own form is shown."""
    first = shown_form(machine)
    while shown_form(machine) != title:
        assert shown_form(machine.press("right")) != first, f"There is no menu {title!r}"
    return machine


def open_start_page_boot_menu(machine):
    """Enters the setup, leaves it without saving for the start page, and opens its boot menu."""
    open_menu(machine.enter_setup(), "Exit").press("end", "up", "enter")
    wait_for_page(wait_for_dialog(machine, "Exit Without Saving").press("enter"), "start")
    return wait_for_page(machine.press("right", "right", "right", "right", "enter"), "BBS menu")


def open_under_advanced(machine, title):
    """The form sets of other drivers are the last rows of the menu."""
    open_menu(machine, "Advanced").press("end")
    for _ in range(12):
        start = len(machine.log())
        if f'Setup: form "{title}"' in machine.press("enter").settle().log()[start:]:
            return machine
        machine.press("esc", "up")
    raise AssertionError(f"There is no form {title!r}")


def save_and_reset(machine):
    wait_for_page(machine.press("f10"), "save and reset")
    machine.send_key("enter")
    return machine.wait_for_reset()


def change_log(machine):
    """The lines that the last save logged, without its time; None when it logged nothing."""
    log = machine.nvram.get("BiosEventLog", FRONT_END)
    return log and log.decode("utf-16-le").split("\0")[1:-1]


def still_parts(machine, live_boxes=()):
    """A mask of the screen less what changes by itself: the (left, top, right, bottom) boxes given,
    and what differs between two screenshots a second apart."""
    first = machine.screenshot()
    time.sleep(1)
    moved = ImageChops.difference(machine.screenshot(), first).convert("L").point(lambda v: v and 255)
    mask = moved.filter(ImageFilter.MaxFilter(9))
    draw = ImageDraw.Draw(mask)
    for box in live_boxes:
        draw.rectangle(box, fill=255)
    return ImageChops.invert(mask)


def differs_within(after, before, still):
    """The box around what differs between the pictures where the mask `still` is set, or None."""
    black = Image.new("RGB", before.size)
    return ImageChops.difference(Image.composite(after, black, still),
                                 Image.composite(before, black, still)).getbbox()


def changed_by_a_returning_boot(machine, boot, page, live_boxes=()):
    """The box around what differs on `page` once `boot` has booted the disk ALPHA and its loader
    has returned, left out what changes by itself; None when nothing does."""
    still = still_parts(machine, live_boxes)
    still.save(machine.state.folder / "compared.png")
    # A screen that moves all over, or boxes that cover it, would leave nothing to compare.
    assert still.histogram()[255] >= 0.75 * still.width * still.height, "too little stands still"
    before = machine.screenshot(machine.state.folder / "before_boot.png")
    boot(machine)
    assert machine.wait_for_boot() == "ALPHA"
    machine.send_key("esc")  # The disk's loader returns.
    wait_for_page(machine, page)
    after = machine.settle().screenshot(machine.state.folder / "after_boot.png")
    return differs_within(after, before, still)
