/*
 * Checks what the button-like controls report to their owner and which picture or colour they show
 * in each state. Bind supplies a value, pointer and key input drives the control, and TakeEvents
 * or TakeValues hands over what the owner was told since the previous call. Looks are read from a
 * pixel near an edge or on an icon. A pointer left over a control changes its look, so tests move
 * it to kElsewhere before they read the look without it.
 */
#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/controls/image_button.h"
#include "toolkit/controls/layered_image_button.h"
#include "toolkit/controls/slide_switch.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/value_label.h"

namespace {

using enum AttributeId;
using enum OwnerEvent;
using Buttons = ControlTest;

TEST_F(Buttons, ATextButtonReportsFocusPointerAndActivationInOrder) {
  auto* button = Add<CTextButton>({{kWidth, 100}, {kHeight, 30}, {kNotify, true}});
  Focus(button);
  Click(In(button, 10, 10));
  MoveTo(kElsewhere);
  GetEventLoop().DropFocus(button->GetWidget());
  EXPECT_THAT(TakeEvents(), ElementsAre(kButtonFocusIn, kButtonPointerEnter, kButtonNotice,
                                        kActivated, kButtonNotice, kButtonNotice, kButtonFocusOut));

  // The record was emptied by the check above, so the next one covers the click on the disabled
  // button alone.
  button->SetState(ControlState::kDisabled);
  Click(In(button, 10, 10));
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

// Focusing gives the single kActivated; the click that follows must add none.
TEST_F(Buttons, AMenuButtonActivatesOnFocusInsteadOfOnClick) {
  auto* button = Add<CTextButton>({{kWidth, 100}, {kHeight, 30}, {kFocusActivates, true}});
  Focus(button);
  Click(In(button, 10, 10));
  EXPECT_THAT(TakeEvents(), ElementsAre(kActivated));
}

TEST_F(Buttons, ATextButtonShowsEachLookByPictureOrElseByColour) {
  auto* button = Add<CTextButton>({{kWidth, 100},
                                   {kHeight, 30},
                                   {kPictureIdHover, 2},
                                   {kBackgroundColorFocused, 0xFF0000FF},
                                   {kBackgroundColorDisabled, 0xFF00FF00}});
  MoveTo(In(button, 50, 20));
  EXPECT_EQ(PixelIn(button, 2, 2), ColorOfPicture(2));
  MoveTo(kElsewhere);
  Focus(button);
  EXPECT_EQ(PixelIn(button, 2, 2), 0xFF0000FF);
  // A dimmed button takes the disabled colour although its state has not been set to kDisabled,
  // and it does so even with the focus.
  button->SetDimmed(true);
  button->UpdateVisualState();
  EXPECT_EQ(PixelIn(button, 2, 2), 0xFF00FF00);

  button->SetDimmed(false);
  // The focus has to go first, or its opaque colour would hide the marked look. That look is the
  // focused colour 0xFF0000FF with its alpha lowered to 0x14.
  GetEventLoop().DropFocus(button->GetWidget());
  button->GetWidget()->SetMarked(true);
  button->RefreshMarkedFlag();
  EXPECT_EQ(button->GetWidget()->GetBackgroundColor(), 0x140000FFu);
}

// The width is the text plus the icon's 24 and 9 for spacing, whichever side the icon is on. On
// the left, the icon and 5 of the spacing come before the text, which puts it at 29; on the right,
// the text starts at 2.
TEST_F(Buttons, ATextButtonFitsAroundItsIconAndText) {
  for (const IconLayout layout : {IconLayout::kLeft, IconLayout::kRight}) {
    auto* button = Add<CTextButton>({{kHeight, 30},
                                     {kIconId, 5},
                                     {kIconSize, 24},
                                     {kIconLayout, layout},
                                     {kTextPanelAutoSize, true}});
    Bind(button, {}, ValueType::kText, MakeTextValue(u"Search"));
    const int text = button->GetLabel()->GetWidget()->GetWidth();
    const bool left = layout == IconLayout::kLeft;
    EXPECT_EQ(button->GetWidget()->GetWidth(), text + 33);
    EXPECT_EQ(button->GetContentWidget()->GetX(), left ? 29 : 2);
    EXPECT_EQ(PixelIn(button, left ? 2 : text + 28, 15), ColorOfPicture(5));
  }
}

TEST_F(Buttons, AnImageButtonTellsItsTwoActionsApart) {
  auto* button =
      Add<CImageButton>({{kWidth, 200}, {kHeight, 30}, {kBadgeId, 7}, {kBadgeIdHover, 8}});
  Bind(button, {}, ValueType::kText, MakeTextValue(u"Item"));
  Focus(button);
  // These two clicks lie on either side of the border between the actions, 22 pixels from the
  // right edge, and give 0 and 3.
  Click(In(button, 177, 10));
  Click(In(button, 178, 10));
  for (const int x : {177, 178}) SendPointer({.x = kOrigin + x, .y = kOrigin + 10, .third = true});
  // Of the seven inputs in this test that could activate the button, four do, so some keys or
  // third-button clicks must go unreported.
  for (const Key key : {Key::kEnter, Key::kDelete, Key::kF4}) Press(key);
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(0, 3, 0, 3));

  // The badge shows its hover picture when the pointer is on the badge itself, not merely on the
  // button.
  MoveTo(In(button, 100, 20));
  EXPECT_EQ(PixelIn(button, 186, 11), ColorOfPicture(7));
  MoveTo(In(button, 192, 20));
  EXPECT_EQ(PixelIn(button, 186, 11), ColorOfPicture(8));
}

TEST_F(Buttons, ASwitchAsksForTheOtherHalfAndMovesOnlyWhenTold) {
  auto* toggle = Add<CSlideSwitch>({{kWidth, 188},
                                    {kHeight, 25},
                                    {kSwitchOnId, 1},
                                    {kSwitchOffId, 2},
                                    {kSwitchOnIdHover, 3},
                                    {kSwitchOffIdHover, 4}});
  // The middle of 188 is 94, so the clicks fall well to one side, on the middle and just beside
  // it. One of the three asks for a change.
  for (const int x : {150, 94, 93}) Click(In(toggle, x, 10));
  // The switch still shows its off picture, here the hover one, because a request does not move
  // it. Binding the value 1 below does.
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(4));
  MoveTo(kElsewhere);
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(2));

  Focus(toggle);
  Bind(toggle, {}, ValueType::kBoolean, {1});
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(1));
  for (const int x : {93, 94, 95}) Click(In(toggle, x, 10));
  Press(Key::kEnter);
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(1, 0, 0));
}

