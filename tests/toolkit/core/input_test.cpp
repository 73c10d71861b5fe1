/*
 * Sends pointer and key input to two probes on a page and compares the events and key actions they
 * log, the focus, the hover and the colour of the cursor on the screen. Most tests use the
 * fixture's helpers for input, while one calls the pointer dispatcher itself. The last suite
 * removes a page from inside a handler of its own child, chosen by the test parameter, and then
 * sends more input to show that nothing still refers to the page.
 */
#include "board/console/keyboard.h"
#include "tests/toolkit/probe.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/keyboard_reader.h"
#include "toolkit/input/mouse_cursor.h"
#include "toolkit/input/pointer_dispatcher.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/timing/timer_service.h"

namespace {

using testing::ElementsAre;

class Input : public ToolkitTest {
 protected:
  // The numbers are x, y, width and height: first covers y 100 to 150 and second y 200 to 250,
  // with the same x range, so a point such as (110, 210) is in second.
  Probe* first = Add<Probe>(Page(), {100, 100, 100, 50});
  Probe* second = Add<Probe>(Page(), {100, 200, 100, 50});
};

TEST_F(Input, AClickMovesTheFocusButAMoveCancelsIt) {
  Focus(first);
  Click(second);
  EXPECT_THAT(first->log, ElementsAre("focus in", "elsewhere", "focus out"));
  // The focus moves between the release and the click, so a click handler already finds its
  // control focused.
  EXPECT_THAT(second->log, ElementsAre("down", "up", "focus in", "click"));

  second->log.clear();
  PressButton();
  // The pointer was at the centre (150, 225). One pixel of movement with the button held is enough
  // to turn the click into a drag.
  MoveTo({151, 225});
  ReleaseButton();
  EXPECT_THAT(second->log, ElementsAre("down", "drag", "up"));
}

TEST_F(Input, AnotherButtonEndsALeftPress) {
  SendPointer({.x = 110, .y = 110, .left = true});
  // This report drops the left button and brings in another. The new button is logged first, then
  // the left press ends and still counts as a click.
  SendPointer({.x = 110, .y = 110, .third = true});
  EXPECT_THAT(first->log, ElementsAre("down", "middle", "up", "click"));

  SendPointer({.x = 110, .y = 210, .right = true});
  SendPointer({.x = 110, .y = 210});
  EXPECT_THAT(second->log, ElementsAre("drag"));
}

TEST_F(Input, CancellingTheCaptureEndsADragWithoutAClick) {
  first->SetDragToMove(true);
  MoveTo({110, 110});
  PressButton();
  // The cancel and the later release together give one "up", and the move to 400 finds no drag to
  // carry on, so x stays 100.
  GetEventLoop().CancelPointerCapture();
  MoveTo({400, 400});
  ReleaseButton();
  EXPECT_THAT(first->log, ElementsAre("down", "up"));
  EXPECT_EQ(first->GetWidget()->GetX(), 100);
}

TEST_F(Input, TheCursorBecomesAHandOverAControlThatReports) {
  AddImage(static_cast<uint16_t>(CursorShape::kArrow), 0xff000011);
  AddImage(static_cast<uint16_t>(CursorShape::kHand), 0xff000022);
  Listen(first);
  MoveTo({110, 110});
  // The cursor picture extends right and down from the pointer, so a point five pixels further on
  // shows the picture's colour and tells the two shapes apart.
  EXPECT_EQ(Pixel(115, 115), 0xff000022);
  MoveTo({110, 210});
  EXPECT_EQ(Pixel(115, 215), 0xff000011);

  MoveTo({110, 110});
  Page()->RemoveChild(first->GetWidget());
  MoveTo({111, 110});
  EXPECT_EQ(Pixel(115, 115), 0xff000011);

  // A page that takes the place of another under a pointer that stands still.
  first = Add<Probe>(Page(), {100, 100, 50, 50});
  Listen(first);
  MoveTo({110, 110});
  Page()->RemoveChild(first->GetWidget());
  GetEventLoop().RefreshPointerHover();
  EXPECT_EQ(Pixel(115, 115), 0xff000011);
}

// As rows do when a list scrolls under it: only the hover follows, and not while a button is held.
TEST_F(Input, AStillPointerHoversWhatMovesUnderIt) {
  Focus(second);
  MoveTo({110, 110});
  second->log.clear();
  // The probes change places without any pointer input, so settling alone has to bring the hover
  // up to date, and it must log nothing.
  first->GetWidget()->SetY(200);
  second->GetWidget()->SetY(100);
  Settle();
  EXPECT_FALSE(first->IsHovered());
  EXPECT_TRUE(second->IsHovered());
  EXPECT_THAT(first->log, ElementsAre());
  EXPECT_THAT(second->log, ElementsAre());

  PressButton();
  // The pressed probe moves away and the other takes its place, but the held button keeps the
  // hover from passing to it.
  second->GetWidget()->SetY(200);
  first->GetWidget()->SetY(100);
  Settle();
  EXPECT_FALSE(first->IsHovered());
  EXPECT_THAT(second->log, ElementsAre("down"));
}

TEST_F(Input, TheDispatcherTakesFurtherButtonsAndCanRouteKeys) {
  CPointerDispatcher& dispatcher = GetPointerDispatcher();
  // This button captures the pointer for first: the move ends over second, and the "drag" still
  // goes to first.
  dispatcher.OnAuxButton(CenterOf(first));
  MoveTo(CenterOf(second));
  EXPECT_THAT(first->log, ElementsAre("drag"));

  // As a key listener the dispatcher passes keys on to the widget last given to its SetFocus.
  GetEventLoop().AddKeyListener(&dispatcher);
  dispatcher.SetFocus(second->GetWidget());
  Press(Key::kEnter);
  EXPECT_THAT(second->keys, ElementsAre(KeyAction::kEnter));
}

TEST_F(Input, KeysGoToTheFocusThenItsAncestorsElseToTheDefaultWidget) {
  GetWindowManager().SetDefaultKeyWidget(second->GetWidget());
  Press(Key::kEnter);
  EXPECT_THAT(second->keys, ElementsAre(KeyAction::kEnter));

  Probe* inner = Add<Probe>(first->GetWidget(), {0, 0, 10, 10});
  Focus(inner);
  // A wheel step arrives as the key action kDown. It stays with inner, whereas the Escape after it
  // is also seen by the parent, first.
  SendPointer({.wheel_down = true});
  Press(Key::kEscape);
  EXPECT_THAT(inner->keys, ElementsAre(KeyAction::kDown, KeyAction::kEscape));
  EXPECT_THAT(first->keys, ElementsAre(KeyAction::kEscape));

  // With this set, a key pressed while first has the focus turns up at second.
  first->GetWidget()->SetKeysToNeighbour(true);
  Focus(first);
  Press(Key::kUp);
  EXPECT_EQ(second->keys.back(), KeyAction::kUp);
}

TEST_F(Input, OfKeysTypedAheadOnlyTheFirstCounts) {
  board::InstallKeyCodeProtocol();
  KeyboardReader reader;
  // Both keys are waiting before the first Read, so that call has to discard 'b' as well;
  // otherwise the second Read would return it.
  firmware.keyboard().Queue(u'a');
  firmware.keyboard().Queue(u'b');
  EXPECT_EQ(reader.Read().value().Key.UnicodeChar, u'a');
  EXPECT_FALSE(reader.Read());
}

TEST_F(Input, TheFocusOrderSkipsDisabledEntriesAndCanBeEdited) {
  CEventLoop& loop = GetEventLoop();
  CWidget* a = first->GetWidget();
  CWidget* b = second->GetWidget();
  CWidget* c = CreateControl<Probe>(Page())->GetWidget();
  // c is created last but inserted ahead of b. As a is disabled and refuses the focus, EnsureFocus
  // settles on c, which has no enabled entry before it.
  loop.FocusListInsertRun(a, std::array{c});
  loop.SetFocusable(a, false);
  loop.SetFocus(a);
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kFocused), nullptr);
  loop.EnsureFocus();
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kFocused), c);
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kPreviousEnabled), nullptr);

  loop.FocusListMoveRun(std::array{b, c});
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kPreviousEnabled), b);
  // Taking out the focused entry leaves no focus at all; it does not pass to b, although b is
  // still in the list.
  loop.FocusListRemoveRun(b, std::array{c});
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kFocused), nullptr);
  EXPECT_EQ(loop.FocusListQuery(FocusQuery::kLast), b);
}

