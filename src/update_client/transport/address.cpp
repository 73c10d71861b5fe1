#include "update_client/transport/address.h"

#include "platform/build_settings.h"
#include "platform/format.h"
#include "update_client/transport/scanner.h"

const EFI_IPv4_ADDRESS gFallbackDnsServer = kFallbackDnsServer;

std::string Ipv4Text(const EFI_IPv4_ADDRESS& address) {
  return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

std::optional<EFI_IPv4_ADDRESS> ParseIpv4(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  SkipAnyOf(text, kBlanks);
  text = text.substr(0, text.find_first_of(kBlanks));
  EFI_IPv4_ADDRESS address{};
  for (uint8_t& octet : address) {
    if (&octet != address.data() && TakeUntil(text, ".") != "") return std::nullopt;
    const auto value = TakeDecimal(text);
    if (!value || *value > UINT8_MAX) return std::nullopt;
    octet = *value;
  }
  if (!text.empty()) return std::nullopt;
  return address;
}
