// Everything that the text UI needs from the layers above it. Each section names the layer that
// defines its functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/uefi/base.h"

struct CONTROL_RECORD;

namespace text_host {

// Defined by post_boot, for the text screen.

// Tells the boot-graphics table that the logo is no longer on the screen.
void InvalidateBootLogo();

// Draws a BMP or JPEG image unscaled with its top-left corner at the given pixel. Returns the
// height drawn in pixels, 0 when the image cannot be drawn.
size_t DrawTextScreenLogo(std::span<const uint8_t> image, size_t x, size_t y);

// Defined by post_boot, for the forms browser.

// Runs the control's special action, if the setup data gives it one.
void DispatchSpecialControl(CONTROL_RECORD& control);

// For a password control of the hard-disk security variable: whether the current drive has that
// password, whether it accepts `text` as that password, and giving it a new one.
bool HasHddPassword(const CONTROL_RECORD& control);
bool VerifyHddPassword(const CONTROL_RECORD& control, std::u16string_view text);
EFI_STATUS SetHddPassword(const CONTROL_RECORD& control, std::u16string_view text);

// Reads the current drive's security state into its setup variable again.
void RefreshHddSecurityVariable();

// The entry to store in a legacy-device row so that it changes places with the row above or below.
std::optional<uint16_t> GetLegacyOrderControlValue(const CONTROL_RECORD& control, bool up);

struct PageFilterRow {
  EFI_GUID form_set;
  uint16_t form_id;
  void* hii_handle;  // Null stands for any.
};

// The pages that the boot flow's filter has made top-level; none until the filter has run.
std::span<const PageFilterRow> GetActivePageFilter();

// Defined by front_end: the function keys. They do nothing while no graphical page exists.

void OnHotKeyGeneralHelp();        // F1
void OnHotKeyPreviousValues();     // F2
void OnHotKeyFavorites();          // F3
void OnHotKeyOptimizedDefaults();  // F5
void OnHotKeyFanControl();         // F6
void OnHotKeyToggleMode();         // F7
void OnHotKeyBootMenu();           // F8
void OnHotKeySaveAndExit();        // F10
void OnHotKeyScreenCapture();      // F12
void OnHotKeyExit();               // Esc

}  // namespace text_host
