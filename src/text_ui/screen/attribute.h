#pragma once

#include <cstdint>

// EFI text attributes: the foreground colour in bits 0-3, the background colour in bits 4-6.
namespace TextAttribute {

constexpr uint8_t kForegroundMask = 0x0F;
constexpr uint8_t kBackgroundMask = 0xF0;
constexpr uint8_t kBright = 0x08;

// Given to a drawing operation, leaves the cells in the colours that they have.
constexpr uint8_t kKeep = 0x00;

constexpr uint8_t kBlack = 0x00;
constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kCyan = 0x03;
constexpr uint8_t kLightGrey = 0x07;
constexpr uint8_t kDarkGrey = 0x08;
constexpr uint8_t kWhite = 0x0F;

constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnGreen = 0x20;
constexpr uint8_t kOnRed = 0x40;
constexpr uint8_t kOnLightGrey = 0x70;

// An empty screen.
constexpr uint8_t kPlain = kLightGrey;
// The selected button or list item of a dialog.
constexpr uint8_t kSelected = kWhite;

}  // namespace TextAttribute
