// Booting. Each of these returns when the boot fails or the started image does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/uefi/base.h"

struct BOOT_OPTION;

// The firmware file of the built-in shell.
inline constexpr EFI_GUID kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// The option of a one-time boot that the operating system has asked for: "BootNext", when it holds
// one number. Any other content is left alone and asks for nothing.
std::optional<uint16_t> ReadBootNext();
void DeleteBootNext();

// `remaining_order` is the boot order from this option on, when that is being followed.
// EFI_NOT_FOUND when no option has the number. This, BootBootMenuItem and every other start of an
// option use up "BootNext", as a power-on that boots it does.
EFI_STATUS BootLoadOption(uint16_t number, std::span<const uint16_t> remaining_order = {});

// Items are counted in table order. EFI_OUT_OF_RESOURCES past the last one.
EFI_STATUS BootBootMenuItem(size_t item);

// These try every file system, or every firmware volume, until the image starts and returns
// success. EFI_UNSUPPORTED when there was nothing to try; else the failure that tells most of why
// nothing started (see MoreTellingFailure).
EFI_STATUS BootFileFromAnyFileSystem(std::u16string_view file_name);
EFI_STATUS BootFromFirmwareFile(const EFI_GUID& file);

// Whether a failure to start a file means that there was no file, or nothing to load it from.
bool FoundNothingToStart(EFI_STATUS failure);

// Of two failures to start a file, the one that tells more of the cause: a refused image before an
// image that was there but failed, and that before a missing file. The later one on a tie.
EFI_STATUS MoreTellingFailure(EFI_STATUS earlier, EFI_STATUS later);

// The option that is being booted, or null.
const BOOT_OPTION* FindCurrentBootOption();
