// Address queries and their replies (RFC 1035).
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/network.h"
#include "support/bytes.h"

// Nothing for a name of over 110 characters, or with a label that is empty or over 31.
std::optional<Bytes> BuildDnsQuery(uint16_t id, std::string_view host);

// The first address in a reply to `query`. Without one, the reason is logged.
std::optional<EFI_IPv4_ADDRESS> ParseDnsReply(ConstByteSpan query, ConstByteSpan reply);
