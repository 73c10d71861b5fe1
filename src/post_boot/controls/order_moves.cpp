#include "post_boot/controls/order_moves.h"

#include <algorithm>

#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/option_tables.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"

namespace {

// `entries` are the rows that can be rearranged.
void MoveEntry(std::span<uint16_t> entries, size_t row, uint16_t value, uint16_t marker) {
  const auto place = entries.begin() + row;
  const auto holder = std::ranges::find(entries, value);
  const auto first_marker = std::ranges::find(entries, marker);
  if (value == *place) return;

  if (value == marker) {
    std::rotate(place, place + 1, entries.end());
    entries.back() = marker;
  } else if (*place != marker) {
    if (holder != entries.end()) *holder = *place;
    *place = value;
  } else if (holder < first_marker) {
    std::rotate(holder, holder + 1, first_marker);
  } else {
    if (holder != entries.end()) *holder = marker;
    *first_marker = value;
  }
}

std::optional<Bytes> MoveOptionOrderEntry(const OptionKind& kind, uint16_t value, size_t offset) {
  std::vector<uint16_t> view = ReadOrderView(kind);
  size_t movable = view.size();
  while (movable > 0 && IsHiddenOption(kind, view[movable - 1])) --movable;

  const size_t row = offset / sizeof(uint16_t);
  if (row >= movable) return std::nullopt;
  MoveEntry({view.data(), movable}, row, value, kind.disabled_marker);
  return EncodeOrder(view);
}

struct LegacyRow {
  LEGACY_DEV_ORDER_GROUP group;
  size_t row;
};

// The entry of the selected group that lies at a byte offset of the legacy view.
std::optional<LegacyRow> FindLegacyRow(size_t offset) {
  const BOOT_OPTION* option = GetBootOverrideOption();
  const auto group = option ? ReadCachedLegacyGroup(*option) : std::nullopt;
  if (!group || offset < group->offset + LEGACY_DEV_ORDER_GROUP::kHeaderSize) return std::nullopt;
  const size_t row =
      (offset - group->offset - LEGACY_DEV_ORDER_GROUP::kHeaderSize) / sizeof(uint16_t);
  if (row >= group->entries.size()) return std::nullopt;
  return LegacyRow{*group, row};
}

}  // namespace

std::optional<Bytes> MoveBootOrderEntry(uint16_t value, size_t offset) {
  return MoveOptionOrderEntry(kBootOptionKind, value, offset);
}

std::optional<Bytes> MoveDriverOrderEntry(uint16_t value, size_t offset) {
  return MoveOptionOrderEntry(kDriverOptionKind, value, offset);
}

std::optional<Bytes> MoveLegacyOrderEntry(uint16_t value, size_t offset) {
  auto found = FindLegacyRow(offset);
  if (!found) return std::nullopt;
  LEGACY_DEV_ORDER_GROUP& group = found->group;
  MoveEntry(group.entries, found->row, value, gBootOrderDisabledMarker);

  Bytes view = GetVariableData(kLegacyOrderVariable);
  CopyInto(ByteSpan(view).subspan(group.offset + LEGACY_DEV_ORDER_GROUP::kHeaderSize),
           ElementBytes(group.entries));
  return view;
}

BOOT_OPTION* FindLegacyOption(size_t n) {
  for (BOOT_OPTION& option : gBootOptions) {
    if (!option.devices.empty() && !option.is_hidden() && n-- == 0) return &option;
  }
  return nullptr;
}

void SelectLegacyBootOverride(size_t n) {
  if (BOOT_OPTION* option = FindLegacyOption(n)) gBootOverrideOption = option;
}

std::optional<uint16_t> GetLegacyOrderControlValue(const CONTROL_RECORD& control, bool previous) {
  const auto found = FindLegacyRow(GetIfrVarOffset(control));
  if (!found) return std::nullopt;
  const std::vector<uint16_t>& entries = found->group.entries;
  const size_t row = found->row;

  if (entries[row] == gBootOrderDisabledMarker) return entries[row];
  if (previous) return entries[row == 0 ? 0 : row - 1];
  const bool is_last = row + 1 == entries.size() || entries[row + 1] == gBootOrderDisabledMarker;
  return entries[is_last ? row : row + 1];
}
