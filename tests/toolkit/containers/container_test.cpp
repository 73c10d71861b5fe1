/*
 * Drives the toolkit's containers with keys, pointer moves, drags and simulated time, and checks
 * focus, scrolling, owner events and painted pixels. Probes stand in for real controls: Fill adds
 * them to a container and to the shared items vector, and After presses a key and gives back the
 * index that then has the focus. Because items keeps growing over several Fill calls, an index can
 * name a probe in a different container from its neighbour. Sizes are chosen so that the expected
 * positions follow from simple sums.
 */
#include "tests/toolkit/probe.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/horizontal_strip_container.h"
#include "toolkit/containers/pack_panel_container.h"
#include "toolkit/containers/scroll_stack_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/slide_panel_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/containers/wrap_panel_container.h"

namespace {

using testing::ElementsAre;
using Id = AttributeId;

constexpr Argb kRed = 0xffff0000;
constexpr Argb kBlue = 0xff0000ff;

class Container : public ToolkitTest {
 protected:
  // Appends to items without clearing it, so indexes run on from one container to the next in the
  // order of the calls.
  void Fill(CBaseControl* container, int count, int width, int height) {
    for (int i = 0; i < count; ++i) {
      items.push_back(Add<Probe>(container->GetContentWidget(), {0, 0, width, height}));
    }
    Settle();
  }
  // The index of the focused item once any scrolling is over; the item count when it is none.
  size_t After(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Press(key);
      Settle(120ms);
    }
    return std::find_if(items.begin(), items.end(), HasFocus) - items.begin();
  }

  std::vector<Probe*> items;
};

// Leaving the inner page forwards from item 1 gives 2. Leaving it upwards also gives 2, because
// the outer page wraps backwards to its last item, as kRowPassUp shows. A result equal to the
// start, as for kClosedRow, means that the focus stayed. The mode value 9 checks that an unlisted
// mode passes the focus on at the end.
TEST_F(Container, APageMovesTheFocusByItsMode) {
  // The page holds items 0 and 1. Item 2 follows it in the outer page, which wraps.
  const struct {
    NavMode mode;
    size_t from;
    Key key;
    size_t to;
  } cases[] = {
      {NavMode::kWrap, 1, Key::kDown, 0},        {NavMode::kPassAtEnds, 0, Key::kDown, 1},
      {NavMode::kPassAtEnds, 1, Key::kRight, 2}, {NavMode::kRowWithTab, 1, Key::kTab, 0},
      {NavMode::kRowWithTab, 0, Key::kDown, 0},  {static_cast<NavMode>(9), 1, Key::kRight, 2},
      {NavMode::kRowPassDown, 0, Key::kDown, 2}, {NavMode::kRowPassDown, 1, Key::kUp, 1},
      {NavMode::kRowPassUp, 1, Key::kUp, 2},     {NavMode::kRowPassVertical, 0, Key::kLeft, 1},
      {NavMode::kClosedRow, 1, Key::kRight, 1},  {NavMode::kTransparent, 0, Key::kDown, 1},
  };
  for (const auto& [mode, from, key, to] : cases) {
    auto* outer = Add<CPageContainer>(Page(), {0, 0, 100, 100});
    // The previous round's probes went with their outer page, so the indexes must start again at 0
    // for the table to hold.
    items.clear();
    Fill(Add<CPageContainer>(outer->GetWidget(), {0, 0, 50, 50}, {{Id::kNavMode, mode}}), 2, 9, 9);
    Fill(outer, 1, 9, 9);
    Focus(items[from]);
    EXPECT_EQ(After(key), to) << "mode " << static_cast<int>(mode);
    Page()->RemoveChild(outer->GetWidget());
  }
}

TEST_F(Container, NestedPagesShareTheEndKeyAndReportOtherKeys) {
  auto* outer = Add<CPageContainer>(Page(), {0, 0, 100, 100});
  auto* inner = Add<CPageContainer>(outer->GetWidget(), {0, 0, 50, 50});
  Fill(inner, 3, 9, 9);
  Focus(items[0]);
  EXPECT_TRUE(inner->OnKey(KeyAction::kEnd));
  EXPECT_TRUE(HasFocus(items[2]));

  Listen(outer);
  // The listener answers through the pointer: 1 claims the event, 0 declines it. Escape is claimed
  // here and so is recorded once, while Backspace goes on to the outer page and is recorded twice.
  Listen(inner, [](OwnerEvent event, void* handled) {
    *static_cast<uint8_t*>(handled) = event == OwnerEvent::kDismissed;
  });
  Press(Key::kEscape);
  Press(Key::kBackspace);
  EXPECT_THAT(events,
              ElementsAre(OwnerEvent::kDismissed, OwnerEvent::kBackspace, OwnerEvent::kBackspace));
}

