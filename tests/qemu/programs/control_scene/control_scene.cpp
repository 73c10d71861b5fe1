// A few controls on the real firmware. Each logs what it reports to its owner.

#include <vector>

#include "front_end/startup/pointer_device.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/uefi/graphics.h"
#include "toolkit/containers/fan_curve_container.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/rendering/screen_blitter.h"

namespace {

using enum AttributeId;

template <typename Control>
Control* Add(CWidget* parent, std::vector<AttributeListEntry> attributes) {
  attributes.insert(attributes.begin(), {{kFontSize, 14}, {kTextColor, kOpaqueWhite}});
  auto* control = CreateControl<Control>(parent);
  control->SetCallbackUser(control);
  control->ApplyAttributes(attributes);
  control->SetState(ControlState::kNormal);
  control->RefreshFocusable();
  return control;
}

void OnActivated(CBaseControl* control, std::function<void(void* value)> report) {
  control->SetCallback([report](void*, OwnerEvent event, void* value) {
    if (event == OwnerEvent::kActivated) report(value);
  });
}

void AddList(CWidget* page) {
  auto* list = Add<CListBox>(page, {{kX, 20},
                                    {kY, 100},
                                    {kWidth, 250},
                                    {kFocusable, true},
                                    {kItemBackgroundColorFocused, 0xFF0000FF}});
  list->SetValueRecord(OptionList{{{u"Auto"}, {u"Enabled"}, {u"Disabled"}}});
  OnActivated(list,
              [](void* index) { DebugPrint("scene: chose %u\n", *static_cast<uint32_t*>(index)); });
}

void AddField(CWidget* page) {
  auto* field = Add<CEditBox>(page, {{kX, 20},
                                     {kY, 20},
                                     {kWidth, 250},
                                     {kHeight, 28},
                                     {kHMargin, 10},
                                     {kVMargin, 5},
                                     {kFocusable, true}});
  field->SetValueRecord(TextLimits{0, 20});
  field->SetValueKind(ValueType::kText);
  field->SetData(MakeTextValue(u""));
  OnActivated(field,
              [](void* text) { DebugPrint("scene: typed %s\n", static_cast<char16_t*>(text)); });
}

void AddFanEditor(CWidget* page) {
  const FanRecord record{.manual = {{0, 101, 247, 350, 495}, {246, 200, 123, 80, 0}}};
  auto* editor = Add<CFanCurveContainer>(page, {{kX, 280},
                                                {kY, 60},
                                                {kWidth, 516},
                                                {kHeight, 267},
                                                {kCurveRecord, &record},
                                                {kPlotOffsetX, 10},
                                                {kPlotOffsetY, 10},
                                                {kBackgroundColor, kOpaqueBlack}});
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    Add<CTextButton>(
        editor->GetContentWidget(),
        {{kWidth, 21}, {kHeight, 21}, {kFocusable, false}, {kBackgroundColor, kAccentColor}});
  }
  editor->SetFanCurveMode(FanProfile::kManual);
  editor->RestoreCurve();
  OnActivated(editor, [editor](void*) {
    DebugPrint("scene: middle point at %d\n", editor->GetPointPositions().x[2]);
  });
}

}  // namespace

EFI_STATUS EFIAPI ControlSceneEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  CScreenBlitter& screen = GetScreenBlitter();
  screen.SetOutput(LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  CWidget* page = CreateRootControl(screen.GetWidth(), screen.GetHeight())->GetPageArea();
  OpenPointerDevice(screen.GetWidth(), screen.GetHeight());
  page->SetBackgroundColor(0xFF202830);
  AddList(page);
  AddField(page);
  AddFanEditor(page);

  page->CreateChild()->SetSize(64, 32);
  page->GetLastChild()->SetPosition({300, 20});
  page->GetLastChild()->SetImageAsBackground(true);
  page->GetLastChild()->SetImageByPath("file://picture.jpg");

  GetEventLoop().FocusFirstEnabled();
  DebugPrint("scene: ready\n");
  GetEventLoop().Run();
  return EFI_SUCCESS;
}
