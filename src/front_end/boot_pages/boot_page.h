// The two pages that the start page leads to. Each is built when it is shown, as the current page.
#pragma once

// The stored boot order, which the user changes by dragging.
void ShowBootPagePanel();
// Asks, then writes the new order at once and goes back to the start page.
void ConfirmBootOrderSave();

// The boot-menu items, to boot one of them.
void ShowBbsMenuPanel();
void LeaveBbsMenu();

// Whether one of them is the current page.
bool IsBootPageCurrent();
