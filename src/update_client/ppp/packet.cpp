#include "update_client/ppp/packet.h"

#include <algorithm>

#include "support/byte_reader.h"
#include "support/byte_writer.h"

uint8_t gPppIdentifier;

namespace {

constexpr size_t kOptionHeaderSize = 2;

bool HasOptions(const PppPacket& packet) {
  return (packet.protocol == PppProtocol::kLcp || packet.protocol == PppProtocol::kIpcp) &&
         packet.code >= PppCode::kConfigureRequest && packet.code <= PppCode::kConfigureReject;
}

bool ReadOptions(PppPacket& packet) {
  for (ByteReader in(packet.data); !in.at_end();) {
    const size_t start = in.position();
    const uint8_t type = in.U8();
    const uint8_t length = in.U8();
    const ConstByteSpan value = in.Bytes(length - kOptionHeaderSize);
    if (!in.ok()) return false;
    packet.options.push_back({type, value, packet.data.subspan(start, length)});
  }
  return true;
}

}  // namespace

std::optional<PppPacket> PppPacket::Parse(PppProtocol protocol, ConstByteSpan bytes) {
  ByteReader in(bytes);
  PppPacket packet{protocol, PppCode{in.U8()}, in.U8(), in.Bytes(in.Be16() - kHeaderSize),
                   bytes.first(in.position())};
  if (!in.ok() || (HasOptions(packet) && !ReadOptions(packet))) return std::nullopt;
  return packet;
}

EFI_STATUS PppLink::Send(PppProtocol protocol, PppCode code, uint8_t identifier,
                         ConstByteSpan data) {
  data = data.first(std::min(data.size(), kPppoeMru - PppPacket::kHeaderSize));
  ByteWriter out;
  out.Be16(static_cast<uint16_t>(protocol))
      .Write(code)
      .U8(identifier)
      .Be16(PppPacket::kHeaderSize + data.size());
  Bytes payload = out.Append(data).Take();
  const EFI_STATUS status = SendPayload(payload);
  WipeMemory(payload.data(), payload.size());  // It may hold a password.
  return status;
}

Bytes EncodeOption(uint8_t type, ConstByteSpan value) {
  return ByteWriter().U8(type).U8(kOptionHeaderSize + value.size()).Append(value).Take();
}
