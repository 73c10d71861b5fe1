#pragma once

#include <string>

#include "front_end/page_model/node.h"

// How many forms deep the user has gone from the favourites.
extern size_t gFavouritesDepth;

// The first row of a sub-form: it shows the form's path, and leads back.
void AppendBackRow(PageModelNode& list, uint16_t page_id);

// The titles of the page and its parents, joined by "\". For a form reached from the favourites the
// path begins there.
std::u16string BuildPagePath(uint16_t page_id);
