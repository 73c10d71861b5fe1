// The user's list of settings, as the MyFavorite form shows it.
#pragma once

#include <vector>

#include "platform/variables/front_end.h"
#include "setup_core/data/records.h"

extern std::vector<MyFavEntry> gFavourites;

// Set by every change of the list: the MyFavorite form is built again when it is next shown.
extern bool gFavouritesChanged;

// Reads the stored list. Without one it begins as the default list, unless the user has deleted
// all favourites.
void LoadFavourites();
void SaveFavouriteList();

// False when the control is listed already, or when a hundred have been added since loading.
bool AddFavourite(const CONTROL_RECORD& control);

// False when it is not listed.
bool RemoveFavourite(const MyFavEntry& favourite);

// Both keep the entries whose controls the forms do not have now, and call NoteFavouritesDeleted.
void DeleteAllFavourites();
void RecoverDefaultFavourites();
// Stores, at once, whether an empty list is the user's wish.
void NoteFavouritesDeleted(bool deleted);

// Appends the board's default favourites.
void SeedDefaultFavourites();

bool CanBeFavourite(const CONTROL_RECORD& control);
MyFavEntry FavouriteFor(const CONTROL_RECORD& control);

// Null when the form no longer has the control, or when that stands for a list. The pointer lasts
// until the next turn of the main loop.
const CONTROL_RECORD* ResolveFavourite(const MyFavEntry& favourite);