// At 200 ms the page is still 175 pixels right of its place, seven eighths of its width of 200,
// and an alpha of 223 is about seven eighths of 255. The motion therefore starts slowly, and a
// linear one would fail these checks.
TEST_F(Container, APageSlidesInAndFadesOut) {
  auto* page = Add<CPageContainer>(Page(), {50, 0, 200, 100}, {{Id::kBackgroundColor, kRed}});
  CWidget* widget = page->GetWidget();
  page->SlideIn();
  Settle(200ms);
  EXPECT_NEAR(widget->GetX(), 225, 3);
  EXPECT_FALSE(gTransitionIdle);
  // Restarts the slide while x is near 225. The page must still come to rest at 50, so the passing
  // position must not be taken for its resting place.
  page->SlideIn();
  Settle(500ms);
  EXPECT_EQ(InkIn({0, 0, 500, 200}), (PixelRect{50, 0, 250, 100}));

  page->SetFadeOut(true);
  page->SlideIn();
  Settle(200ms);
  EXPECT_NEAR(widget->GetAlpha(), 223, 3);
  Settle(300ms);
  EXPECT_FALSE(widget->IsVisible());
  // The alpha is opaque again once the page is hidden, so a later show does not start out
  // transparent.
  EXPECT_EQ(widget->GetAlpha(), kOpaqueAlpha);
  EXPECT_TRUE(gTransitionIdle);
}

TEST_F(Container, PaintsNoStepOfASlideThatMovesNothing) {
  auto* page = Add<CPageContainer>(Page(), {50, 0, 200, 100}, {{Id::kBackgroundColor, kRed}});
  Settle();
  page->SlideIn();
  Settle(5ms);
  // Discards what the start of the slide painted, so that the check below sees the later steps
  // alone.
  firmware.display().TakeBlits();
  // The next steps move the page by less than a pixel.
  Settle(20ms);
  EXPECT_THAT(firmware.display().TakeBlits(), testing::IsEmpty());
}

TEST_F(Container, AKeyPutsSlidingAndFadingPagesAtRest) {
  auto* coming = Add<CPageContainer>(Page(), {50, 0, 200, 100}, {{Id::kBackgroundColor, kRed}});
  auto* going = Add<CPageContainer>(Page(), {50, 0, 200, 100}, {{Id::kBackgroundColor, kBlue}});
  Settle();
  going->SetFadeOut(true);
  going->SlideIn();
  coming->SlideIn();
  Settle(100ms);
  // Comes 100 ms into both transitions, so the checks below hold only if the key itself ends them,
  // without further time passing.
  Press(Key::kDown);
  EXPECT_EQ(coming->GetWidget()->GetX(), 50);
  EXPECT_FALSE(going->GetWidget()->IsVisible());
  EXPECT_TRUE(gTransitionIdle);
  EXPECT_EQ(InkIn({0, 0, 500, 200}), (PixelRect{50, 0, 250, 100}));
}

TEST_F(Container, AClickDuringASlideReachesTheComingPageOrNothing) {
  auto* going = Add<CPageContainer>(Page(), {0, 0, 200, 100});
  auto* coming = Add<CPageContainer>(Page(), {0, 0, 200, 100});
  auto* old_button = Add<Probe>(going->GetContentWidget(), {0, 0, 200, 100});
  auto* new_button = Add<Probe>(coming->GetContentWidget(), {0, 0, 200, 100});
  going->SetFadeOut(true);
  going->SlideIn();
  coming->SlideIn();
  Settle(200ms);
  // The fading page lies under this point and has a button there, yet it must not get the click.
  Click({20, 50});   // Where the coming page has not yet arrived.
  Click({190, 50});  // On the coming page.
  EXPECT_THAT(old_button->log, testing::IsEmpty());
  EXPECT_THAT(new_button->log, testing::Contains("click"));

  // Once it is over, the page that went takes the pointer again when it is shown.
  Settle(300ms);
  // Both pages cover the same area and the coming one was added later, so it has to be hidden
  // before a click can reach the old button.
  coming->GetWidget()->SetVisible(false);
  going->GetWidget()->SetVisible(true);
  Click({20, 50});
  EXPECT_THAT(old_button->log, testing::Contains("click"));
}

