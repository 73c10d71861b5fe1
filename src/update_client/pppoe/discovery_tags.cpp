#include "update_client/pppoe/discovery_tags.h"

#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace {

enum Tag : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kConcentratorName = 0x0102,
  kHostUniq = 0x0103,
  kCookie = 0x0104,
  kServiceNameError = 0x0201,
  kSystemError = 0x0202,
  kGenericError = 0x0203,
};

constexpr size_t kTagHeaderSize = 4;

// Leaves a relay room for its own tag.
constexpr size_t kLongestPayload = 1484;

void AppendTag(ByteWriter& out, Tag tag, std::optional<ConstByteSpan> value) {
  if (value && out.size() + kTagHeaderSize + value->size() <= kLongestPayload)
    out.Be16(tag).Be16(value->size()).Append(*value);
}

}  // namespace

std::optional<DiscoveryTags> DiscoveryTags::Parse(ConstByteSpan payload) {
  DiscoveryTags tags;
  for (ByteReader in(payload); !in.at_end();) {
    const uint16_t tag = in.Be16();
    const ConstByteSpan value = in.Bytes(in.Be16());
    if (!in.ok() || (tag == kEndOfList && !value.empty())) return std::nullopt;
    if (tag == kEndOfList) break;
    if (tag == kServiceName) tags.service_names.push_back(value);
    if (tag == kConcentratorName) tags.concentrator_name = value;
    if (tag == kHostUniq) tags.host_uniq = value;
    if (tag == kCookie) tags.cookie = value;
    if (tag == kServiceNameError) tags.error = "Service-Name-Error";
    if (tag == kSystemError) tags.error = "AC-System-Error";
    if (tag == kGenericError) tags.error = "Generic-Error";
  }
  return tags;
}

Bytes DiscoveryTags::Serialise() const {
  ByteWriter out;
  for (const ConstByteSpan name : service_names) AppendTag(out, kServiceName, name);
  AppendTag(out, kConcentratorName, concentrator_name);
  AppendTag(out, kHostUniq, host_uniq);
  AppendTag(out, kCookie, cookie);
  return out.Take();
}
