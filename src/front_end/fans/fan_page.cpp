/*
 * Runs the fan page, where each fan has a curve editor and the buttons act on the editor of
 * gSelectedFan. The editors hold their curves in pixels and the choices not yet applied, while
 * gActiveFanRecords holds what is in force. LoadEditors copies the records into the editors,
 * ApplySelectedFanProfile turns the dragged points back into degrees and duty and applies them,
 * and Undo goes back to the applied state. The editors can be loaded only after the page is shown,
 * because the conversion needs their size.
 */
#include "front_end/fans/fan_page.h"

#include <algorithm>

#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/fans/fan_chart.h"
#include "front_end/fans/fan_records.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "platform/protocol.h"
#include "platform/protocols/hardware_monitor.h"
#include "resources/pages/fan_page.h"
#include "resources/pages/styles.h"
#include "resources/strings/fans.h"
#include "toolkit/containers/fan_curve_container.h"
#include "toolkit/controls/layered_image_button.h"

namespace {

using namespace fan_page;

constexpr uint16_t kFanNames[kFanCount] = {StringId::kCpuFanName, StringId::kChassisFanName};

// By FanProfile.
constexpr NodeId kProfileButtons[] = {kStandard, kSilent, kTurbo, kManual, kFullSpeed};

NodePtr gFanPage;
size_t gSelectedFan = 0;

PageModelNode& Node(NodeId id) { return *FindNodeById(*gFanPage, id); }
// The fan's curve editor. The editors stand in the order of the fans.
PageModelNode& FindCurveNode(size_t fan) { return *Node(kCurveArea).children()[fan]; }
// The default argument is evaluated at each call, so Editor() follows gSelectedFan.
CFanCurveContainer& Editor(size_t fan = gSelectedFan) {
  return *FindCurveNode(fan).control<CFanCurveContainer>();
}

ChartSize SizeOf(CFanCurveContainer& editor) {
  // The margin lies on both sides of the plot: a widget 400 wide with a margin of 10 leaves 380
  // for the curve.
  const PixelPoint margin = editor.GetPlotOffset();
  return {editor.GetWidget()->GetWidth() - 2 * margin.x,
          editor.GetWidget()->GetHeight() - 2 * margin.y};
}

void Redraw(CBaseControl& control) {
  control.UpdateVisualState();
  control.GetWidget()->QueueRedraw();
}

void Enable(PageModelNode& node, bool enabled) {
  SetNodeState(node, enabled ? ControlState::kNormal : ControlState::kDisabled);
}
void Show(PageModelNode& node, bool shown) {
  SetNodeState(node, shown ? ControlState::kNormal : ControlState::kHidden);
}

void SetUndoApplyDisabled(bool disabled) {
  Enable(Node(kUndo), !disabled);
  Enable(Node(kApply), !disabled);
}

FanCurve DraggedCurve() { return PixelsToFanCurve(Editor().GetPointPositions(), SizeOf(Editor())); }

bool IsFanOffApplied() { return gActiveFanRecords[gSelectedFan].fan_off != 0; }

bool IsCurveChanged() {
  CFanCurveContainer& editor = Editor();
  // Both curves are converted from pixels in the same way, so rounding cannot make an untouched
  // curve look changed. A fan-off choice that differs from the applied one counts as a change too.
  return DraggedCurve() != PixelsToFanCurve(editor.Record().manual, SizeOf(editor)) ||
         editor.IsFanOff() != IsFanOffApplied();
}

void FocusProfileButton() {
  const auto profile = static_cast<size_t>(Editor().GetProfile());
  // A profile without a button leaves the focus where it is.
  if (profile < std::size(kProfileButtons)) FocusNode(Node(kProfileButtons[profile]));
}

// The focus moves on, but the chosen profile must stay recognisable.
void MarkChosenProfile() {
  for (size_t profile = 0; profile < std::size(kProfileButtons); ++profile) {
    CBaseControl& button = *Node(kProfileButtons[profile]).control();
    const bool is_chosen = static_cast<FanProfile>(profile) == Editor().GetProfile();
    button.Style().text[Look::kNormal] = is_chosen ? kCyan : kWhite;
    Redraw(button);
  }
}

void ShowChartBackground(bool active) {
  Show(Node(kActiveChart), active);
  Show(Node(kDimmedChart), !active);
}

void UpdateFanOffControls() {
  CFanCurveContainer& editor = Editor();
  // A fan that cannot be switched off has no button for it; for one that can, the button is usable
  // only with the manual profile.
  const ControlState state = !editor.Record().fan_off_capable             ? ControlState::kHidden
                             : editor.GetProfile() == FanProfile::kManual ? ControlState::kNormal
                                                                          : ControlState::kDisabled;
  Node(kFanOff).control<CLayeredImageButton>()->SetOn(editor.IsFanOff());
  SetNodeState(Node(kFanOff), state);
  SetNodeState(Node(kFanOffLabel), state);
  Redraw(*Node(kFanOff).control());
}

// The PWM/DC switch and the area that holds it.
void ShowModeSwitch(bool show) { Show(Node(kSwitchArea), show); }

void ShowSelectedFan() {
  for (size_t fan = 0; fan < kFanCount; ++fan) Show(FindCurveNode(fan), fan == gSelectedFan);
  ShowModeSwitch(Editor().GetControlMode() != FanDrive::kNotSwitchable);
  // The switch takes its value from the selected editor, so it must be set anew when another fan
  // is selected.
  ReconfigureNode(Node(kModeSwitch));
  UpdateFanOffControls();
  MarkChosenProfile();
  FocusProfileButton();
  // Each editor keeps its own points, so coming back to a fan with a dragged manual curve makes
  // Undo and Apply available again.
  SetUndoApplyDisabled(Editor().GetProfile() != FanProfile::kManual || !IsCurveChanged());
}

// While the fan list has the focus, what belongs to the selected fan steps back.
void SetFanEditingDimmed(bool dim) {
  ShowChartBackground(!dim);
  if (Editor().GetProfile() == FanProfile::kManual) {
    // Only the inner points are switched; the first and the last are left as they are.
    for (size_t point = 1; point + 1 < kFanCurvePoints; ++point)
      Enable(*FindCurveNode(gSelectedFan).children()[point], !dim);
  }
  for (const NodeId id : {kModeSwitch, kUndo, kApply, kStandard, kSilent, kTurbo, kFullSpeed,
                          kManual, kFanOff, kFanOffLabel}) {
    CBaseControl& control = *Node(id).control();
    control.SetDimmed(dim);
    Redraw(control);
  }
}

// Gives the editor the fan's active curves, the manual one raised to what the fan can do.
void LoadEditorCurves(size_t fan) {
  // Works on a copy, so raising the curve does not alter the active record. With a base
  // temperature of 30, a point at 20 moves to 30 and one at 45 stays.
  FanRecord record = gActiveFanRecords[fan];
  for (int32_t& x : record.manual.x) x = std::max(x, static_cast<int32_t>(record.base_temperature));
  for (int32_t& y : record.manual.y) y = std::max(y, static_cast<int32_t>(record.minimum_duty));
  // Whatever the record says, the curve ends at full duty.
  record.manual.y[kFanCurvePoints - 1] = DutyFromPercent(100);
  CFanCurveContainer& editor = Editor(fan);
  // From here on the editor's record is in pixels, which IsCurveChanged relies on when it converts
  // the manual curve back.
  editor.Record() = FanRecordToPixels(record, SizeOf(editor));
  editor.SetPointPositions(editor.Record().manual);
  Redraw(editor);
}

void LoadEditors() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanRecord& record = gActiveFanRecords[fan];
    LoadEditorCurves(fan);
    // Mode, fan-off and profile are set for all fans before ShowSelectedFan, which derives the
    // state of the buttons from them.
    Editor(fan).SetControlMode(record.control_mode);
    Editor(fan).SetFanOff(record.fan_off != 0);
    Editor(fan).SetFanCurveMode(record.profile);
  }
  ShowSelectedFan();
}

