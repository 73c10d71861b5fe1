// The ACPI table that lets the operating system go on showing the POST logo.
#pragma once

#include "platform/protocols/logo_invalidate.h"
#include "platform/uefi/acpi.h"

struct ScreenRectangle;

struct [[gnu::packed]] BGRT_TABLE {
  static constexpr uint8_t kDisplayed = 0x01;

  EFI_ACPI_DESCRIPTION_HEADER header;
  uint16_t version;
  uint8_t status;
  uint8_t image_type;  // 0, a BMP file.
  uint64_t image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BGRT_TABLE) == 56);

// Our copy of the installed table, or null, and its key.
extern BGRT_TABLE* gBgrtTable;
extern size_t gBgrtTableKey;

extern LOGO_INVALIDATE_PROTOCOL gLogoInvalidate;

// Installs a table with what that part of the screen shows, unless it is empty.
void InstallBgrtTable(const ScreenRectangle& area);

// Marks the table's image as no longer displayed.
void InvalidateBootLogo();

void RemoveBootLogoTable();
