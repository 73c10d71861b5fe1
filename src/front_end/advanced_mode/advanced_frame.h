// The advanced mode: the frame around the engine's forms.
#pragma once

#include <string>

#include "front_end/page_model/node.h"

// Exists from the start of the setup pages until the setup is left.
extern NodePtr gAdvancedFrame;

// The entry of the open menu. Given to ShowPage, it opens that menu's form again. Only to be
// compared.
extern PageModelItem* gAdvancedFocusItem;

// Builds the frame with its menu bar, its hardware monitor and the forms of the board's menus.
void BuildAdvancedFrame();
void FreeAdvancedFrame();

// Makes the frame the current page and shows it, with the form and the row where it was left.
void ShowAdvancedFrame();

// Shows the page that the boot flow chose, else the start form, else the first menu.
void ShowStartForm();

// The line under the form.
void ShowHelpLine(std::u16string text);

// The handlers of the bottom bar's buttons.
void OnLastModifiedButton();
void OnEasyModeButton();

// The top strip's Hot Keys button: the general help, which lists the hot keys.
void OnHotKeysButton();

// Leaves the form for its parent or, from a top-level one, asks whether to go to the start page.
void ExitCurrentForm();