void ApplySelectedFanProfile() {
  CFanCurveContainer& editor = Editor();
  Redraw(editor);
  // The curve comes from the points as they stand in the editor, whichever profile is chosen, so
  // they must be up to date before this is called.
  ApplyFanProfile(editor.GetFanId(), editor.GetProfile(), DraggedCurve(), editor.GetControlMode(),
                  editor.IsFanOff());
  // The easy mode draws the same active records, so its chart is brought up to date as well.
  RefreshEasyFanChart();
}

// The page's handlers. The items below only tell them which fan, profile or mode.

void OnFanSelected(size_t fan) {
  // Must come before gSelectedFan changes: it enables the points of the fan selected until now,
  // which would otherwise stay disabled while its profile is Manual.
  SetFanEditingDimmed(false);
  gSelectedFan = fan;
  ShowSelectedFan();
}

// After a drag of one of the points.
void OnCurveChanged() {
  if (IsCurveChanged()) FocusProfileButton();
  // Dragging a point back to where it was takes Undo and Apply away again.
  SetUndoApplyDisabled(!IsCurveChanged());
}

// A profile applies at once; Manual applies the manual curve as it was last applied.
void OnProfileButton(FanProfile profile) {
  CFanCurveContainer& editor = Editor();
  if (profile == FanProfile::kManual) {
    SelectFanControlMode(editor.GetFanId(), editor.GetControlMode());
    // Replaces points that were dragged but not applied, before ApplySelectedFanProfile reads them
    // below.
    LoadEditorCurves(gSelectedFan);
  }
  editor.SetFanCurveMode(profile);
  MarkChosenProfile();
  UpdateFanOffControls();
  SetUndoApplyDisabled(true);
  ApplySelectedFanProfile();
}

