#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/network.h"

inline constexpr EFI_IPv4_ADDRESS kNoAddress = {};

// The name server to ask when the link names none: a build setting.
extern const EFI_IPv4_ADDRESS gFallbackDnsServer;

// "192.0.2.1"
std::string Ipv4Text(const EFI_IPv4_ADDRESS& address);

// Blanks may stand before the address, and anything behind a blank after it.
std::optional<EFI_IPv4_ADDRESS> ParseIpv4(std::string_view text);