TEST_F(Container, ASlidePanelTicksOnceAPeriodAndWraps) {
  auto* panel = Add<CSlidePanelContainer>(Page(), {0, 0, 100, 100}, {{Id::kTickPeriod, 10}});
  // Sets the same period a second time. This must not start a second series of ticks, which would
  // add to the five expected below.
  panel->ApplyAttributes(std::array{AttributeListEntry(Id::kTickPeriod, 10)});
  Listen(panel);
  Settle(5050ms);
  EXPECT_EQ(events, std::vector(5, OwnerEvent::kTick));

  Fill(panel, 3, 9, 9);
  Focus(items[0]);
  EXPECT_EQ(After(Key::kUp), 2);
  EXPECT_EQ(After(Key::kTab), 0);
}

// Items 0 and 1 are the tabs and item 2 lies in the page body. With the focus in the body, tab 0
// stays marked as the way there. Right then moves from the body to tab 1, which gets an Enter
// because of kActivateOnFocus, and the mark leaves tab 0.
TEST_F(Container, ASetupPageDrivesItsTabRowAndReportsTheFocusedControl) {
  auto* page = Add<CTavoSetupPageContainer>(Page(), {0, 0, 500, 300});
  auto* tabs = Add<CHorizontalListContainer>(
      page->GetWidget(), {0, 0, 500, 30},
      {{Id::kNoWrap, true}, {Id::kActivateOnFocus, true}, {Id::kTrailMarking, true}});
  Fill(tabs, 2, 100, 30);
  Fill(Add<CPageContainer>(page->GetWidget(), {0, 50, 500, 200}), 1, 100, 30);
  void* reported = nullptr;
  // Keeps the user pointer of the latest event, so the test's own address identifies item 2 as the
  // control reported.
  Listen(page, [&](OwnerEvent, void* user) { reported = user; });
  items[2]->SetCallbackUser(this);

  Focus(items[0]);
  EXPECT_EQ(After(Key::kLeft), 0);
  Focus(items[2]);
  EXPECT_EQ(reported, this);
  EXPECT_TRUE(items[0]->IsMarked());
  EXPECT_EQ(After(Key::kRight), 1);
  EXPECT_THAT(items[1]->keys, ElementsAre(KeyAction::kEnter));
  EXPECT_FALSE(items[0]->IsMarked());
}

// Four items of 100 make 400 in a view of 250, so showing the last one puts the content at 250 -
// 400 = -150.
TEST_F(Container, AHorizontalListWrapsAndScrolls) {
  auto* row = Add<CHorizontalListContainer>(Page(), {0, 0, 250, 30});
  Fill(row, 4, 100, 30);
  Focus(items[0]);
  EXPECT_EQ(After(Key::kLeft), 3);
  EXPECT_EQ(row->GetContentWidget()->GetX(), -150);
  EXPECT_EQ(After(Key::kRight), 0);
  EXPECT_EQ(row->GetContentWidget()->GetX(), 0);
}

// Twenty-five rows of 40 make 1000 in a view of 250, which leaves a largest scroll of 750. The
// list member is initialised before the constructor's body runs, so Fill can use it there.
class VerticalList : public Container {
 protected:
  VerticalList() { Fill(list, 25, 150, 40); }
  int Scrolled() const { return -list->GetContentWidget()->GetY(); }

  CVerticalListContainer* list = Add<CVerticalListContainer>(Page(), {0, 0, 200, 250});
};

// Six steps down from item 0 end at 7 because the disabled item 6 is skipped. Item 7 ends at 320,
// and 320 - 250 = 70 is the least scroll that shows it whole.
TEST_F(VerticalList, KeepsTheFocusInView) {
  items[6]->SetState(ControlState::kDisabled);
  Focus(items[0]);
  EXPECT_EQ(After(Key::kUp), 0);
  EXPECT_EQ(After(Key::kDown, 6), 7);
  EXPECT_EQ(Scrolled(), 70);
  EXPECT_EQ(After(Key::kEnd), 24);
  EXPECT_EQ(Scrolled(), 750);
  EXPECT_EQ(After(Key::kHome), 0);
  EXPECT_EQ(Scrolled(), 0);

  Focus(items[20]);
  // No Settle follows, so the message must scroll at once. Item 20 ends at 840, which gives 840 -
  // 250 = 590.
  items[20]->GetWidget()->PostMessage(WidgetMessage::kRevealFocus);
  EXPECT_EQ(Scrolled(), 590);
}

