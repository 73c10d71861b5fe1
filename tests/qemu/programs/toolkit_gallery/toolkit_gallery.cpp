// A scene of labels, a long list, pictures and the fan-curve editor on the real firmware. It logs
// every blit and what the controls report.

#include "front_end/startup/pointer_device.h"
#include "platform/debug.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/graphics.h"
#include "toolkit/containers/fan_curve_container.h"
#include "toolkit/containers/pack_panel_container.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/controls/state_image.h"
#include "toolkit/controls/static_text.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/input/mouse_cursor.h"
#include "toolkit/layouts/fan_curve_layout.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/timing/clock.h"

namespace {

using Id = AttributeId;

// Rows are 30 pixels high and the list 600, so about 20 show at once and the others are reached by
// scrolling.
constexpr int kRowCount = 300;
// An odd size has a middle pixel: 21 / 2 gives 10, with 10 pixels on either side of it. The plot
// offsets in AddFanEditor use the same half.
constexpr int kPointSize = 21;
constexpr Argb kPageColor = 0xff102030;
constexpr Argb kPanelColor = 0xff203850;
constexpr Argb kFocusColor = 0xffc06000;
// The x values rise while the y values fall. Point 2, which the editor's callback logs, starts at
// 250,120.
constexpr FanCurve kCurve = {{0, 100, 250, 400, 474}, {225, 200, 120, 40, 0}};

EFI_GRAPHICS_OUTPUT_PROTOCOL* gDisplay;

// Takes the place of Blt in a copy of the protocol. The caller's instance is ignored: the
// firmware's function gets gDisplay, the instance it belongs to, which must therefore be set
// before the first blit.
EFI_STATUS EFIAPI LogAndBlit(EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                             EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t from_x,
                             size_t from_y, size_t x, size_t y, size_t width, size_t height,
                             size_t delta) {
  const EFI_STATUS status =
      gDisplay->Blt(gDisplay, buffer, operation, from_x, from_y, x, y, width, height, delta);
  // Printed once the blit has returned, so the time is that of its end, and a failed blit is
  // logged like any other.
  DebugPrint("gallery: blit %d,%d %dx%d at %d ms\n", x, y, width, height, NowInMilliseconds());
  return status;
}

template <typename Control>
Control* Add(CWidget* parent, PixelRect place,
             std::initializer_list<AttributeListEntry> attributes = {}) {
  // Edges become a position and a size: {20, 80, 420, 680} gives x 20, y 80, width 400 and height
  // 600.
  std::vector<AttributeListEntry> all = {{Id::kX, place.left},
                                         {Id::kY, place.top},
                                         {Id::kWidth, place.Width()},
                                         {Id::kHeight, place.Height()}};
  all.insert(all.end(), attributes);
  auto* control = CreateControl<Control>(parent);
  control->ApplyAttributes(all);
  control->SetState(ControlState::kNormal);
  // Runs after the attributes and the state, so that a kFocusable given by the caller is already
  // in place.
  control->RefreshFocusable();
  return control;
}

void ShowText(CStaticText* control, std::u16string_view text) {
  control->SetValueKind(ValueType::kText);
  control->SetData(MakeTextValue(text));
}

void ShowPicture(CWidget* widget, std::string_view path) {
  widget->SetImageByPath(path);
  widget->SetImageAsBackground(true);
}

void AddList(CWidget* page) {
  auto* list =
      Add<CVerticalListContainer>(page, {20, 80, 420, 680}, {{Id::kBackgroundColor, kPanelColor}});
  for (int i = 0; i < kRowCount; ++i) {
    // The rows share the place 0,0; arranging them one below the other is up to the list.
    auto* row = Add<CPackPanelContainer>(list->GetContentWidget(), {0, 0, 380, 30},
                                         {{Id::kBackgroundColorFocused, kFocusColor}});
    // The index is captured by value, as the callback outlives the loop variable. A non-null last
    // argument is passed over in silence.
    row->SetCallback([i](void*, OwnerEvent, void* leaving) {
      if (!leaving) DebugPrint("gallery: row %d\n", i);
    });
    ShowText(Add<CStaticText>(
                 row->GetContentWidget(), {0, 0, 300, 30},
                 {{Id::kTextColor, kOpaqueWhite}, {Id::kFontSize, 16}, {Id::kFocusable, true}}),
             Format(u"  Row %d of a list that scrolls", i));
  }
}

void AddFanEditor(CWidget* page) {
  // Static, because the attribute below carries a pointer to it that may be read after this
  // function has returned.
  static constexpr FanRecord kRecord{.profile = FanProfile::kManual, .manual = kCurve};
  auto* editor =
      Add<CFanCurveContainer>(page, PixelRect::FromSize(480, 380, kFanPlotWidth, kFanPlotHeight),
                              {{Id::kBackgroundColor, kPanelColor},
                               {Id::kCurveRecord, &kRecord},
                               {Id::kPlotOffsetX, kPointSize / 2},
                               {Id::kPlotOffsetY, kPointSize / 2}});
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    auto* point = Add<CBaseControl>(editor->GetContentWidget(), {0, 0, kPointSize, kPointSize});
    ShowPicture(point->GetWidget(), "file://dot.png");
  }
  editor->SetPointPositions(kCurve);
  editor->SetFanCurveMode(FanProfile::kManual);
  editor->SetCallbackUser(editor);
  editor->SetCallback([editor](void*, OwnerEvent, void*) {
    const FanCurve curve = editor->GetPointPositions();
    DebugPrint("gallery: middle point %d,%d\n", curve.x[2], curve.y[2]);
  });
}

