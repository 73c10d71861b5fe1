#include "front_end/forms/readout_labels.h"

#include <algorithm>

#include "front_end/forms/control_item.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/startup/pointer_device.h"
#include "front_end/system_info/dram_readout.h"
#include "resources/pages/form_page.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "toolkit/containers/page_container.h"

namespace {

constexpr uint8_t kReadoutInterval = 3;

class ReadoutItem final : public ControlItem {
 public:
  ReadoutItem(Ref<MirroredControl> control, uint8_t type)
      : ControlItem(std::move(control)), type_(type) {
    SetRefreshInterval(kReadoutInterval);
  }

  std::optional<ItemValue> GetItemText() override {
    return ItemValue::Text(FormatDramTimingItem(GetControlPromptId(record()), type_));
  }

 protected:
  bool OnRefreshDue() override {
    const CWidget* widget = node()->widget();
    if (!gTransitionIdle || IsPointerBusy() || !widget || !widget->IntersectsScreen()) return false;
    node()->Raise(UpdateLevel::kText);
    return true;
  }

 private:
  uint8_t type_;
};

}  // namespace

NodeId Readouts::PromptVariant() const {
  return last_type ? 1 + std::min<NodeId>(*last_type, kLastChannelType + 1) : 0;
}

Readouts FindReadouts(const CONTROL_RECORD& control, uint16_t form_id) {
  if (form_id != form_id::kTweaker && form_id != form_id::kMemoryTimings) return {};
  if (control.kind != CONTROL_KIND_ONE_OF && control.kind != CONTROL_KIND_STRING) return {};
  return {IsDramTimingItem(GetControlPromptId(control))};
}

void AppendReadoutLabels(PageModelNode& row, const Ref<MirroredControl>& control,
                         const Readouts& readouts) {
  if (!readouts.last_type) return;
  const auto append = [&](NodeId id, uint8_t type) {
    AppendChildNode(row, WidgetType::kLabelledImage, id).SetItem<ReadoutItem>(control, type);
  };
  if (*readouts.last_type > Readouts::kLastChannelType) {
    return append(form_page::kWideReadout, *readouts.last_type);
  }
  for (uint8_t type = 0; type <= *readouts.last_type; ++type) {
    append(form_page::kChannelReadout + type, type);
  }
}
