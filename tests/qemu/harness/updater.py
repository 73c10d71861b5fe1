"""Update images of the build under test, and the way to the firmware updater."""

from harness.setup import open_menu, wait_for_page
from image import update_image
from qemu.state import BUILD

IMAGE_DATE = "01/02/2026"


def signed_image(version, **options):
    """The options are those of update_image.make_image."""
    return update_image.make_image(BUILD, str(version), IMAGE_DATE, **options)


def open_updater(machine):
    """From the advanced mode to the choice of a method."""
    return wait_for_page(open_menu(machine, "Tool").press("enter"), "update method")


def wait_for_version(machine):
    """The version that the next boot runs."""
    return int(machine.wait_for_log(r"board: firmware version (\d+)\n")[1])
