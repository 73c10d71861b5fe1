// The board's entry on the stock firmware, whose own boot manager has already made its start.

#include "board/board.h"
#include "board/boot/load_option.h"
#include "board/flash/flash_medium.h"
#include "board/programs/stock_firmware/crash_reporter.h"
#include "board/programs/stock_firmware/own_variables.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/console.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "platform/variable.h"
#include "support/byte_reader.h"

namespace board {
namespace {

void RemoveHotKeysOf(uint16_t option) {
  constexpr size_t kOptionNumberOffset = 8;
  for (const NvramName& variable : ListNvram()) {
    if (!OptionNumberOf(variable, u"Key")) continue;
    const Bytes data = ReadNvram(variable.name.c_str(), variable.vendor).value_or(Bytes{});
    ByteReader in(data);
    in.Skip(kOptionNumberOffset);
    if (in.Le16() == option && in.ok()) DeleteNvram(variable.name.c_str(), variable.vendor);
  }
}

// At every start the stock firmware adds options for its built-in menus, with F2 and Esc as their
// hot keys. Those keys are our driver's.
void RemoveStockBootOptions() {
  for (const auto& [number, option] : ReadBootOptions()) {
    const auto* volume = FindNode<MEDIA_FW_VOL_DEVICE_PATH>(option.path.get());
    if (!volume || volume->FvName == kFlashVolumeName) continue;
    RemoveHotKeysOf(number);
    DeleteBootOption(number);
  }
}

// The stock firmware has published its own logo for the operating system. There can be only one.
void RemoveStockLogoTable() {
  auto* installer = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  auto* reader = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
  if (!installer || !reader) return;
  EFI_ACPI_DESCRIPTION_HEADER* table = nullptr;
  uint32_t version = 0;
  size_t key = 0;
  for (size_t index = 0; !EFI_ERROR(reader->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (table->Signature != kBgrtSignature) continue;
    installer->UninstallAcpiTable(installer, key);
    return;
  }
}

// QEMU hands the board over on a file system of its own, which would pass for the first drive.
void HideOwnVolume(EFI_HANDLE image) {
  EFI_HANDLE volume = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->DeviceHandle;
  if (HasProtocol(volume, EFI_BLOCK_IO_PROTOCOL::kGuid)) return;
  if (auto* files = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume)) {
    UninstallProtocol(volume, files);
  }
}

}  // namespace

EFI_STATUS EFIAPI StockFirmwareEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InstallCrashReporter();
  gST->ConOut->ClearScreen(gST->ConOut);  // The stock firmware has drawn its own logo.
  RedirectOwnVariables();
  RemoveStockBootOptions();
  HideOwnVolume(image);
  RemoveStockLogoTable();
  BoardEntry(image, system_table);
  // The board has said what is wrong. Returning would unload code that the firmware still calls.
  HaltMachine();
}

}  // namespace board