// A fan driven by DC cannot be switched off.
void OnModeSwitch(FanDrive mode) {
  CFanCurveContainer& editor = Editor();
  // Cleared before the apply at the end, which passes the editor's fan-off state on.
  if (mode == FanDrive::kDc) editor.SetFanOff(false);
  SelectFanControlMode(editor.GetFanId(), mode);
  editor.SetControlMode(mode);
  LoadEditorCurves(gSelectedFan);
  ReconfigureNode(Node(kModeSwitch));
  UpdateFanOffControls();
  // A change of mode does not wait for the Apply button, and with the manual profile it saves the
  // curve along with it.
  OnApplyButton();
}

// Like a dragged point, the choice waits for Apply.
void OnFanOffToggle() {
  CFanCurveContainer& editor = Editor();
  // Only the editor changes. The active record keeps the applied state, from which OnUndoButton
  // restores it.
  editor.SetFanOff(!editor.IsFanOff());
  editor.SetModified(true);
  UpdateFanOffControls();
  SetUndoApplyDisabled(false);
  Redraw(editor);
}

class FanListItem final : public TextItem {
 public:
  explicit FanListItem(size_t fan) : TextItem(kFanNames[fan]), fan_(fan) {}

  bool IsBound() const override { return true; }
  // Gaining the focus dims the controls of the selected fan, and losing it brings them back.
  void OnFocusChanged(bool focused) override { SetFanEditingDimmed(focused); }
  void OnActivated(const void*) override { OnFanSelected(fan_); }

 private:
  size_t fan_;
};

class CurveItem final : public PageModelItem {
 public:
  void OnActivated(const void*) override { OnCurveChanged(); }
};

// A point is dragged, and takes no keys.
class PointItem final : public PageModelItem {
 public:
  bool IsFocusable() const override { return false; }
};

class ProfileItem final : public TextItem {
 public:
  ProfileItem(uint16_t caption, FanProfile profile) : TextItem(caption), profile_(profile) {}

  bool IsBound() const override { return true; }
  void OnActivated(const void*) override { OnProfileButton(profile_); }

 private:
  FanProfile profile_;
};

// Its left half, "on", is PWM.
class ModeSwitchItem final : public PageModelItem {
 public:
  std::optional<ItemValue> GetItemText() override {
    return ItemValue{ValueType::kBoolean,
                     MakeValue<uint8_t>(Editor().GetControlMode() == FanDrive::kPwm)};
  }

  void OnActivated(const void* value) override {
    // The switch gives 1 for PWM and 0 for DC, the counterpart of the boolean that GetItemText
    // returns.
    OnModeSwitch(*static_cast<const uint32_t*>(value) != 0 ? FanDrive::kPwm : FanDrive::kDc);
  }
};

