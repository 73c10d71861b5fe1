// The tooltip under the pointer.
#pragma once

#include <string_view>

// Near the right or bottom edge there is no room for it: it is then left out, unless `move_in`.
void ShowHint(std::u16string_view text, bool move_in = false);

void HideHint();
