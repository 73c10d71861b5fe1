// The page on which the list of favourites is edited.
#pragma once

// Builds the page for the forms and the list as they are at the start of the setup pages.
void LoadFavourites();

void ShowFavouritesPage();
