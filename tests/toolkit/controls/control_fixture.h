#pragma once

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/text/text_label.h"

using testing::ElementsAre;
using testing::IsEmpty;

// A scene for controls that have a value and report to an owner, worked in their own coordinates.
class ControlTest : public ToolkitTest {
 protected:
  static constexpr int kOrigin = 100;
  static constexpr PixelPoint kElsewhere{900, 700};

  // Adds the pictures 1 to 8.
  ControlTest();

  // Focusable and at (kOrigin, kOrigin) unless the attributes say otherwise. Its events are noted.
  template <typename Control>
  Control* Add(std::vector<AttributeListEntry> attributes, CWidget* parent = Page()) {
    attributes.insert(attributes.begin(), {AttributeId::kFocusable, true});
    auto* control = ToolkitTest::Add<Control>(parent, {kOrigin, kOrigin}, std::move(attributes));
    NoteEventsOf(control);
    return control;
  }
  // Gives the control a value, as the page model does.
  static void Bind(CBaseControl* control, ValueRecord record, ValueType kind, ValueData data);

  void AddPicture(uint16_t id) { AddImage(id, ColorOfPicture(id), 10, 10); }
  static Argb ColorOfPicture(uint16_t id) { return 0xFF800000 | id; }

  static PixelPoint In(const CControl* control, int x, int y);
  Argb PixelIn(const CControl* control, int x, int y);

  // Both forget all the events so far. A value is the first 16 bits of a parameter, or -1.
  std::vector<OwnerEvent> TakeEvents();
  std::vector<int> TakeValues(OwnerEvent wanted);

 private:
  void NoteEventsOf(CBaseControl* control);

  std::vector<int> values_;  // One for each of `events`.
};
