/*
 * Builds the easy-mode page and keeps it in step with the engine. PrepareEasyMode or
 * RebuildEasyModeAsLeft makes the nodes, and EnterEasyMode then fills them through Reload, shows
 * the page and starts the readings. Widgets can be dressed only once the page is shown, so that
 * work sits in DressWidgets, apart from the building. The tuning profile and the boot order stay
 * choices of the page until CommitEasyModeChoices hands them on, which happens on leaving and
 * before a save.
 */
#include "front_end/easy_mode/easy_mode_page.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/faq_button.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/boot_pages/boot_order_list.h"
#include "front_end/easy_mode/live_readings.h"
#include "front_end/easy_mode/memory_profile.h"
#include "front_end/easy_mode/tuning_panel.h"
#include "front_end/fans/fan_chart.h"
#include "front_end/fans/fan_records.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/setup_access/setup_access.h"
#include "front_end/system_info/drive_list.h"
#include "front_end/system_info/system_info.h"
#include "post_boot/host.h"
#include "resources/pages/easy_mode.h"
#include "resources/strings/easy_mode.h"
#include "setup_core/hii/hii_strings.h"
#include "text_ui/host.h"
#include "toolkit/containers/scroll_stack_container.h"
#include "toolkit/controls/busy_spinner.h"
#include "toolkit/controls/curve_chart.h"

NodePtr gEasyModePage;

namespace {

using namespace easy_mode;

bool gBootListExpanded = false;
// Set by a load of the defaults, which shows the memory profile off whatever the chip holds.
bool gMemoryProfileShownOff = false;

// The page must exist and hold the id, since the result of the search is dereferenced unchecked.
PageModelNode& Node(NodeId id) { return *FindNodeById(*gEasyModePage, id); }

template <typename Item>
Item& ItemOf(NodeId id) {
  // The cast is unchecked too: Item must be the type that SetItem gave this node.
  return *static_cast<Item*>(Node(id).item());
}

// A value behind a caption, which follows the language.
class InformationItem final : public PassiveItem {
 public:
  // The value is read once, when the page is built; only the caption is looked up again with each
  // call of GetItemText.
  explicit InformationItem(SystemInfoItem item, uint16_t caption = 0)
      : caption_(caption), value_(FormatSystemInfoItem(item)) {}

  std::optional<ItemValue> GetItemText() override {
    if (!value_) return ItemValue::Text(GetOwnText(StringId::kEasyNoReading));
    return ItemValue::Text(caption_ != 0 ? GetOwnText(caption_) + value_->text : value_->text);
  }

 private:
  uint16_t caption_;
  std::optional<SystemInfoText> value_;
};

void AppendLine(NodeId list, NodeId id, std::u16string text) {
  PageModelNode& line = AppendChildNode(Node(list), WidgetType::kStaticText, id);
  line.SetItem<TextItem>(std::move(text));
  ApplyPageAttributes(line, kPage.attributes);
}

void FillInformation() {
  Node(kModelLine).SetItem<InformationItem>(SystemInfoItem::kFirmwareVersion);
  Node(kCpuNameLine).SetItem<InformationItem>(SystemInfoItem::kCpuName);
  Node(kCpuSpeedLine).SetItem<InformationItem>(SystemInfoItem::kCpuSpeed, StringId::kEasySpeed);
  Node(kMemoryLine).SetItem<InformationItem>(SystemInfoItem::kMemorySummary, StringId::kEasyMemory);
  for (uint8_t slot = 0; slot < kDimmSlotCount; ++slot)
    AppendLine(kDramColumn, kDimmLine, FormatDimmInfo(slot));
  // With SATA disabled the drive list gets no lines at all.
  if (GetCachedSetup().sata_disabled == 1) return;
  for (size_t line = 0; line < kDriveLineCount; ++line)
    AppendLine(kDriveList, kDriveLine, GetDriveListEntry(line));
}

// The row ids run on from kFirstBootRow in the order of BootDeviceClass, so device class 2 has the
// id kFirstBootRow + 2.
NodeId BootRowId(BootDeviceClass device) { return kFirstBootRow + static_cast<NodeId>(device); }

// The lights are made ready and stand still: each step would repaint two corners of the screen.
void OnCornerLightFrame(uint64_t step) {
  // All lights take the same step, which wraps round after kCornerLightFrames pictures, so they
  // stay in phase with each other.
  for (const auto& [node, first_picture] : kCornerLights)
    Node(node).control<CBusySpinner>()->SetFixedPicture(first_picture + step % kCornerLightFrames);
}

void ResetCornerLights() {
  OnCornerLightFrame(0);
  for (const auto& [node, first_picture] : kCornerLights) {
    CBusySpinner& light = *Node(node).control<CBusySpinner>();
    light.SetStyle(CBusySpinner::Pace::kMedium);
    light.SetRotates(false);
    light.Run(false);
    light.GetWidget()->QueueRedraw();
  }
  // One light carries the callback for all of them, so a step is handled once and not once per
  // light.
  Node(kLowerLight).control<CBusySpinner>()->SetStepCallback(OnCornerLightFrame);
}

void Place(NodeId id, int y, int height) {
  CWidget& widget = *Node(id).widget();
  widget.SetY(ScaleAttribute({AttributeId::kY, y}).AsInt());
  widget.SetHeight(ScaleAttribute({AttributeId::kHeight, height}).AsInt());
}

void ArrangeBootPanel() {
  const BootPanelLayout& layout = gBootListExpanded ? kExpandedBootPanel : kCollapsedBootPanel;
  // The expanded list takes the room of the tuning panel, which is hidden for as long as the list
  // is spread out.
  SetNodeState(Node(kTuningPanel),
               gBootListExpanded ? ControlState::kHidden : ControlState::kNormal);
  Place(kBootPanel, layout.y, layout.height);
  Place(kBootList, kBootListY, layout.list_height);
  Node(kBootList).control<CScrollStackContainer>()->ResetScroll();
}

// What the page sets on its widgets itself, beside what its nodes hold: the layout of the boot
// panel, the fan curve, the tuning pictures and the lights.
void DressWidgets() {
  ArrangeBootPanel();
  RefreshEasyFanChart();
  RefreshTuningDisplay(Node(kTuningPanel));
  ResetCornerLights();
}

// Shows what the variable cache holds now.
void Reload(bool memory_profile_disabled) {
  // Kept so that RebuildEasyModeAsLeft can show the combo box in the same state after a boot.
  gMemoryProfileShownOff = memory_profile_disabled;
  ItemOf<BootOrderListItem>(kBootList).BuildEasyBootList();
  ItemOf<MemoryProfileItem>(kKrvtCombo).RefreshKrvtCombo(memory_profile_disabled);
  // Takes the profile from the engine again, so a step that was not committed is lost here.
  QueryTuningProfiles();
  RefreshNodeTexts(*gEasyModePage);
  // The page is shown before DressWidgets runs, because that sets positions and pictures on the
  // widgets themselves. The fan records are loaded in between, since the fan curve is drawn from
  // them.
  ShowAsCurrentPage(gEasyModePage.get());
  LoadFanRecords();
  DressWidgets();
}

void BuildEasyModePage() {
  gEasyModePage = BuildPage(kPage);
  FillInformation();
  Node(kTemperatureChart).SetItem<LiveReadingsItem>().BuildEasyFanRows();
  Node(kKrvtCombo).SetItem<MemoryProfileItem>(Node(kKrvtDescription));
  Node(kBootList).SetItem<BootOrderListItem>(kPage.attributes, BootRowId);
  Node(kFaqButton).SetItem<FaqButtonItem>();
}

}  // namespace