TEST_F(Input, DragsAndResizesWithinTheLimits) {
  first->SetDragToMove(true);
  first->DragTracker().SetRange(Axis::kVertical, {.minimum = -1, .maximum = 120});
  // The drag is 200 to the right and 290 down. x goes from 100 to 300, while y would reach 390 and
  // is held at 120.
  Drag({110, 110}, {310, 400});
  EXPECT_EQ(first->GetWidget()->GetPosition(), (PixelPoint{300, 120}));

  second->SetDragToResize(true);
  second->DragResizer().SetAxes(DragAxes::kX);
  // Only the width follows: the right edge goes from 200 to 250, and the 90 pixels downwards are
  // ignored.
  Drag({110, 210}, {160, 300});
  EXPECT_EQ(second->GetWidget()->GetBounds(), (PixelRect{100, 200, 250, 250}));
}

TEST_F(Input, AFlickGlidesOnAndSnaps) {
  first->SetFlickScrolling(true);
  first->FlickScroller().Tracker().SetAxes(DragAxes::kX);
  // The glide would end at 142 + 175 = 317, and the nearest multiple of 50 is 300. y stays 100,
  // although the pointer sinks by a pixel a step, because only the x axis is tracked.
  first->FlickScroller().SetSnapStep({50, 0});
  MoveTo({110, 110});
  PressButton();
  for (int step = 1; step <= 6; ++step) MoveTo({110 + 7 * step, 110 + step});
  ReleaseButton();
  Settle(2s);
  // 700 pixels a second come to rest 175 pixels after x = 142.
  EXPECT_EQ(first->GetWidget()->GetPosition(), (PixelPoint{300, 100}));
}

