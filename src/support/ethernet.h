// Ethernet frames, and PPP sessions inside them (RFC 2516).
#pragma once

#include <array>
#include <optional>

#include "support/bytes.h"

using MacAddress = std::array<uint8_t, 6>;

inline constexpr MacAddress kBroadcastAddress = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class EtherType : uint16_t {
  kIpv4 = 0x0800,
  kArp = 0x0806,
  kPppoeDiscovery = 0x8863,
  kPppoeSession = 0x8864,
};

enum class PppoeCode : uint8_t {
  kSession = 0x00,
  kPado = 0x07,
  kPadi = 0x09,
  kPadr = 0x19,
  kPads = 0x65,
  kPadt = 0xA7,
};

enum class PppProtocol : uint16_t {
  kIpv4 = 0x0021,
  kIpcp = 0x8021,
  kLcp = 0xC021,
  kPap = 0xC023,
  kChap = 0xC223,
};

inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr uint8_t kPppoeVersionAndType = 0x11;

// What is left of an Ethernet payload behind the PPPoE header and the PPP protocol.
inline constexpr uint16_t kPppoeMru = 1492;

struct EthernetFrame {
  // The payload points into `bytes`.
  static std::optional<EthernetFrame> Parse(ConstByteSpan bytes);
  Bytes Serialise() const;

  MacAddress destination;
  MacAddress source;
  EtherType type;
  ConstByteSpan payload;
};

// The payload of an Ethernet frame of either PPPoE type.
struct PppoePacket {
  static constexpr size_t kHeaderSize = 6;

  // Nothing for another version, or a length beyond `bytes`. Padding is left out of the payload.
  static std::optional<PppoePacket> Parse(ConstByteSpan bytes);
  Bytes Serialise() const;

  PppoeCode code;
  uint16_t session;
  ConstByteSpan payload;
};