void PrepareEasyMode() {
  // The boot list and the memory profile stay unfilled here; Reload fills them when the page is
  // entered.
  BuildEasyModePage();
  gBootListExpanded = false;
  gMemoryProfileShownOff = false;
  QueryTuningProfiles();
}

// Unlike PrepareEasyMode, this does not query the tuning profile, which would replace the one that
// the user had stepped to, and it leaves gBootListExpanded as it was.
void RebuildEasyModeAsLeft() {
  BuildEasyModePage();
  BootOrderListItem& boot_list = ItemOf<BootOrderListItem>(kBootList);
  // The dragged order is copied before the rows are rebuilt and put back afterwards, so it is
  // still pending whatever the rebuilding does to it.
  if (std::optional<std::vector<uint16_t>> dragged = gPendingBootOrder) {
    boot_list.Rebuild(*dragged);
    gPendingBootOrder = std::move(dragged);
  } else {
    boot_list.BuildEasyBootList();
  }
  ItemOf<MemoryProfileItem>(kKrvtCombo).RefreshKrvtCombo(gMemoryProfileShownOff);
  RefreshNodeTexts(*gEasyModePage);
}

void FreeEasyMode() { gEasyModePage = nullptr; }

void EnterEasyMode() {
  Reload(false);
  // Comes after Reload, since the readings go straight to the chart and spinner controls of the
  // shown page.
  ItemOf<LiveReadingsItem>(kTemperatureChart).Start();
}

void RedressEasyModeWidgets() {
  // Without a widget there is nothing to dress; the page gets its dressing from Reload when it is
  // next entered.
  if (!IsPageShown(gEasyModePage) || !gEasyModePage->widget()) return;
  DressWidgets();
  // The new chart starts empty and the new spinners stand still: the readings take them up again.
  ItemOf<LiveReadingsItem>(kTemperatureChart).Start();
}

void LeaveEasyMode() {
  ItemOf<LiveReadingsItem>(kTemperatureChart).UpdateFanSpinners(false);
  ResetCornerLights();
  // The choices are handed over before the texts are refreshed and the form is shown again, so the
  // advanced frame comes up with them already in the engine.
  CommitEasyModeChoices();
  RefreshAllPageTexts();
  ShowAdvancedFrame();
  ShowCurrentFormAgain();
}

void CommitEasyModeChoices() {
  CommitEasyBootOrder();
  CommitTuningProfile();
}

void ReloadEasyModeAfterDefaults() { Reload(true); }

void RefreshEasyFanChart() {
  // The fan page calls this too, so the easy-mode page may not exist, or its chart may have no
  // control yet.
  CCurveChart* chart = gEasyModePage ? Node(kFanChart).control<CCurveChart>() : nullptr;
  if (!chart) return;
  CWidget& widget = *chart->GetWidget();
  // The first record is the CPU fan's. It is scaled to the present size of the widget, so a chart
  // of another size needs a new call.
  chart->SetFanRecord(
      FanRecordToPixels(gActiveFanRecords.front(), {widget.GetWidth(), widget.GetHeight()}));
  widget.QueueRedraw();
}

void OnTuningProfileNext() { StepTuningProfile(Node(kTuningPanel), true); }

void OnTuningPrevButton() { StepTuningProfile(Node(kTuningPanel), false); }

void OnTuningNextButton() { OnTuningProfileNext(); }

void OnEasyDefaultButton() { ConfirmLoadOptimizedDefaults(); }

void OnEasySaveExitButton() { text_host::OnHotKeySaveAndExit(); }

void OnSwitchAllBootList() {
  gBootListExpanded = !gBootListExpanded;
  ArrangeBootPanel();
}
