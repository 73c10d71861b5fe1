#pragma once

#include "front_end/page_model/item.h"

// The K.R.V.T. combo box: the memory modules' profiles, then "Disabled".
class MemoryProfileItem final : public PageModelItem {
 public:
  explicit MemoryProfileItem(PageModelNode& description) : description_(description) {}

  // Asks the board what there is and what is chosen.
  void RefreshKrvtCombo(bool force_disabled);

  std::optional<ValueRecord> BuildNodeOptions() override;
  std::optional<ItemValue> GetItemText() override { return ItemValue::Index(selected_); }
  void OnActivated(const void* value) override;

 private:
  void Describe();

  PageModelNode& description_;
  std::vector<uint16_t> options_;
  size_t selected_ = 0;
};
