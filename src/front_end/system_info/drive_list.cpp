/*
 * Makes one line of text per drive socket of the board, with the drive's model and capacity or
 * "N/A". BuildDriveList identifies the processor, walks the handles that offer disk information
 * and keeps those behind the processor's own controller or the chipset's. For these it turns the
 * port into a line, and the drive's identification data into the text. The lines live in a shared
 * array that GetDriveListEntry reads, so they are empty until the first build.
 */
#include "front_end/system_info/drive_list.h"

#include <algorithm>
#include <array>

#include "front_end/system_info/colours.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/chipset_description.h"
#include "platform/uefi/media.h"
#include "platform/uefi/pci.h"
#include "post_boot/options/drive_identity.h"

namespace {

constexpr size_t kM2Line = kDriveLineCount - 1;

std::array<std::u16string, kDriveLineCount> gDriveLines;

struct PciFunction {
  uint8_t device;
  uint8_t function;

  bool operator==(const PciFunction&) const = default;
};

struct Processor {
  uint32_t signature;
  PciFunction own_sata;                     // The controller itself, or the bridge before it.
  std::optional<uint8_t> bridged_function;  // The controller's function behind that bridge.
  PciFunction chipset_bridge;
  // Address of a byte that, with the one at kM2GateAddress, tells whether m2_port leads to the M.2
  // slot.
  uint64_t m2_strap;
  uint32_t m2_port;
};

constexpr Processor kProcessors[] = {
    {0x00660F00, {0x11, 0}, std::nullopt, {2, 4}, 0xFED81676, 1},
    {0x00800F00, {8, 1}, 2, {1, 3}, 0xFED8161A, 3},
    {0x00810F00, {8, 2}, 0, {1, 2}, 0xFED8161A, 1},
};

constexpr uint64_t kM2GateAddress = 0xFED816D2;
// Either of these bits, set in either byte, means that the port does not serve the M.2 slot.
constexpr uint8_t kM2IsNotSata = 0x81;

constexpr uint32_t kChipsetSataIds[] = {0x43B01022, 0x43B11022, 0x43B21022, 0x43B31022, 0x43C61022};
constexpr uint8_t kChipsetSataFunction = 1;

// The number printed on the board, by AHCI port.
using SocketMap = std::array<uint8_t, 8>;
constexpr SocketMap kChipsetSockets = {1, 2, 5, 6, 3, 4, 7, 8};
// Ports 0 and 2 share socket 5, and ports 1 and 3 share socket 6.
constexpr SocketMap kProcessorSockets = {5, 6, 5, 6, 1, 1, 1, 1};

constexpr uint8_t kIdeSubClass = 1;
constexpr uint8_t kSecondIdeFunction = 5;

struct Controller {
  uint8_t bus;
  PciFunction place;
  bool in_chipset;
};

const Processor* IdentifyProcessor() {
  const CpuidResult id = ReadCpuid(kExtendedSignatureLeaf);
  // Null for any other package, which leaves every line at "N/A".
  if (id.ebx >> kPackageTypeShift != kAm4Package) return nullptr;
  const auto* found =
      std::find_if(std::begin(kProcessors), std::end(kProcessors), [&](const Processor& processor) {
        // Only the model group bits are compared, so one row serves all signatures that share
        // them.
        return processor.signature == (id.eax & kModelGroupBits);
      });
  return found == std::end(kProcessors) ? nullptr : found;
}

Controller OwnController(const Processor& processor) {
  if (!processor.bridged_function) return {0, processor.own_sata, false};
  const auto [device, function] = processor.own_sata;
  // The bus behind a bridge is numbered at enumeration, so it is read from the bridge. If {8, 1}
  // reports bus 9, the controller is at bus 9, device 0, function 2.
  const uint8_t bus = ReadMmio8(PciWindowAddress(device, function, kPciSecondaryBusOffset));
  return {bus, {0, *processor.bridged_function}, false};
}

std::optional<Controller> ChipsetController() {
  const auto* description = LocateProtocol<CHIPSET_DESCRIPTION_PROTOCOL>();
  const CHIPSET_RECORD* chipset = description ? description->Record : nullptr;
  // The index comes from the chipset's record, so it is checked against the table of buses before
  // it is used.
  if (!chipset || chipset->SataBusIndex >= std::size(chipset->Buses) ||
      std::count(std::begin(kChipsetSataIds), std::end(kChipsetSataIds),
                 uint32_t{chipset->SataId}) == 0)
    return std::nullopt;
  return Controller{chipset->Buses[chipset->SataBusIndex], {0, kChipsetSataFunction}, true};
}

bool IsInIdeMode(const Controller& controller) {
  auto* bridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  const uint64_t address = EFI_PCI_ADDRESS(controller.bus, controller.place.device,
                                           controller.place.function, kPciSubClassOffset);
  uint8_t sub_class = 0;
  // With no root bridge or a failed read the controller is taken not to be in IDE mode, and LineOf
  // goes by the port maps.
  return bridge &&
         !EFI_ERROR(bridge->Pci.Read(bridge, EfiPciIoWidthUint8, address, 1, &sub_class)) &&
         sub_class == kIdeSubClass;
}

// The primary slave and the secondary master are wired the other way round.
uint64_t IdePort(uint64_t channel, uint64_t device, uint8_t function) {
  uint64_t port = channel * 2 + device;
  // Channel 0, device 1 gives 1 and becomes 2; channel 1, device 0 gives 2 and becomes 1. Ports 0
  // and 3 stay.
  if (port == 1 || port == 2) port = 3 - port;
  return function == kSecondIdeFunction ? port + 4 : port;
}

// May lie beyond the lines.
uint64_t LineOf(EFI_DISK_INFO_PROTOCOL* disk, const Processor& processor,
                const Controller& controller, uint8_t function) {
  uint32_t channel = 0;
  uint32_t device = 0;
  // kDriveLineCount is one past the last line and means no line; BuildDriveList skips such a
  // drive.
  if (EFI_ERROR(disk->WhichIde(disk, &channel, &device))) return kDriveLineCount;
  if (IsInIdeMode(controller)) return IdePort(channel, device, function);
  // Must come before the socket map, which would put ports 1 and 3 on socket 6.
  if (!controller.in_chipset && channel == processor.m2_port &&
      ((ReadMmio8(processor.m2_strap) | ReadMmio8(kM2GateAddress)) & kM2IsNotSata) == 0)
    return kM2Line;
  const SocketMap& sockets = controller.in_chipset ? kChipsetSockets : kProcessorSockets;
  // Sockets count from 1 and lines from 0.
  return channel < sockets.size() ? sockets[channel] - 1 : kDriveLineCount;
}

// The answer to IDENTIFY DEVICE.
class Identity {
 public:
  bool ReadFrom(EFI_DISK_INFO_PROTOCOL* disk) {
    uint32_t size = sizeof(words_);
    return !EFI_ERROR(disk->Identify(disk, words_, &size));
  }

