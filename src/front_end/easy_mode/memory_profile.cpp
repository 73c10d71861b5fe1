/*
 * Fills the memory profile's combo box from the board's protocol, passes a choice on to it and
 * describes the result in a second node. RefreshKrvtCombo must run before the other methods,
 * because they index options_, which is empty until then.
 */
#include "front_end/easy_mode/memory_profile.h"

#include <algorithm>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "front_end/page_model/node_updates.h"
#include "platform/protocol.h"
#include "platform/protocols/krvt_profile.h"
#include "resources/strings/easy_mode.h"
#include "setup_core/hii/hii_strings.h"
#include "support/text.h"

void MemoryProfileItem::RefreshKrvtCombo(bool force_disabled) {
  const auto* profiles = LocateProtocol<KrvtProfileProtocol>();
  // A missing protocol counts as state 0, so the test of state below also keeps GetCurrent from
  // being called through a null pointer.
  const uint8_t state = profiles ? profiles->GetState() : 0;
  options_.clear();
  if (state & KrvtProfileProtocol::kHasProfile1) options_.push_back(StringId::kKrvtProfile1);
  if (state & KrvtProfileProtocol::kHasProfile2) options_.push_back(StringId::kKrvtProfile2);
  options_.push_back(StringId::kKrvtDisabled);

  uint8_t current = KrvtProfileProtocol::kNoneSelected;
  if (state != 0 && !force_disabled) profiles->GetCurrent(&current);
  // "Disabled" is the last entry, and an index past the end falls on it: with only one profile
  // there are two entries, so a current value of 2 becomes 1.
  selected_ = std::min<size_t>(current, options_.size() - 1);
  Describe();
}

std::optional<ValueRecord> MemoryProfileItem::BuildNodeOptions() {
  OptionList list;
  for (const uint16_t option : options_) list.entries.push_back({GetOwnText(option)});
  return list;
}

void MemoryProfileItem::OnActivated(const void* value) {
  if (!value) return;
  selected_ = std::min<size_t>(*static_cast<const uint32_t*>(value), options_.size() - 1);
  if (const auto* profiles = LocateProtocol<KrvtProfileProtocol>()) profiles->Select(selected_);
  Describe();
  ReconfigureNode(*node());
}

void MemoryProfileItem::Describe() {
  const auto* profiles = LocateProtocol<KrvtProfileProtocol>();
  // The missing protocol is tested first, as the last test reads its Description. The fixed string
  // is used for "Disabled" so that it can be translated, while a profile's own description is
  // shown as it comes.
  const bool is_disabled = !profiles || options_[selected_] == StringId::kKrvtDisabled ||
                           ViewOf(profiles->Description) == u"Disabled";
  if (is_disabled) return SetNodeString(description_, StringId::kKrvtDisabled);
  SetNodeText(description_, std::u16string(ViewOf(profiles->Description)));
}
