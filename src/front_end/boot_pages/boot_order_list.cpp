#include "front_end/boot_pages/boot_order_list.h"

#include <algorithm>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "platform/device_path.h"
#include "post_boot/options/option_names.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/variables/variable_cache.h"
#include "setup_core/variables/variable_index.h"
#include "support/byte_reader.h"

std::optional<std::vector<uint16_t>> gPendingBootOrder;

namespace {

// A row takes the focus and can be dragged, but pressing it does nothing.
class RowItem final : public TextItem {
 public:
  using TextItem::TextItem;
  bool IsBound() const override { return true; }
};

std::vector<uint16_t> CachedBootOrder() {
  const std::vector<uint8_t> bytes = CopyVariableCacheEntry(kBootOrderVariable);
  std::vector<uint16_t> order(bytes.size() / sizeof(uint16_t));
  ByteReader in(bytes);
  for (uint16_t& number : order) number = in.Le16();
  return order;
}

}  // namespace

BootDeviceClass BootOptionClass(uint16_t number) {
  const BOOT_OPTION* option = FindBootOption(number);
  const auto path = option ? DevicePath::Parse(option->device_path) : std::nullopt;
  if (!path) return BootDeviceClass::kOther;
  if (IsNode(path->get(), MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP)) return BootDeviceClass::kDisc;
  const auto* legacy = NodeAs<BBS_BBS_DEVICE_PATH>(path->get());
  for (const BootDeviceClass known :
       {BootDeviceClass::kFloppy, BootDeviceClass::kDisc, BootDeviceClass::kUsb}) {
    if (legacy && legacy->DeviceType == static_cast<uint16_t>(known)) return known;
  }
  return BootDeviceClass::kOther;
}

void CommitEasyBootOrder() {
  const auto order = std::exchange(gPendingBootOrder, std::nullopt);
  if (order && order->size() == CachedBootOrder().size())
    WriteVariableCache(gVariableCache, kBootOrderVariable, 0, ElementBytes(*order));
}

void BootOrderListItem::BuildEasyBootList() { Rebuild(CachedBootOrder()); }

void BootOrderListItem::Rebuild(std::vector<uint16_t> order) {
  gPendingBootOrder.reset();
  FreeChildNodes(*node());
  order_ = std::move(order);
  rows_.clear();
  for (const uint16_t number : order_) {
    const BOOT_OPTION* option = FindBootOption(number);
    if (!option || option->is_hidden()) continue;
    rows_.push_back(number);
    PageModelNode& row =
        AppendChildNode(*node(), WidgetType::kTextButton, row_id_(BootOptionClass(number)));
    row.SetItem<RowItem>(GetBootOptionDisplayName(*option));
    ApplyPageAttributes(row, looks_);
  }
  node()->Raise(UpdateLevel::kRecreate);
}

void BootOrderListItem::OnActivated(const void* value) {
  const auto* dropped = static_cast<const uint16_t*>(value);
  if (!dropped || !std::is_permutation(rows_.begin(), rows_.end(), dropped)) return;
  rows_.assign(dropped, dropped + rows_.size());
  auto next = rows_.begin();
  for (uint16_t& number : order_) {
    if (std::count(rows_.begin(), rows_.end(), number) != 0) number = *next++;
  }
  gPendingBootOrder = order_;
}
