#include "support/ethernet.h"

#include "support/byte_reader.h"
#include "support/byte_writer.h"

std::optional<EthernetFrame> EthernetFrame::Parse(ConstByteSpan bytes) {
  ByteReader in(bytes);
  const EthernetFrame frame{in.Read<MacAddress>(), in.Read<MacAddress>(), EtherType{in.Be16()},
                            in.Rest()};
  if (!in.ok()) return std::nullopt;
  return frame;
}

Bytes EthernetFrame::Serialise() const {
  return ByteWriter()
      .Write(destination)
      .Write(source)
      .Be16(static_cast<uint16_t>(type))
      .Append(payload)
      .Take();
}

std::optional<PppoePacket> PppoePacket::Parse(ConstByteSpan bytes) {
  ByteReader in(bytes);
  if (in.U8() != kPppoeVersionAndType) return std::nullopt;
  const PppoePacket packet{PppoeCode{in.U8()}, in.Be16(), in.Bytes(in.Be16())};
  if (!in.ok()) return std::nullopt;
  return packet;
}

Bytes PppoePacket::Serialise() const {
  return ByteWriter()
      .U8(kPppoeVersionAndType)
      .Write(code)
      .Be16(session)
      .Be16(payload.size())
      .Append(payload)
      .Take();
}