  std::u16string Describe() const {
    constexpr uint64_t kGigabyte = 1'000'000'000;
    // A packet device gets no capacity, only its model and the kind.
    if (words_[kGeneral] & kIsPacketDevice) return Format(u"%a ATAPI", Model());
    const uint64_t bytes = Sectors() * SectorSize();
    // Decimal gigabytes, with the tenth cut off rather than rounded: 500,107,862,016 bytes give
    // 500.1GB.
    return Format(u"%a (%d.%dGB)", Model(), bytes / kGigabyte,
                  bytes % kGigabyte / (kGigabyte / 10));
  }

 private:
  enum Word {
    kGeneral = 0,
    kModel = 27,
    kModelEnd = 47,
    kSectors28 = 60,
    kCommandSets = 83,
    kSectors48 = 100,
    kSectorLayout = 106,
    kSectorWords = 117
  };
  static constexpr uint16_t kIsPacketDevice = 0x8000;
  static constexpr uint16_t kHas48BitAddresses = 0x0400;
  static constexpr uint16_t kLongSectorBits = 0xD000;
  static constexpr uint16_t kHasLongSectors = 0x5000;
  static constexpr uint64_t kUsualSectorSize = 512;

  uint64_t Number(Word first, size_t count) const {
    uint64_t number = 0;
    // The lowest word comes first, as in a little-endian integer, so the words are copied as they
    // lie. At most four fit; with two, the upper half stays zero.
    CopyInto(WritableBytesOf(number), ElementBytes(std::span(words_).subspan(first, count)));
    return number;
  }

