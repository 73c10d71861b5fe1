"""The QEMU command line of the reference machine."""

import os

from qemu.state import BUILD, STOCK_CODE

_PORTS_PER_AHCI_CONTROLLER = 6
_NETWORK_OPTIONS = {"-net", "-netdev", "-nic"}
# QEMU's display adapters, as `-device help` lists them.
_DISPLAY_DEVICES = {
    "ati-vga", "bochs-display", "cirrus-vga", "isa-cirrus-vga", "isa-vga", "qxl", "qxl-vga",
    "ramfb", "secondary-vga", "VGA", "vhost-user-gpu", "vhost-user-gpu-pci", "vhost-user-vga",
    "virtio-gpu-device", "virtio-gpu-gl-pci", "virtio-gpu-gl", "virtio-gpu-pci", "virtio-gpu",
    "virtio-vga", "virtio-vga-gl", "vmware-svga"}
# The adapter of each kind that `-vga` takes on this machine.
_VGA_ADAPTERS = {"std": "VGA", "cirrus": "cirrus-vga", "vmware": "vmware-svga", "qxl": "qxl-vga",
                 "virtio": "virtio-vga"}


def accelerator():
    """KVM needs the processor's virtualisation extensions as well as /dev/kvm: some hosts
    offer the device without them, and then a guest dies at its first floating-point
    instruction."""
    if not os.access("/dev/kvm", os.R_OK | os.W_OK):
        return "tcg"
    try:
        with open("/proc/cpuinfo", encoding="ascii", errors="replace") as cpuinfo:
            flags = next((line.split(":", 1)[1].split() for line in cpuinfo
                          if line.startswith("flags")), [])
    except OSError:
        return "tcg"
    return "kvm" if {"vmx", "svm"}.intersection(flags) else "tcg"


def _escaped(path):
    return str(path).replace(",", ",,")


def _drive(name, path):
    return ["-drive", f"if=none,id={name},format=raw,file.driver=file,"
                      f"file.filename={_escaped(path)}"]


# The board's chipset sits behind a bridge at 00:01.3, with its SATA controller as function 1 of the
# bus beyond. Function 0 there is an add-on controller, as a card in one of the chipset's slots
# would be; further add-on controllers go on the root bus.
_CHIPSET_CONTROLLERS = [
    "-device", "pcie-root-port,id=chipset,bus=pcie.0,addr=01.3,chassis=1",
    "-device", "ahci,id=ahci1,bus=chipset,addr=00.0,multifunction=on",
    "-device", "ahci,id=sata,bus=chipset,addr=00.1",
]


def _sata_disk(index, path):
    controller, port = divmod(index, _PORTS_PER_AHCI_CONTROLLER)
    bus = f"ahci{controller}" if controller else "sata"
    arguments = ["-device", f"ahci,id={bus}"] if controller > 1 and not port else []
    model = _escaped(path.stem.replace("_", " ").encode("ascii", "replace").decode()[:40])
    return [*arguments, *_drive(f"disk{index}", path),
            "-device", f"ide-hd,drive=disk{index},bus={bus}.{port},model={model}"]


def _usb_drive(index, path):
    return [*_drive(f"usb{index}", path),
            "-device", f"usb-storage,id=usb-drive{index},drive=usb{index},removable=on"]


def _with_display_adapters_placed(further):
    """`-vga` puts its adapter in slot 1, which holds the flash and, at 01.3 where the board's
    processor has it, the bridge to the chipset. As a `-device`, the same adapter takes the first
    free slot. Returns the arguments so changed, and whether they choose the display: they add an
    adapter, or `-vga none` asks for a machine without one."""
    changed, chooses_display = [], False
    words = iter(further)
    for word in words:
        value = next(words, None) if word in ("-vga", "-device") else None
        if word == "-vga" and value == "none":
            chooses_display = True
        if word == "-vga" and value in _VGA_ADAPTERS:
            word, value = "-device", _VGA_ADAPTERS[value]
        if word == "-device" and value and value.split(",", 1)[0] in _DISPLAY_DEVICES:
            chooses_display = True
        changed += [word] if value is None else [word, value]
    return changed, chooses_display


def _display(resolution):
    """The stock firmware offers 640x480, 800x600 and 1024x768 on ramfb. The other displays list
    1024x600 before 1024x768, and the setup takes the first; virtio-gpu lists 37 modes up to 8192
    wide, and starts in the one that it is given, which the board's switch native_display then
    makes the only one."""
    if not resolution:
        return ["-device", "ramfb"]
    width, height = resolution
    return ["-device", f"virtio-gpu-pci,xres={width},yres={height}"]


def _single_dashed(further):
    """QEMU takes `--vga` as `-vga`; so do we, for the options that we look for."""
    looked_for = {"-vga", "-device", *_NETWORK_OPTIONS}
    return [word[1:] if word.startswith("--") and word[1:] in looked_for else word
            for word in further]


def machine_command(state, disks, usb_drives, qmp_socket=None, further=(), with_board=True,
                    resolution=None):
    """A disk's model name is its file name. Network and display options in `further` replace
    our network and display; `-vga none` leaves the machine without one. A `resolution` (width,
    height) is that of a larger display in place of the usual one."""
    further, chooses_display = _with_display_adapters_placed(_single_dashed(further))
    command = [
        "qemu-system-x86_64", "-name", "HALOX K720M-R", "-nodefaults", "-m", "512",
        "-machine", "q35,vmport=off",
        "-accel", accelerator(),
        "-drive", f"if=pflash,format=raw,readonly=on,file={STOCK_CODE}",
        "-drive", f"if=pflash,format=raw,file={_escaped(state.variables)}",
        # Started this way the board runs before any boot option, and is none itself.
        *(["-kernel", str(BUILD / "board.efi")] if with_board else []),
        *_drive("flash", state.flash),
        "-device", "virtio-blk-pci,drive=flash,addr=01.0,multifunction=on",
        *_CHIPSET_CONTROLLERS,
        *([] if chooses_display else _display(resolution)),
        "-device", "qemu-xhci,p2=8,p3=8", "-device", "usb-tablet",
        "-chardev", f"file,id=debug,path={_escaped(state.debug_log)}",
        "-device", "isa-debugcon,chardev=debug",
        "-chardev", f"file,id=console,path={_escaped(state.console_log)}",
        "-serial", "chardev:console",
    ]
    for index, path in enumerate(disks):
        command += _sata_disk(index, path)
    for index, path in enumerate(usb_drives):
        command += _usb_drive(index, path)
    if not _NETWORK_OPTIONS.intersection(further):
        command += ["-netdev", "user,id=lan,restrict=on",
                    "-device", "virtio-net-pci,netdev=lan,romfile="]
    if qmp_socket:
        command += ["-qmp", f"unix:{_escaped(qmp_socket)},server=on,wait=off"]
    return [*command, *further]