// After the click, the pictures passed as kPictureIdHoverFocused and kPictureIdHover are the looks
// of the switched-on button with and without the pointer over it.
TEST_F(Buttons, ALayeredButtonShowsWhatItsOwnerMadeOfAClick) {
  auto* toggle = Add<CLayeredImageButton>({{kWidth, 20},
                                           {kHeight, 20},
                                           {kPictureId, 1},
                                           {kPictureIdFocused, 2},
                                           {kPictureIdHover, 3},
                                           {kPictureIdHoverFocused, 4}});
  // Flips on whatever event arrives, so a second event for the same click would put the button
  // back to off and fail the checks.
  toggle->SetCallback([&](void*, OwnerEvent, void*) { toggle->SetOn(!toggle->IsOn()); });
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(1));
  Click(In(toggle, 10, 10));
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(4));
  MoveTo(kElsewhere);
  EXPECT_EQ(PixelIn(toggle, 2, 2), ColorOfPicture(3));
}

TEST_F(Buttons, AClickableLabelAnswersAClickAndEnter) {
  auto* label = Add<CClickableValueLabel>({{kWidth, 200}});
  Bind(label, {}, ValueType::kUint8, {42});
  Focus(label);
  Click(In(label, 10, 10));
  Press(Key::kEnter);
  EXPECT_THAT(TakeEvents(), ElementsAre(kActivated, kActivated));
  // An unused key gives false, which leaves Tab free to move the focus.
  EXPECT_FALSE(label->OnKey(KeyAction::kTab));
}

}  // namespace
