// A machine whose graphical setup is worked by what it shows:
//
//   SetupMachine machine;
//   machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
//   machine.Press(Key::kF10).Click("Ok").AwaitReset();
//
// Texts are UTF-8 and have no colour escapes. A step that finds nothing to act on fails the test.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/machine.h"
#include "toolkit/core/geometry.h"

class SetupMachine : public Machine {
 public:
  // Powers on, presses Delete during POST and waits for the first page.
  SetupMachine& PowerOnIntoSetup();
  // The same for a machine that is on already.
  SetupMachine& EnterSetup();

  // Runs `body` inside the event loop, as a driver's callback would be run. It may open
  // a modal dialog: this returns once that is on the screen.
  SetupMachine& Call(std::function<void()> body);

  SetupMachine& Press(Key key, int times = 1);
  SetupMachine& Type(std::string_view text);
  SetupMachine& Wait(sim::Duration duration);

  // Both go to the last place where the page in front shows exactly this text.
  SetupMachine& Click(std::string_view text);
  SetupMachine& PointAt(std::string_view text);

  // The forms of the advanced mode. Open clicks a menu; anything else is done with the keys.

  // A menu, or the row with this prompt: a sub-form, a password or an action.
  SetupMachine& Open(std::string_view name);
  // Moves the focus to the row.
  SetupMachine& Select(std::string_view prompt);
  SetupMachine& Choose(std::string_view prompt, std::string_view option);
  // Types over the row's number or text, and presses Enter.
  SetupMachine& Enter(std::string_view prompt, std::string_view text);

  // What the row shows as its value; "On" or "Off" for a switch.
  std::string ValueOf(std::string_view prompt);
  // The prompts of the rows that are not hidden, whether or not they are scrolled into view.
  std::vector<std::string> Prompts();
  // The title of the form in the frame.
  std::string FormTitle();

  // Looking at the page in front and at what lies over it, such as a hint.

  // The name of its table; empty while the setup does not run.
  std::string ShownPage();
  // The texts on the screen, from the back to the front.
  std::vector<std::string> Texts();
  bool Shows(std::string_view text);
  std::optional<PixelRect> PlaceOf(std::string_view text);
  // The prompt of the focused row, or else the focused control's own text.
  std::string Focused();
  // The prompts of the form's rows that show a highlight, the focus's or the pointer's.
  std::vector<std::string> HighlightedRows();
  // The prompt of the form's row at this point of the screen; empty where there is none.
  std::string RowAt(PixelPoint at);

 private:
  PixelPoint CentreOf(std::string_view text);
};