void BuildScene(const CRootControl& root) {
  CWidget* page = Add<CPageContainer>(root.GetPageArea(), root.GetPageArea()->GetBounds(),
                                      {{Id::kBackgroundColor, kPageColor}})
                      ->GetWidget();
  ShowText(Add<CStaticText>(page, {20, 20, 1000, 60},
                            {{Id::kTextColor, kOpaqueWhite}, {Id::kFontSize, 28}}),
           u"Toolkit \x1b[0;34;1mgallery");
  ShowText(Add<CStaticText>(
               page, {700, 80, 975, 180},
               {{Id::kTextColor, kAccentColor}, {Id::kFontSize, 14}, {Id::kAutoSizeHeight, true}}),
           u"A paragraph that is too long for its label breaks between words.\nSo does this one.");
  ShowPicture(Add<CStateImage>(page, {480, 80, 680, 280})->GetWidget(), "file://dot.png");
  ShowPicture(root.GetCursor()->GetWidget(), "file://cursor.png");
  AddList(page);
  AddFanEditor(page);
}

}  // namespace

EFI_STATUS EFIAPI ToolkitGalleryEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  gDisplay = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  // SetMode updates Mode->Info, which the condition reads again. A display that is already 1024
  // wide keeps its mode; otherwise modes are tried from 0 up, and the first that fails, such as
  // the number past the last one, ends the search.
  for (uint32_t mode = 0; gDisplay->Mode->Info->HorizontalResolution != 1024; ++mode) {
    if (EFI_ERROR(gDisplay->SetMode(gDisplay, mode))) return EFI_UNSUPPORTED;
  }
  // Copied once the mode is set, and changed in one member, so the firmware's own protocol stays
  // as it was. The copy is a local, which lasts through Run below.
  EFI_GRAPHICS_OUTPUT_PROTOCOL logging_display = *gDisplay;
  logging_display.Blt = LogAndBlit;
  CScreenBlitter& blitter = GetScreenBlitter();
  blitter.SetOutput(&logging_display);

  // The size comes from the blitter, so its output has to be set first.
  const CRootControl* root = CreateRootControl(blitter.GetWidth(), blitter.GetHeight());
  if (!root || !OpenPointerDevice(blitter.GetWidth(), blitter.GetHeight())) return EFI_NOT_FOUND;
  DebugPrint("gallery: building at %d ms\n", NowInMilliseconds());
  BuildScene(*root);
  DebugPrint("gallery: built at %d ms\n", NowInMilliseconds());
  GetEventLoop().FocusFirstEnabled();
  GetEventLoop().Run();
  return EFI_SUCCESS;
}
