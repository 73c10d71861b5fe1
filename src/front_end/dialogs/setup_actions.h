// The questions that lead to saving, discarding and leaving. Those that the board's forms can ask
// for are declared in post_boot/host.h.
#pragma once

#include <string>
#include <vector>

#include "post_boot/host.h"

void ShowGeneralHelp();

// "Save & reset" without the list of changes, for a boot that unsaved settings stand in the way of.
void ConfirmSaveAndReset();

// "Exit Without Saving", which then discards the changes and shows the start page.
void ConfirmQuitToStartPage();

// The same question for leaving a part of the setup; Ok runs `on_ok`, and Cancel stays.
void ConfirmLeavingUnsaved(void (*on_ok)());

// What a save has done.
struct SaveResult {
  // False when a form forbade the save: the reason is shown, and nothing was written.
  bool ran = false;
  // Whether every store took and kept its settings. Otherwise the user has been told, in a message
  // box, which settings were not saved and why, and the setup must go on.
  bool complete = false;
  // The lines of the change list whose settings are stored now.
  std::vector<std::u16string> stored;
};

// Hands the engine what the easy-mode page holds back, writes the start page's order, and saves
// every setting. Every way to save goes through here, or through SaveSettings().
SaveResult SaveSetup();

// Saves every setting, and tells the user of those that a store did not take or keep.
SaveResult SaveSettings();

// Ends the main loop. With gResetNeeded set, the machine is then reset.
void LeaveSetup();