TEST_F(Input, OneModalExitEndsEveryNestedLoopAndTheHostWaitsMeanwhile) {
  int depth = 0;
  bool served = false;
  first->hook = [&](const std::string& what) {
    if (what != "key") return;
    ++depth;
    // The hook stays in here until the exit is requested, so the second Enter is handled inside
    // the first one's loop and depth reaches 2.
    GetEventLoop().RunModal();
    --depth;
  };
  Focus(first);
  Press(Key::kEnter, 2);
  // The host's work is set while both loops are open and must wait until they have ended.
  gFakeHost.pending_work = [&] { served = true; };
  Settle();
  EXPECT_EQ(depth, 2);
  EXPECT_FALSE(served);
  GetEventLoop().RequestModalExit();
  Settle();
  EXPECT_EQ(depth, 0);
  EXPECT_TRUE(served);
}

TEST_F(Input, ASecondSceneStartsAfresh) {
  Focus(first);
  MoveTo(CenterOf(first));
  CreateRootControl(1024, 768);
  Probe* fresh =
      Add<Probe>(Page(), {100, 100, 100, 50}, {{AttributeId::kBackgroundColor, kOpaqueWhite}});
  // The focus and the pointer were on a probe of the old scene with the same rectangle; neither
  // the key nor the click may still go there.
  Press(Key::kEnter);
  Click(fresh);
  EXPECT_THAT(fresh->log, ElementsAre("down", "up", "click"));
  EXPECT_EQ(Pixel(110, 110), kOpaqueWhite);
}

// The sanitizers are the judges here.
class PageDestroyedOn : public ToolkitTest, public testing::WithParamInterface<const char*> {};

TEST_P(PageDestroyedOn, AndNothingRefersToItAfterwards) {
  Probe* outsider = Add<Probe>(Page(), {500, 0, 50, 50});
  auto* page =
      Add<CPageContainer>(Page(), {0, 0, 300, 300},
                          {{AttributeId::kTickPeriod, 1}, {AttributeId::kTrailMarking, true}});
  Probe* victim = Add<Probe>(page->GetWidget(), {10, 10, 100, 100});
  victim->SetDragToMove(true);
  GetWindowManager().SetDefaultKeyWidget(page->GetWidget());
  GetTimerService().AddWidgetTimer(victim->GetWidget(), 10);
  const WeakWidget alive = page->GetWidget();
  // The page owns the victim, so this destroys the probe while its own handler is running, and
  // whoever called the handler returns to find both gone.
  victim->hook = [&](const std::string& what) {
    if (what == GetParam()) Page()->RemoveChild(alive.get());
  };
  // The listener may be notified earlier in the sequence; until this is set it does nothing, so
  // that in the "listener" case the page lives until BringToFront.
  bool armed = false;
  victim->GetWidget()->AddListener(WIDGET_NOTIFY_FRONT, [&] {
    if (armed) victim->hook("listener");
  });

  Focus(outsider);
  // From here each parameter gets its occasion: this click gives "down", "up", "focus in" and
  // "click", then come the key and the drag, the click on the outsider gives "elsewhere" and
  // "focus out", and the waiting lets the timer run.
  Click({50, 50});
  Press(Key::kEscape);
  Drag({50, 50}, {60, 60});
  Click(outsider);
  if (alive) page->SlideIn();
  Settle(1s);
  armed = true;
  if (alive) victim->GetWidget()->BringToFront();
  Settle(1s);

  EXPECT_FALSE(alive);
  // A page that vanishes while it slides in must not leave the transition marked as running.
  EXPECT_TRUE(gTransitionIdle);
  // The victim came after the outsider in the focus list, so its entry must be gone for the
  // outsider to be last.
  EXPECT_EQ(GetEventLoop().FocusListQuery(FocusQuery::kLast), outsider->GetWidget());
  Click(outsider);
  EXPECT_EQ(outsider->log.back(), "click");
}

INSTANTIATE_TEST_SUITE_P(Handlers, PageDestroyedOn,
                         testing::Values("down", "up", "focus in", "click", "key", "drag",
                                         "elsewhere", "focus out", "timer", "listener"));

}  // namespace