class FanOffItem final : public PageModelItem {
 public:
  void OnActivated(const void*) override { OnFanOffToggle(); }
};

void AppendFan(size_t fan) {
  AppendChildNode(Node(kFanList), WidgetType::kTextButton, kFanEntry).SetItem<FanListItem>(fan);
  PageModelNode& curve = AppendChildNode(Node(kCurveArea), WidgetType::kFanCurve, kCurve);
  curve.SetItem<CurveItem>();
  // The points become the curve's children in order, which lets SetFanEditingDimmed reach them by
  // index.
  for (size_t i = 0; i < kFanCurvePoints; ++i)
    AppendChildNode(curve, WidgetType::kTextButton, kPoint).SetItem<PointItem>();
  ApplyPageAttributes(curve, kPage.attributes);
  // Only for the fan's id: the curves follow once the chart has its size.
  curve.attributes.emplace_back(AttributeId::kCurveRecord, &gActiveFanRecords[fan]);
}

void BuildFanPage() {
  gFanPage = BuildPage(kPage);
  // The order of appending ties each editor to its fan, since FindCurveNode looks it up by
  // position.
  for (size_t fan = 0; fan < kFanCount; ++fan) AppendFan(fan);
  // The fan entries were added after BuildPage, so the page's attributes have to be applied to
  // them separately.
  ApplyPageAttributes(Node(kFanList), kPage.attributes);
  Node(kStandard).SetItem<ProfileItem>(StringId::kFanStandard, FanProfile::kStandard);
  Node(kSilent).SetItem<ProfileItem>(StringId::kFanSilent, FanProfile::kSilent);
  Node(kTurbo).SetItem<ProfileItem>(StringId::kFanTurbo, FanProfile::kTurbo);
  Node(kFullSpeed).SetItem<ProfileItem>(StringId::kFanFullSpeed, FanProfile::kFullSpeed);
  Node(kManual).SetItem<ProfileItem>(StringId::kFanManual, FanProfile::kManual);
  Node(kModeSwitch).SetItem<ModeSwitchItem>();
  Node(kFanOff).SetItem<FanOffItem>();
}

}  // namespace

void OnFanControlButton() {
  // Read before ShowPage moves the focus to the first fan.
  gCurrentPageItem = FocusedItem();
  gSelectedFan = 0;
  // The records are loaded before the page is built on them, and the editors only after ShowPage,
  // when their widgets have a size to scale to.
  LoadFanRecords();
  BuildFanPage();
  ShowPage(gFanPage.get(), Node(kFanEntry).item());
  SetFanEditingDimmed(false);
  LoadEditors();
}

void OnOptimizeAll() {
  EFI_HANDLE handle = nullptr;
  // The null handle makes the firmware create a new one. The protocol has no interface: its GUID
  // alone is the signal.
  InstallProtocol<void>(handle, nullptr, kFanCalibrationSignalGuid);
  // The records are read again after the signal, and both the easy mode's chart and the editors
  // are then filled from them.
  LoadFanRecords();
  RefreshEasyFanChart();
  ShowPage(gFanPage.get());
  LoadEditors();
}

void OnUndoButton() {
  CFanCurveContainer& editor = Editor();
  editor.SetFanOff(IsFanOffApplied());
  // Only the manual profile has points to drag, so only there is a curve to put back.
  if (editor.GetProfile() == FanProfile::kManual) editor.RestoreCurve();
  Redraw(editor);
  UpdateFanOffControls();
  FocusProfileButton();
  SetUndoApplyDisabled(true);
}

void OnApplyButton() {
  // The curve is saved in the editor first, so that what is applied next is also what the editor
  // holds as its own.
  if (Editor().GetProfile() == FanProfile::kManual) Editor().SaveCurve();
  ApplySelectedFanProfile();
  FocusProfileButton();
  SetUndoApplyDisabled(true);
}

void OnFanPageExit() {
  // The page underneath may show values that depend on the fans, so its texts are refreshed before
  // it comes back.
  if (gCurrentPageNode) RefreshNodeTexts(*gCurrentPageNode);
  ReturnToCurrentPage();
}
