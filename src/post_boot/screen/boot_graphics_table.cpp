#include "post_boot/screen/boot_graphics_table.h"

#include <numeric>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "post_boot/images/bmp.h"
#include "post_boot/screen/logo_canvas.h"
#include "text_ui/screen/graphics_screen.h"

BGRT_TABLE* gBgrtTable = nullptr;
size_t gBgrtTableKey = 0;

namespace {

constexpr EFI_ACPI_DESCRIPTION_HEADER kTableHeader = {
    .Signature = kBgrtSignature,
    .Length = sizeof(BGRT_TABLE),
    .Revision = 1,
    .Checksum = 0,
    .OemId = {'K', 'E', 'S', 'T', 'R', 'A'},
    .OemTableId = "O R L ",
    .OemRevision = 0x01072009,
    .CreatorId = 0x204C524F,  // "ORL "
    .CreatorRevision = 0x00010013,
};

PoolPtr<uint8_t> CaptureLogoAsBmp(const ScreenRectangle& area) {
  Image image;
  if (!gGraphicsOutput || EFI_ERROR(image.Allocate(area.width(), area.height()))) return nullptr;
  auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(image.pixels().data());
  if (EFI_ERROR(gGraphicsOutput->Blt(gGraphicsOutput, pixels, EfiBltVideoToBltBuffer, area.left,
                                     area.top, 0, 0, area.width(), area.height(), 0))) {
    return nullptr;
  }

  // The operating system reads the picture's size from its header, and the buffer stays allocated
  // for as long as it runs: nothing beyond the picture is kept.
  const size_t size = BmpFileSize(image);
  PoolPtr<uint8_t> file(static_cast<uint8_t*>(AllocateZeroPool(size)));
  if (file) EncodeBmpImage(image, {file.get(), size});
  return file;
}

void UpdateChecksum(BGRT_TABLE& table) {
  const ConstByteSpan bytes = BytesOf(table);
  table.header.Checksum -= std::accumulate(bytes.begin(), bytes.end(), 0);
}

BGRT_TABLE BuildBgrtTable(const uint8_t* bmp, const ScreenRectangle& area) {
  BGRT_TABLE table = {
      .header = kTableHeader,
      .version = 1,
      .status = BGRT_TABLE::kDisplayed,
      .image_type = 0,
      .image_address = reinterpret_cast<uintptr_t>(bmp),
      .image_x = static_cast<uint32_t>(area.left),
      .image_y = static_cast<uint32_t>(area.top),
  };
  UpdateChecksum(table);
  return table;
}

EFI_STATUS EFIAPI InvalidateBootLogoService() {
  InvalidateBootLogo();
  return EFI_SUCCESS;
}

}  // namespace

LOGO_INVALIDATE_PROTOCOL gLogoInvalidate = {InvalidateBootLogoService};

void InstallBgrtTable(const ScreenRectangle& area) {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || area.empty()) return;
  PoolPtr<uint8_t> bmp = CaptureLogoAsBmp(area);
  if (!bmp) return;

  RemoveBootLogoTable();
  const BGRT_TABLE table = BuildBgrtTable(bmp.get(), area);
  if (EFI_ERROR(acpi->InstallAcpiTable(acpi, &table, sizeof(table), &gBgrtTableKey))) return;
  gBgrtTable = static_cast<BGRT_TABLE*>(AllocateCopyPool(BytesOf(table)));
  static_cast<void>(bmp.release());  // The operating system reads it.
}

void InvalidateBootLogo() {
  if (!gBgrtTable) return;
  gBgrtTable->status = 0;
  UpdateChecksum(*gBgrtTable);

  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, gBgrtTableKey))) return;
  gBgrtTableKey = 0;
  acpi->InstallAcpiTable(acpi, gBgrtTable, sizeof(*gBgrtTable), &gBgrtTableKey);
}

void RemoveBootLogoTable() {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!gBgrtTable || !acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, gBgrtTableKey))) return;
  FreePool(reinterpret_cast<void*>(gBgrtTable->image_address));
  FreePoolAndClear(gBgrtTable);
}
