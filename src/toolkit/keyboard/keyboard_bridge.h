// Lets the platform's on-screen keyboard live inside the toolkit: it draws into a window of the
// scene, and sees the pointer only while that is over its keys.
#pragma once

#include "platform/protocols/on_screen_keyboard.h"

// Starts the keyboard and makes its window, where that has not been done yet. The calls below that
// return a status do this first, and fail as it does when the platform has no keyboard.
EFI_STATUS OpenOnScreenKeyboard();
// Hides and stops it, and takes back what it was lent.
void CloseOnScreenKeyboard();

void ShowOnScreenKeyboard();
bool IsOnScreenKeyboardShown();
// A keyboard that was toggled on stays when a field loses the focus.
EFI_STATUS ToggleOnScreenKeyboard();

// For a field that is about to be typed into. Hexadecimal input gets the text layout.
EFI_STATUS ShowOnScreenKeyboardForInput(OnScreenKeyboardMode mode);
// Hides a keyboard that was shown for a field.
void HideOnScreenKeyboard();
// Hides the keyboard however it was opened, as Esc does. False when it was not shown.
bool DismissOnScreenKeyboard();
// Passed on as it is; nothing happens while the keyboard is not open.
void SetOnScreenKeyboardMode(OnScreenKeyboardMode mode);

// To be called with every reading of the pointer. True when the reading is the keyboard's.
bool RoutePointerToOnScreenKeyboard(int x, int y);
bool IsOnScreenKeyboardWindowPressed();
