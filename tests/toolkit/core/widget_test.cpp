#include "tests/toolkit/probe.h"
#include "tests/toolkit/toolkit_fixture.h"

namespace {

using Widget = ToolkitTest;

TEST_F(Widget, AlignsInItsParentAndFollowsItsSize) {
  CWidget* parent = AddPatch(Page(), {100, 100, 200, 100}, kNoColor);
  CWidget* child = AddPatch(parent, {0, 0, 50, 20}, kNoColor);
  child->SetHMargin(5);
  child->SetHAlign(Alignment::kEnd);
  child->SetVAlign(Alignment::kCenter);
  parent->SetWidth(300);
  EXPECT_EQ(child->GetBounds(), PixelRect::FromSize(345, 140, 50, 20));
}

TEST_F(Widget, SizesItselfToItsVisibleChildren) {
  CWidget* parent = Page()->CreateChild();
  parent->SetAutoSize(true);
  parent->SetAutoSizeLeftInset(3);
  parent->SetAutoSizeRightInset(4);
  AddPatch(parent, {0, 0, 500, 500}, kNoColor)->SetVisible(false);
  AddPatch(parent, {10, 20, 30, 40}, kNoColor);
  EXPECT_EQ(parent->GetBounds(), (PixelRect{0, 0, 47, 60}));
}

TEST_F(Widget, CountsFromItsParentsChildAnchor) {
  CWidget* anchor = AddPatch(Page(), {300, 200, 10, 10}, kNoColor);
  Page()->SetChildAnchor(anchor);
  EXPECT_EQ(AddPatch(Page(), {5, 5, 1, 1}, kNoColor)->GetAbsX(), 305);
}

TEST_F(Widget, MovesIntoItsClipAncestorWhenResized) {
  CWidget* view = AddPatch(Page(), {100, 100, 100, 100}, kNoColor);
  view->SetClipChildren(true);
  CWidget* child = AddPatch(view, {80, -10, 10, 10}, kNoColor);
  child->SetScrollIntoViewOnResize(true);
  child->SetWidth(50);
  EXPECT_EQ(child->GetPosition(), (PixelPoint{50, 0}));
  child->SetWidth(150);
  EXPECT_EQ(child->GetX(), 0);
}

TEST_F(Widget, HitTestsFromTheFrontThroughPointerTargets) {
  CWidget* control = Add<Probe>(Page(), {0, 0, 100, 100})->GetWidget();
  CWidget* decoration = AddPatch(control, {50, 50, 100, 100}, kNoColor);
  EXPECT_EQ(Page()->ChildAtPoint(60, 60, false), decoration);
  EXPECT_EQ(Page()->ChildAtPoint(60, 60, true), control);
  decoration->SetPointerTarget(true);
  EXPECT_EQ(Page()->ChildAtPoint(120, 120, true), decoration);
  control->SetClipChildren(true);
  EXPECT_EQ(Page()->ChildAtPoint(120, 120, true), Page());
}

TEST_F(Widget, AControlPaintsTheBoxAndPictureThatItsAttributesAskFor) {
  AddImage(9, 0xff00ff00);
  Probe* control = Add<Probe>(Page(), {0, 0, 100, 50},
                              {{AttributeId::kBoxFill, true},
                               {AttributeId::kFillColor, 0xff110000},
                               {AttributeId::kFillColorFocused, 0xff220000},
                               {AttributeId::kFillColorDisabled, kNoColor},
                               {AttributeId::kPictureId, 9}});
  control->GetWidget()->SetImageAsBackground(true);
  control->UpdateVisualState();
  EXPECT_EQ(CountPixels({0, 0, 100, 50}, 0xff110000), 94 * 44);
  EXPECT_EQ(Pixel(1, 1), 0xff00ff00);
  Focus(control);
  control->UpdateVisualState();
  control->SetState(ControlState::kDisabled);
  control->UpdateVisualState();
  EXPECT_EQ(Pixel(50, 25), 0xff220000);
}

}  // namespace
