/*
 * Turns draws from a seeded generator into input for the machine's keyboard and tablet. Act draws
 * a percentile, looks up the kind of action and passes it to the helpers, which print the input
 * before they hand it over, so the log ends with the input that led to a crash. They then run the
 * machine until the input is taken. All choices share one generator, so an added or reordered draw
 * changes the rest of a seed's run.
 */
#include "tests/random_use/random_user.h"

#include <cstdio>

namespace {

// Those that move about and choose are listed more than once.
constexpr Key kKeys[] = {
    Key::kEnter,  Key::kEnter,    Key::kEnter,
    Key::kEnter,  Key::kEnter,    Key::kDown,
    Key::kDown,   Key::kDown,     Key::kDown,
    Key::kDown,   Key::kUp,       Key::kUp,
    Key::kLeft,   Key::kRight,    Key::kRight,
    Key::kTab,    Key::kEscape,   Key::kEscape,
    Key::kHome,   Key::kEnd,      Key::kPageUp,
    Key::kSpace,  Key::kPageDown, Key::kTab.WithShift(),
    Key::kDelete, u'+',           Key::kBackspace,
    u'-',         u'7',           u'9',
    u'a',         u'0',           u'.',
    Key::kDown,   Key::kDown,     Key::kTab,
};
constexpr Key kFunctionKeys[] = {Key::kF1, Key::kF2, Key::kF3, Key::kF4,  Key::kF5,  Key::kF6,
                                 Key::kF7, Key::kF8, Key::kF9, Key::kF10, Key::kF11, Key::kF12};

enum Action { kKey, kFunctionKey, kMove, kClick, kOtherClick, kDrag, kWheel };

// The shares add up to 100, the limit of the draw in Act.
constexpr struct {
  Action action;
  int percent;
} kShares[] = {{kKey, 68},       {kFunctionKey, 4}, {kMove, 5}, {kClick, 15},
               {kOtherClick, 2}, {kDrag, 3},        {kWheel, 3}};

// Takes the shares off one by one until the rest is negative. For 75: 75 - 68 = 7, 7 - 4 = 3, 3 -
// 5 = -2, which is kMove.
Action ActionAt(int percentile) {
  for (const auto& [action, percent] : kShares) {
    if ((percentile -= percent) < 0) return action;
  }
  return kKey;
}

// Unlike the machine's own operations, these go on as soon as the input has been taken.
void AwaitPointer(SetupMachine& machine) {
  // Nothing looks at the outcome, so a pointer event that is not taken in this time is passed
  // over.
  constexpr sim::Duration kPointerPatience = 1s;
  machine.RunUntil([&] { return machine.tablet().idle(); }, kPointerPatience);
}

void Move(SetupMachine& machine, PixelPoint to) {
  std::printf("move %d %d\n", to.x, to.y);
  machine.tablet().MoveTo(to.x, to.y);
  AwaitPointer(machine);
}

void SetButton(SetupMachine& machine, Button button, bool down) {
  std::printf("button %d %s\n", static_cast<int>(button), down ? "down" : "up");
  machine.tablet().SetButton(button, down);
  AwaitPointer(machine);
}

void Click(SetupMachine& machine, PixelPoint at, Button button) {
  Move(machine, at);
  SetButton(machine, button, true);
  SetButton(machine, button, false);
}

void Press(SetupMachine& machine, Key key) {
  std::printf("key: scan code %d, character %d\n", key.data().Key.ScanCode,
              key.data().Key.UnicodeChar);
  machine.keyboard().Queue(key);
  machine.RunUntil([&] { return machine.keyboard().empty(); });
}

}  // namespace

void RandomUser::Act(SetupMachine& machine) {
  switch (ActionAt(Below(100))) {
    case kKey:
      return Press(machine, Pick(kKeys));
    case kFunctionKey:
      return Press(machine, Pick(kFunctionKeys));
    case kMove:
      return Move(machine, ChoosePlace(machine));
    case kClick:
      return Click(machine, ChoosePlace(machine), Button::kLeft);
    case kOtherClick: {
      // A statement of its own fixes the order of the draws: as arguments of one call, button and
      // place could be drawn in either order.
      const Button button = OneIn(2) ? Button::kRight : Button::kMiddle;
      return Click(machine, ChoosePlace(machine), button);
    }
    case kDrag:
      Move(machine, ChoosePlace(machine));
      SetButton(machine, Button::kLeft, true);
      Move(machine, ChoosePlace(machine));
      // A key may close the page under the held button.
      if (OneIn(4)) Press(machine, Pick(kKeys));
      Move(machine, ChoosePlace(machine));
      // The release ends the drag, so no button stays down for the next action.
      return SetButton(machine, Button::kLeft, false);
    case kWheel: {
      const int notches = OneIn(2) ? 1 : -1;
      std::printf("wheel %d\n", notches);
      machine.tablet().TurnWheel(notches);
      return AwaitPointer(machine);
    }
  }
}

void RandomUser::Pause(SetupMachine& machine) {
  machine.Wait(OneIn(200) ? 1s : OneIn(10) ? 100ms : 4ms);
}

PixelPoint RandomUser::ChoosePlace(SetupMachine& machine) {
  const std::vector<std::string> texts = machine.Texts();
  // The empty list is ruled out first, because Pick takes a remainder by the number of choices.
  if (texts.empty() || OneIn(3)) {
    // Braces evaluate from left to right, so x is drawn before y with any compiler.
    return {Below(machine.display().width()), Below(machine.display().height())};
  }
  const PixelRect place = *machine.PlaceOf(Pick(texts));
  return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}
