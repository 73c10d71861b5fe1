#include "platform/usb_copy.h"

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/protocol.h"

void CopyToUsbDrives(const char16_t* name, ConstByteSpan data, const UsbCopyLog& log) {
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (const auto nodes = NodesOf(DevicePathOf(volume)); log.volume_type && !nodes.empty())
      DebugPrint(log.volume_type, nodes[0]->Type);
    if (!IsUsbDriveOnRootBus(volume)) continue;
    DebugPrint(log.written, WriteWholeFile(ScopedFile::OpenVolume(volume), name, data));
  }
}