// A page is 240, the six whole rows of 40 that fit into 250. Five more pages would pass 750 and
// are cut off there; going back, 750 - 240 = 510, and further pages stop at 0.
TEST_F(VerticalList, PagesWithoutPassingItsEnds) {
  Focus(items[0]);
  EXPECT_EQ(After(Key::kPageDown), 7);
  EXPECT_EQ(Scrolled(), 240);
  After(Key::kPageDown, 5);
  EXPECT_EQ(Scrolled(), 750);
  After(Key::kPageUp);
  EXPECT_EQ(Scrolled(), 510);
  After(Key::kPageUp, 5);
  EXPECT_EQ(Scrolled(), 0);
}

// The thumb is to the view as the view is to the content: 250 * 250 / 1000 = 62.5, seen as 63
// pixels. Scrolled by 100, its top is at 100 * 250 / 1000 = 25.
TEST_F(VerticalList, FollowsADragOfItsContentOrItsThumb) {
  EXPECT_EQ(InkIn({0, 0, 200, 250}), (PixelRect{190, 0, 193, 63}));
  // The drag also goes 40 to the side, which must leave x at 0.
  Drag({50, 200}, {90, 100});
  EXPECT_EQ(list->GetContentWidget()->GetPosition(), (PixelPoint{0, -100}));
  EXPECT_EQ(InkIn({0, 0, 200, 250}).top, 25);
  Drag({192, 30}, {192, 600});
  EXPECT_EQ(Scrolled(), 750);

  // One pixel too tall is still a limit.
  list->GetWidget()->SetHeight(999);
  Drag({50, 200}, {50, 100});
  EXPECT_EQ(Scrolled(), 1);
}

TEST_F(Container, AScrollStackReportsTheOrderAfterADrop) {
  auto* stack = Add<CScrollStackContainer>(Page(), {0, 0, 200, 400},
                                           {{Id::kStackDirection, StackDirection::kVertical}});
  Fill(stack, 12, 200, 30);
  stack->SetValueRecord(IdList{{10, 11, 12, 13}});
  std::vector<uint16_t> order;
  Listen(stack, [&](OwnerEvent, void* ids) {
    // Copies four ids during the callback, so the array passed by the stack must have at least
    // that many entries.
    order.assign(static_cast<uint16_t*>(ids), static_cast<uint16_t*>(ids) + 4);
  });

  Click(items[1]);
  EXPECT_THAT(order, ElementsAre(10, 11, 12, 13));
  // Item 0 is dragged 65 down and snaps to the third slot at y 60, behind ids 11 and 12.
  Drag({50, 15}, {90, 80});
  EXPECT_THAT(order, ElementsAre(11, 12, 10, 13));
  EXPECT_EQ(items[0]->GetWidget()->GetPosition(), (PixelPoint{0, 60}));
  EXPECT_EQ(GetEventLoop().FocusListQuery(FocusQuery::kFirst), items[1]->GetWidget());

  stack->GetContentWidget()->RemoveChild(items[2]->GetWidget());
  // Replaces the entry of the removed probe so that items does not keep a pointer to it.
  items[2] = items[11];
  // With id 12 gone, the row under y 75 is id 13, and it moves to the front. The fourth place
  // falls to an item without an id from the record, reported as 0.
  Drag({50, 75}, {50, 0});
  EXPECT_THAT(order, ElementsAre(13, 11, 10, 0));
}

// Three items of 100 with gaps of 5 make 310 in a view of 250. Item 2 comes to rest with its right
// edge at 245, one spacing short of the view's edge, and the next Right leaves the stack for item
// 3 in the page.
TEST_F(Container, AScrollStackScrollsToTheFocusAndLetsItOutAtTheEnd) {
  auto* page = Add<CPageContainer>(Page(), {0, 0, 500, 300});
  auto* stack = Add<CScrollStackContainer>(
      page->GetWidget(), {0, 0, 250, 30},
      {{Id::kStackDirection, StackDirection::kHorizontal}, {Id::kItemSpacing, 5}});
  Fill(stack, 3, 100, 30);
  Fill(page, 1, 9, 9);
  Focus(items[0]);
  EXPECT_EQ(After(Key::kRight, 2), 2);
  EXPECT_EQ(items[2]->GetWidget()->GetBounds().right, 245);
  EXPECT_EQ(After(Key::kRight), 3);
  stack->ResetScroll();
  EXPECT_EQ(items[0]->GetWidget()->GetAbsX(), 0);
}

