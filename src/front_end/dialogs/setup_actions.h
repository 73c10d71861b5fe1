// The questions that lead to saving, discarding and leaving. Those that the board's forms can ask
// for are declared in post_boot/host.h.
#pragma once

#include "post_boot/host.h"

void ShowGeneralHelp();

// "Save & reset" without the list of changes, for a boot that unsaved settings stand in the way of.
void ConfirmSaveAndReset();

// "Exit Without Saving", which then discards the changes and shows the start page.
void ConfirmQuitToStartPage();

// The same question for leaving a part of the setup; Ok runs `on_ok`, and Cancel stays.
void ConfirmLeavingUnsaved(void (*on_ok)());

// Hands the engine what the easy-mode page holds back, writes the start page's order, and saves
// every setting. False, with the reason shown and nothing written, when a form forbids that.
bool SaveSetup();

// Ends the main loop. With gResetNeeded set, the machine is then reset.
void LeaveSetup();
