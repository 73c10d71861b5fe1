#include "update_client/dns/message.h"

#include "platform/debug.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "update_client/transport/address.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr size_t kLongestLabel = 31;
constexpr size_t kLongestName = 110;

constexpr uint16_t kIsReply = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;

constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;
constexpr uint8_t kPointerMark = 0xC0;

struct Header {
  uint16_t id;
  uint16_t flags;
  uint16_t questions;
  uint16_t answers;
};

Header ReadHeader(ByteReader& in) {
  const Header header{in.Be16(), in.Be16(), in.Be16(), in.Be16()};
  in.Skip(2 * sizeof(uint16_t));  // The counts of authority and additional records.
  return header;
}

// A name ends with an empty label or with a pointer to an earlier name.
void SkipName(ByteReader& in) {
  while (const uint8_t length = in.U8()) {
    if ((length & kPointerMark) == kPointerMark) return in.Skip(1);
    in.Skip(length);
  }
}

// Reads the reply's question, and says what is wrong with it or with the header.
const char* FindMismatch(ConstByteSpan query, const Header& header, ByteReader& reply) {
  ByteReader sent(query);
  const Header asked = ReadHeader(sent);
  const std::string name = sent.Asciiz();
  if (!reply.ok() || header.id != asked.id) return "Transaction ID wrong!\n";
  if (!(header.flags & (kIsReply | kRecursionDesired)) || !(header.flags & kRecursionAvailable))
    return "Query error: not standard query!\n";
  if (header.questions != asked.questions) return "question count wrong!\n";
  if (reply.Asciiz() != name) return "question query wrong!\n";
  const uint16_t type = reply.Be16();
  const uint16_t network = reply.Be16();
  return type == kTypeAddress || network == kClassInternet ? nullptr : "Not Type A,Class IN!\n";
}

}  // namespace

std::optional<Bytes> BuildDnsQuery(uint16_t id, std::string_view host) {
  if (host.size() > kLongestName) return std::nullopt;
  ByteWriter query;
  query.Be16(id).Be16(kRecursionDesired).Be16(1).Fill(3 * sizeof(uint16_t));
  const std::string dotted = std::string(host) + '.';
  for (std::string_view rest = dotted; const auto label = TakeUntil(rest, ".");) {
    if (label->empty() || label->size() > kLongestLabel) return std::nullopt;
    query.U8(label->size()).Append(ElementBytes(*label));
  }
  return query.U8(0).Be16(kTypeAddress).Be16(kClassInternet).Take();
}

std::optional<EFI_IPv4_ADDRESS> ParseDnsReply(ConstByteSpan query, ConstByteSpan reply) {
  ByteReader in(reply);
  const Header header = ReadHeader(in);
  if (const char* mismatch = FindMismatch(query, header, in)) {
    DebugWrite(mismatch);
    return std::nullopt;
  }
  for (int i = 0; i < header.answers && in.ok(); ++i) {
    SkipName(in);
    const uint16_t type = in.Be16();
    const uint16_t network = in.Be16();
    in.Skip(sizeof(uint32_t));  // The time to live.
    const ConstByteSpan data = in.Bytes(in.Be16());
    DebugPrint("AnswerLen = %d\n", data.size());
    if (type != kTypeAddress || network != kClassInternet ||
        data.size() != sizeof(EFI_IPv4_ADDRESS))
      continue;
    const auto address = ByteReader(data).Read<EFI_IPv4_ADDRESS>();
    DebugPrint("RemoteIP = %a\n", Ipv4Text(address));
    return address;
  }
  DebugPrint("no IP answer!\n");
  return std::nullopt;
}
