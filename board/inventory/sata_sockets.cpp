#include "board/inventory/sata_sockets.h"

#include <list>

#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/protocols/chipset_description.h"
#include "platform/uefi/media.h"

namespace board {
namespace {

// The controller's port behind each socket.
constexpr uint16_t kPortOfSocket[] = {0, 1, 4, 5, 2, 3};

constexpr CHIPSET_RECORD kChipset = {.SataBusIndex = 0, .Buses = {2}, .SataId = 0x43B11022};
CHIPSET_DESCRIPTION_PROTOCOL description = {.Record = &kChipset};

struct Socket : EFI_DISK_INFO_PROTOCOL {
  EFI_DISK_INFO_PROTOCOL* drive;
  uint16_t port;
  DevicePath path;
};

std::list<Socket> sockets;

Socket& SocketOf(EFI_DISK_INFO_PROTOCOL* interface) { return *static_cast<Socket*>(interface); }

EFI_STATUS EFIAPI NoInquiry(EFI_DISK_INFO_PROTOCOL*, void*, uint32_t*) { return EFI_NOT_FOUND; }
EFI_STATUS EFIAPI NoSenseData(EFI_DISK_INFO_PROTOCOL*, void*, uint32_t*, uint8_t*) {
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI Identify(EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
  EFI_DISK_INFO_PROTOCOL* drive = SocketOf(self).drive;
  return drive->Identify(drive, data, size);
}

EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
  *channel = SocketOf(self).port;
  *device = 0;
  return EFI_SUCCESS;
}

DevicePath PathOfPort(uint16_t port) {
  return DevicePath()
      .AppendNode(ACPI_HID_DEVICE_PATH{.HID = kPciRootBridgeHid})
      .AppendNode(PCI_DEVICE_PATH{.Function = 3, .Device = 1})  // The bridge to the chipset.
      .AppendNode(PCI_DEVICE_PATH{.Function = 1, .Device = 0})
      .AppendNode(SATA_DEVICE_PATH{.HBAPortNumber = port});
}

}  // namespace

void InstallSataSockets() {
  InstallProtocol(&description);
  for (EFI_HANDLE found : LocateHandles<EFI_DISK_INFO_PROTOCOL>()) {
    if (!FindNode<SATA_DEVICE_PATH>(DevicePathOf(found)) ||
        sockets.size() == std::size(kPortOfSocket))
      continue;
    auto* drive = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(found);
    const uint16_t port = kPortOfSocket[sockets.size()];
    Socket& socket =
        sockets.emplace_back(Socket{{drive->Interface, NoInquiry, Identify, NoSenseData, WhichIde},
                                    drive,
                                    port,
                                    PathOfPort(port)});
    EFI_HANDLE handle = nullptr;
    InstallProtocol(handle, socket.path.get());
    InstallProtocol<EFI_DISK_INFO_PROTOCOL>(handle, &socket);
  }
}

}  // namespace board
