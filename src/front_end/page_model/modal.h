// Dialogs that their caller waits for. They nest: each run ends by itself.
#pragma once

// True while the innermost modal run is a dialog's. The hot keys, but for F12, are then off.
extern bool gDialogOpen;

// Serves the shown page until EndModalRun. Afterwards the caller shows whatever comes next.
void RunModalDialog();

// The same for a page that keeps the hot keys, and on which dialogs close as on a main page.
void RunModalPage();

// Ends the innermost run after the current turn. Does nothing without one.
void EndModalRun();

// What Esc and Cancel do in most dialogs: end the run of a modal one, else ReturnToCurrentPage.
void CloseDialog();

// Brings the screen up to date without reading any input.
void PaintScreen();
