#include "board/fonts/console_font.h"

#include "board/log.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/uefi/hii.h"
#include "support/byte_reader.h"

namespace board {
namespace {

constexpr EFI_GUID kConsoleFontFile = "8C5B27D4-61E9-4A3F-9B70-D2E84F16A0C5"_guid;

EFI_STATUS RegisterFont() {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  const auto list = ReadFirmwareFileSection(kConsoleFontFile);
  if (!database || !list) return EFI_NOT_FOUND;

  ByteReader in(*list);
  const auto header = in.Read<EFI_HII_PACKAGE_LIST_HEADER>();
  if (!in.ok() || header.PackageLength != list->size()) return EFI_VOLUME_CORRUPTED;

  EFI_HII_HANDLE handle = nullptr;
  return database->NewPackageList(
      database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list->data()), nullptr,
      &handle);
}

}  // namespace

void InstallConsoleFont() {
  const EFI_STATUS status = RegisterFont();
  if (EFI_ERROR(status)) Log("board: no console font: %r", status);
}

}  // namespace board