// Two items of 100 fit into a width of 250, so three need two rows of 20. The checked pixels at x
// 240 lie right of the items, where the panel's own background shows.
TEST_F(Container, APackPanelGrowsAndHighlights) {
  auto* panel = Add<CPackPanelContainer>(Page(), {0, 0, 250, 0},
                                         {{Id::kAutoSizeHeight, true},
                                          {Id::kPackMode, PackMode::kArrows},
                                          {Id::kBackgroundColorFocused, kRed},
                                          {Id::kBackgroundColorHover, kBlue}});
  Fill(panel, 3, 100, 20);
  Listen(panel);
  EXPECT_EQ(panel->GetWidget()->GetHeight(), 40);
  MoveTo({10, 10});
  EXPECT_EQ(CountPixels({0, 0, 300, 100}, kBlue), 250 * 34);
  Focus(items[0]);
  MoveTo({500, 500});
  EXPECT_EQ(Pixel(240, 20), kRed);
  EXPECT_THAT(events, ElementsAre(OwnerEvent::kPanelFocus));
  EXPECT_EQ(After(Key::kLeft), 2);

  panel->GetContentWidget()->RemoveChild(items[1]->GetWidget());
  // Takes the focus off the panel, so its red background gives way to black. The two items left
  // fit into one row, which makes the height 20.
  GetEventLoop().ClearFocusLists();
  EXPECT_EQ(Pixel(240, 10), kOpaqueBlack);
  EXPECT_EQ(panel->GetWidget()->GetHeight(), 20);
}

TEST_F(Container, AWrapPanelsFocusOrderFollowsADrop) {
  auto* panel = Add<CWrapPanelContainer>(Page(), {0, 0, 400, 100});
  // Clicks the panel while it has no items, a case that must pass without harm to the steps after
  // it.
  Click(panel);
  Fill(panel, 3, 100, 30);
  // Moves item 0 by 110, which lands it in the second slot at x 100. Home and Right must then
  // follow the new order 1, 0, 2, not the order of creation.
  Drag({50, 15}, {160, 15});
  EXPECT_EQ(items[0]->GetWidget()->GetX(), 100);
  EXPECT_TRUE(panel->OnKey(KeyAction::kHome));
  EXPECT_TRUE(HasFocus(items[1]));
  EXPECT_TRUE(panel->OnKey(KeyAction::kRight));
  EXPECT_TRUE(HasFocus(items[0]));
}

TEST_F(Container, ADrawerOpensAtItsCornerAndClosesToTheLeft) {
  Probe* outsider = Add<Probe>(Page(), {0, 0, 9, 9});
  auto* drawer = Add<CHorizontalStripContainer>(Page(), {800, 100, 200, 300},
                                                {{Id::kStackDirection, StackDirection::kVertical}});
  Fill(drawer, 2, 100, 30);
  // Lies inside the drawer's rectangle but away from its upper right corner, so it must not open
  // the drawer.
  MoveTo({900, 300});
  EXPECT_FALSE(drawer->IsOpen());
  MoveTo({990, 110});
  Settle(800ms);
  EXPECT_EQ(items[1]->GetWidget()->GetBounds(), PixelRect::FromSize(800, 130, 100, 30));
  Focus(items[0]);
  EXPECT_EQ(After(Key::kDown), 1);

  MoveTo({900, 500});
  EXPECT_TRUE(drawer->IsOpen());
  // Goes back inside first, so that the next move leaves over the left edge, which closes the
  // drawer; leaving below it did not.
  MoveTo({900, 300});
  MoveTo({700, 300});
  Settle(800ms);
  EXPECT_FALSE(drawer->GetWidget()->IsVisible());
  EXPECT_TRUE(HasFocus(outsider));
}

// Ten rows of 30 in a view of 100 start at -200 after End. Six rows leave 180 and so -80, while
// two or three rows fit into the view and go back to 0.
TEST_F(Container, AListThatShrinksScrollsBackToWhatIsLeft) {
  auto* list = Add<CVerticalListContainer>(Page(), {0, 0, 100, 100});
  Fill(list, 10, 100, 30);
  Focus(items[0]);
  After(Key::kEnd);
  const CWidget* strip = list->GetContentWidget();
  const struct {
    size_t shown;
    int y;
  } steps[] = {{6, -80}, {2, 0}, {3, 0}};
  for (const auto& [shown, y] : steps) {
    for (size_t i = 0; i < items.size(); ++i) {
      items[i]->SetState(i < shown ? ControlState::kNormal : ControlState::kHidden);
    }
    Settle();
    EXPECT_EQ(strip->GetHeight(), shown * 30);
    EXPECT_EQ(strip->GetY(), y);
  }
}

}  // namespace
