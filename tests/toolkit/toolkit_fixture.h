// An empty 1024 x 768 scene whose event loop runs on the simulator. A test builds controls directly
// and then types, clicks and lets virtual time pass:
//
//   auto* button = Add<CTextButton>(Page(), {10, 10, 100, 30});
//   Listen(button);
//   Click(button);
//   EXPECT_THAT(events, Contains(OwnerEvent::kActivated));
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/protocols/image_package.h"
#include "simulator/firmware.h"
#include "tests/toolkit/fake_host.h"
#include "toolkit/core/base_control.h"
#include "toolkit/input/event_loop.h"

using sim::Key;
using namespace std::chrono_literals;

struct Place {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class ToolkitTest : public testing::Test, private IPointerDevice {
 protected:
  ToolkitTest();
  ~ToolkitTest() override;

  // The page area. Nothing is behind it but black.
  static CWidget* Page();

  // Makes a control the way a page does: attributes, then the state and its place in the focus
  // order.
  template <typename Control>
  Control* Add(CWidget* parent, Place place, std::vector<AttributeListEntry> attributes = {}) {
    Control* control = CreateControl<Control>(parent);
    Configure(*control, place, std::move(attributes));
    return control;
  }
  // A plain widget of one colour.
  static CWidget* AddPatch(CWidget* parent, Place place, Argb color);
  // Appends the control's owner events to `events`, and passes them on to `then`.
  void Listen(CBaseControl* control, std::function<void(OwnerEvent, void* parameter)> then = {});
  // Puts a picture of one colour into the toolkit's package. The cursor has none unless given one.
  void AddImage(uint16_t id, Argb color, int width = 16, int height = 16);

  // Every input below is followed by this: a few turns of the loop, or as long as is asked.
  void Settle(sim::Duration duration = 10ms);
  void Press(Key key, int times = 1);
  void Type(std::u16string_view text);
  void SendPointer(const PointerState& state);
  void MoveTo(PixelPoint at);  // The left button stays as it is.
  void PressButton();
  void ReleaseButton();
  void Click(PixelPoint at);
  void Click(const CControl* control) { Click(CenterOf(control)); }
  // In ten moves, after which the pointer rests so that nothing glides.
  void Drag(PixelPoint from, PixelPoint to);
  void Focus(const CControl* control);

  static PixelPoint CenterOf(const CControl* control);
  static bool HasFocus(const CControl* control);

  // What is on the screen once it is up to date, as opaque colours.
  Argb Pixel(int x, int y);
  size_t CountPixels(const PixelRect& area, Argb color);
  // The smallest rectangle around the pixels of the area that are not black.
  PixelRect InkIn(const PixelRect& area);
  // Saved as screenshots/<name>.png in the build folder.
  void Screenshot(const std::string& name);

  sim::Firmware firmware;
  std::vector<OwnerEvent> events;

 private:
  struct ImagePackage : IMAGE_PACKAGE_PROTOCOL {
    std::map<uint32_t, std::vector<uint8_t>> images;
  };

  static void Configure(CBaseControl& control, Place place,
                        std::vector<AttributeListEntry> attributes);
  std::optional<PointerState> ReadState() override;

  ImagePackage package_{};
  PointerState pointer_;
  std::deque<PointerState> unread_;
};
