// The boot order as a list whose rows the user drags, on the easy-mode page and on the boot page.
#pragma once

#include <optional>
#include <vector>

#include "front_end/page_model/item.h"
#include "front_end/page_model/page_table.h"

// Numbered as the BBS device types.
enum class BootDeviceClass : uint8_t { kFloppy = 1, kOther = 2, kDisc = 3, kUsb = 5 };

BootDeviceClass BootOptionClass(uint16_t number);

// The cached boot order as the last drop left it, until it is committed or dropped. Entries that
// have no row, such as the markers of disabled options, keep their places.
extern std::optional<std::vector<uint16_t>> gPendingBootOrder;

// Hands the pending order to the engine's cache, unless that has changed its size, and forgets it.
void CommitEasyBootOrder();

// The item of a scroll stack.
class BootOrderListItem final : public PageModelItem {
 public:
  // `row_id` names a row for the attribute table by its device class.
  BootOrderListItem(PageAttributeTable looks, NodeId (*row_id)(BootDeviceClass))
      : looks_(looks), row_id_(row_id) {}

  // Makes a row for each visible option of the cached order, and forgets a pending order.
  void BuildEasyBootList();
  // The same for another order.
  void Rebuild(std::vector<uint16_t> order);

  std::optional<ValueRecord> BuildNodeOptions() override { return IdList{rows_}; }
  void OnActivated(const void* value) override;

 private:
  PageAttributeTable looks_;
  NodeId (*row_id_)(BootDeviceClass);
  std::vector<uint16_t> order_;
  std::vector<uint16_t> rows_;  // Option numbers, from the top.
};
