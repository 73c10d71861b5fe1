#include "text_ui/browser/controls/popup_entry.h"

#include <utility>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

std::optional<TypedText> RunPopupEditLoop(POPUP_EDIT_OBJECT& box) {
  std::optional<bool> accepted;
  box.SetCallback([&](std::optional<std::u16string_view> text) { accepted = text.has_value(); });

  auto* console = gST->ConOut;
  const bool cursor_was_visible = console && console->Mode->CursorVisible;
  std::optional<std::pair<size_t, size_t>> cursor;
  // Each flush that writes anything hides the cursor, but then the text and the cursor have moved.
  const auto place_cursor = [&] {
    const std::pair place(box.cursor_column(), box.cursor_row());
    if (!console || std::exchange(cursor, place) == place) return;
    console->SetAttribute(console, box.attribute());
    console->SetCursorPosition(console, place.first, place.second);
    console->EnableCursor(console, true);
  };

  RunDialog(
      box, [&] { return accepted.has_value(); }, place_cursor);
  box.SetCallback(nullptr);
  if (console) console->EnableCursor(console, cursor_was_visible);
  return *accepted ? std::optional(box.text()) : std::nullopt;
}
