#pragma once

#include <optional>

#include "text_ui/dialogs/popup_edit.h"
#include "text_ui/typed_text.h"

// Lets the user type into the box, with the console's cursor showing where. Returns the text on
// Enter and nothing on Esc.
std::optional<TypedText> RunPopupEditLoop(POPUP_EDIT_OBJECT& box);
