// The page on which the list of favourites is edited: the menus, the tree of the chosen menu's
// settings, and the list.
#pragma once

// Builds the page for the forms and the list as they are now, and shows it.
void ShowFavouritesPage();

// The handler of the advanced frame's button for it.
void OnMyFavoriteButton();

// The handlers of its buttons.
void LeaveFavouritesPage();
void ScrollTreePageUp();
void ScrollTreePageDown();
void ToggleExpandAll();
void OnRecoverDefaultButton();
void OnDeleteAllButton();
