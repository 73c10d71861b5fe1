/*
 * Each control type in the list is put on a page, and its own callback removes it from there: on
 * its first event in round 0, on its second in round 1, and so on. A round binds data, focuses the
 * control, sends keys and two clicks, then asks a weak reference whether the callback struck.
 */
#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/controls/animated_image.h"
#include "toolkit/controls/clock_display.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/date_picker.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/image_button.h"
#include "toolkit/controls/layered_image_button.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/slide_switch.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/value_label.h"

namespace {

using enum AttributeId;

template <typename Control>
class RemovedByItsOwner : public ControlTest {};

using Reporting =
    testing::Types<CStaticText, CClickableValueLabel, CTextButton, CImageButton,
                   CLayeredImageButton, CAnimatedImage, CSlideSwitch, CListBox, CComboBox, CEditBox,
                   CDatePicker, CClockDisplay, CTreeNodeContainer>;
TYPED_TEST_SUITE(RemovedByItsOwner, Reporting);

// Owners rebuild whole pages from inside an event. The sanitizers are the judge here.
TYPED_TEST(RemovedByItsOwner, SurvivesEachOfItsEvents) {
  // There is no fixed count: the loop ends at the first index that the same input no longer
  // reaches.
  for (int fatal_event = 0;; ++fatal_event) {
    auto* control = this->template Add<TypeParam>(
        {{kWidth, 200}, {kHeight, 30}, {kNotify, true}, {kCommitAtOnce, true}});
    if constexpr (std::is_same_v<TypeParam, CEditBox>) {
      this->Bind(control, NumberRange{0, 9, 1}, ValueType::kUint8, {1});
    } else {
      this->Bind(control, OptionList{{{u"a"}, {u"b"}}}, ValueType::kOptionText, MakeValue(0));
    }
    const WeakWidget widget = control->GetWidget();
    int events = 0;
    control->SetCallback([&](void*, OwnerEvent, void*) {
      if (events++ == fatal_event) this->Page()->RemoveChild(widget.get());
    });

    // The input runs on to its end even when the control goes early, since that is when a stale
    // pointer to it would be used.
    this->Focus(control);
    for (const Key key : {Key(u'1'), Key(u'+'), Key::kEnter, Key::kEnter, Key::kF4})
      this->Press(key);
    this->Click({ControlTest::kOrigin + 40, ControlTest::kOrigin + 10});
    this->Click(ControlTest::kElsewhere);
    if (!widget) continue;
    // Surviving round 0 would mean that the control raised no event, and the test would have shown
    // nothing.
    EXPECT_GT(fatal_event, 0);
    // The callback refers to locals of this round, so a control that lives on must let go of it
    // first.
    control->SetCallback(nullptr);
    return;
  }
}

}  // namespace
