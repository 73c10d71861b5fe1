#include "setup_core/boot/legacy_order.h"

#include "setup_core/boot/load_options.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

std::optional<LEGACY_DEV_ORDER_GROUP> ReadLegacyGroup(ConstByteSpan image, size_t offset) {
  ByteReader in(image);
  in.Seek(offset);
  const uint32_t device_type = in.Le32();
  const uint16_t length = in.Le16();  // Counts itself.
  if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
  const ConstByteSpan entries = in.Bytes(length - sizeof(length));
  if (!in.ok()) return std::nullopt;
  return LEGACY_DEV_ORDER_GROUP{device_type, DecodeOrder(entries), offset};
}

std::vector<LEGACY_DEV_ORDER_GROUP> ReadLegacyGroups(ConstByteSpan image) {
  std::vector<LEGACY_DEV_ORDER_GROUP> groups;
  for (size_t offset = 0; auto group = ReadLegacyGroup(image, offset);) {
    offset += group->size();
    groups.push_back(std::move(*group));
  }
  return groups;
}

void AppendLegacyGroup(Bytes& image, const LEGACY_DEV_ORDER_GROUP& group) {
  ByteWriter out;
  out.Le32(group.device_type).Le16(group.size() - sizeof(group.device_type));
  out.Append(ElementBytes(group.entries));
  image.insert(image.end(), out.bytes().begin(), out.bytes().end());
}