  std::string Model() const {
    std::string model;
    // Each word holds two characters, the first in its high byte: 0x5341 is "SA".
    for (int i = kModel; i < kModelEnd; ++i)
      model += {static_cast<char>(words_[i] >> 8), static_cast<char>(words_[i])};
    // Without a NUL, find returns npos and the minimum keeps the full length.
    model.resize(std::min(model.find('\0'), model.size()));
    // For a model of blanks only, npos + 1 wraps to 0 and the whole text is erased.
    return model.erase(model.find_last_not_of(' ') + 1);
  }

  uint64_t Sectors() const {
    // The 28-bit count cannot go beyond 268,435,455 sectors, about 137.4GB at 512 bytes, so the
    // longer one is preferred where the drive has it.
    return words_[kCommandSets] & kHas48BitAddresses ? Number(kSectors48, 4)
                                                     : Number(kSectors28, 2);
  }

  uint64_t SectorSize() const {
    // The word counts only if bit 15 is clear and bit 14 set; bit 12 then announces a long sector.
    // Its size is given in 16-bit words, so 2048 means 4096 bytes.
    return (words_[kSectorLayout] & kLongSectorBits) == kHasLongSectors
               ? Number(kSectorWords, 2) * sizeof(uint16_t)
               : kUsualSectorSize;
  }

  uint16_t words_[256] = {};
};

std::u16string LabelOf(size_t line) {
  return line == kM2Line ? u"M.2" : Format(u"SATA6G_%d", line + 1);
}

void SetLine(size_t line, std::u16string_view drive) {
  gDriveLines[line] = LabelledValue(LabelOf(line), drive);
}

}  // namespace

void BuildDriveList() {
  // Every line is reset first, so an early return leaves "N/A" and a new build keeps nothing of
  // the last one.
  for (size_t line = 0; line < kDriveLineCount; ++line) SetLine(line, kNotAvailable);
  const Processor* processor = IdentifyProcessor();
  if (!processor) return;

  for (EFI_HANDLE handle : LocateHandles<EFI_DISK_INFO_PROTOCOL>()) {
    const auto* node = FindNode<PCI_DEVICE_PATH>(DevicePathOf(handle));
    if (!node) continue;
    const PciFunction first = {node->Device, node->Function};
    const bool in_chipset = first == processor->chipset_bridge;
    // In IDE mode a controller on the root bus has a second function.
    const bool is_own = processor->bridged_function ? first == processor->own_sata
                                                    : first.device == processor->own_sata.device;
    if (!in_chipset && !is_own) continue;
    // Add-on cards sit in the chipset's slots too, but their drives are on no socket of the board.
    // The processor's own controllers are never add-on cards, whatever ids they carry.
    if (in_chipset && ReadPciClassForPort(DevicePathOf(handle))) continue;
    const std::optional<Controller> controller =
        in_chipset ? ChipsetController() : OwnController(*processor);
    if (!controller) return;

    auto* disk = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    const uint64_t line = LineOf(disk, *processor, *controller, first.function);
    // The line is tested first, so a drive without one is not asked to identify itself.
    if (Identity identity; line < kDriveLineCount && identity.ReadFrom(disk)) {
      SetLine(line, identity.Describe());
      DebugPrint("Setup: %s holds %s\n", LabelOf(line), identity.Describe());
    }
  }
}

// The line must be below kDriveLineCount. The reference is to the shared array, so the next
// BuildDriveList changes the text behind it.
const std::u16string& GetDriveListEntry(size_t line) { return gDriveLines[line]; }
