#pragma once

#include <optional>

#include "support/bytes.h"

// The tags of a PPPoE discovery packet. The values point into the packet.
struct DiscoveryTags {
  // Nothing when a tag does not fit.
  static std::optional<DiscoveryTags> Parse(ConstByteSpan payload);

  // Leaves out the error, and a tag that a frame has no room for.
  Bytes Serialise() const;

  std::vector<ConstByteSpan> service_names;
  std::optional<ConstByteSpan> concentrator_name;
  std::optional<ConstByteSpan> host_uniq;
  std::optional<ConstByteSpan> cookie;
  const char* error = nullptr;  // The name of an error tag.
};
