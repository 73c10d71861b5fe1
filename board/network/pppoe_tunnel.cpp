#include "board/network/pppoe_tunnel.h"

#include "platform/uefi/network.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace board {
namespace {

struct ArpPacket {
  uint8_t address_formats[6];
  uint8_t operation[2];
  MacAddress sender_mac;
  EFI_IPv4_ADDRESS sender_ip;
  MacAddress target_mac;
  EFI_IPv4_ADDRESS target_ip;
};
static_assert(sizeof(ArpPacket) == 28);

constexpr uint8_t kArpRequest = 1;
constexpr uint8_t kArpReply = 2;

constexpr size_t kIpProtocolOffset = 9;
constexpr uint8_t kIpProtocolTcp = 6;

constexpr size_t kTcpDataOffset = 12;
constexpr size_t kTcpChecksumOffset = 16;
constexpr size_t kTcpHeaderSize = 20;
constexpr uint8_t kTcpSyn = 0x02;
constexpr uint8_t kTcpOptionNone = 1;
constexpr uint8_t kTcpOptionSegmentSize = 2;

// What the IP and TCP headers leave.
constexpr uint16_t kLargestSegment = kPppoeMru - 40;

// Where the value of a SYN's segment-size option lies.
std::optional<size_t> FindSegmentSize(ConstByteSpan tcp) {
  ByteReader header(tcp);
  header.Seek(kTcpDataOffset);
  const size_t header_size = (header.U8() >> 4) * sizeof(uint32_t);
  if (!(header.U8() & kTcpSyn) || header_size > tcp.size()) return std::nullopt;

  ByteReader options(tcp.first(header_size));
  options.Seek(kTcpHeaderSize);
  while (const uint8_t kind = options.U8()) {
    if (kind == kTcpOptionNone) continue;
    const size_t size = options.Bytes(options.U8() - size_t{2}).size();
    if (kind == kTcpOptionSegmentSize && size == sizeof(uint16_t)) return options.position() - size;
  }
  return std::nullopt;
}

uint16_t OnesComplementSum(ConstByteSpan words, uint32_t sum) {
  for (ByteReader in(words); in.remaining() >= sizeof(uint16_t);) sum += in.Be16();
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  return sum;
}

void PutBe16(ByteSpan bytes, size_t offset, uint16_t value) {
  CopyInto(bytes.subspan(offset), BytesOf(__builtin_bswap16(value)));
}

Bytes WithSegmentSizeClamped(ConstByteSpan ip_packet) {
  Bytes packet = CopyBytes(ip_packet);
  if (packet.size() <= kIpProtocolOffset || packet[kIpProtocolOffset] != kIpProtocolTcp)
    return packet;
  const size_t ip_header_size = (packet[0] & 0x0F) * sizeof(uint32_t);
  const ByteSpan tcp = std::span(packet).subspan(std::min(ip_header_size, packet.size()));
  const auto offset = FindSegmentSize(tcp);
  if (!offset || ByteReader(tcp.subspan(*offset)).Be16() <= kLargestSegment) return packet;

  // The checksum changes by as much as the sum of the segment does (RFC 1624).
  const uint16_t before = OnesComplementSum(tcp, 0);
  PutBe16(tcp, *offset, kLargestSegment);
  const uint16_t after = OnesComplementSum(tcp, 0);
  PutBe16(tcp, kTcpChecksumOffset,
          OnesComplementSum(tcp.subspan(kTcpChecksumOffset, sizeof(uint16_t)),
                            before + (UINT16_MAX - after)));
  return packet;
}

uint16_t SessionNumber(const TavoPppoeData& session) {
  return __builtin_bswap16(session.SessionId);
}

}  // namespace

std::optional<Bytes> AnswerArp(const TavoPppoeData& session, ConstByteSpan arp_packet) {
  ByteReader in(arp_packet);
  auto arp = in.Read<ArpPacket>();
  // A station that probes for its own address must not find it taken.
  const bool is_probe = arp.sender_ip == arp.target_ip || arp.sender_ip == EFI_IPv4_ADDRESS{};
  if (!in.ok() || arp.operation[1] != kArpRequest || is_probe) return std::nullopt;
  arp.operation[1] = kArpReply;
  std::swap(arp.sender_ip, arp.target_ip);
  arp.target_mac = arp.sender_mac;
  arp.sender_mac = session.ServerAddress;
  return EthernetFrame{session.ClientAddress, session.ServerAddress, EtherType::kArp, BytesOf(arp)}
      .Serialise();
}

std::optional<Bytes> WrapIpPacket(const TavoPppoeData& session, ConstByteSpan ip_packet) {
  if (ip_packet.size() > kPppoeMru) return std::nullopt;
  ByteWriter ppp;
  ppp.Be16(static_cast<uint16_t>(session.Protocol)).Append(WithSegmentSizeClamped(ip_packet));
  const Bytes packet = PppoePacket{session.Code, SessionNumber(session), ppp.bytes()}.Serialise();
  return EthernetFrame{session.ServerAddress, session.ClientAddress, session.Type, packet}
      .Serialise();
}

std::optional<Bytes> UnwrapIpPacket(const TavoPppoeData& session, ConstByteSpan bytes) {
  const auto frame = EthernetFrame::Parse(bytes);
  if (!frame || frame->type != session.Type || frame->source != session.ServerAddress)
    return std::nullopt;
  const auto packet = PppoePacket::Parse(frame->payload);
  if (!packet || packet->code != session.Code || packet->session != SessionNumber(session))
    return std::nullopt;
  ByteReader ppp(packet->payload);
  if (PppProtocol{ppp.Be16()} != session.Protocol) return std::nullopt;
  return EthernetFrame{frame->destination, frame->source, EtherType::kIpv4,
                       WithSegmentSizeClamped(ppp.Rest())}
      .Serialise();
}

}  // namespace board
