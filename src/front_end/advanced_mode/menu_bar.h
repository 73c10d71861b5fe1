// One entry for each top-level form. An entry shows its form as soon as it gets the focus.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct PAGE_RECORD;

void BuildMenuBar();

// Opens the menu of the top-level form with this form id, without a slide. False when none has it.
bool FocusMenuEntry(uint16_t form_id);

// Opens the menu that the page belongs to, and then shows the page. False when it is in none.
bool OpenMenuAtPage(const PAGE_RECORD& page);

// Opens the first menu.
void FocusFirstMenuEntry();

// Makes the page the one to which its menu's entry returns.
void MarkMenuEntry(const PAGE_RECORD& page);

// For new widgets of the bar (after a boot that returned): the page's menu entry is the one marked
// and the one from which Left and Right go on, as after the focus had passed through it.
void RetraceMenuEntry(const PAGE_RECORD& page);

// For a form without anything to focus: gives the focus to its menu's entry, and opens nothing.
void RestOnMenuEntry(const PAGE_RECORD& page);

// Where each entry leads back to and which one is open, by page ids that outlive the bar: for a
// frame that is built again and is to stand as it was.
struct MenuBarPlace {
  std::vector<std::pair<uint16_t, uint16_t>> pages_to_show;  // Entry's page, the page it shows.
  std::optional<uint16_t> open_entry;
};
MenuBarPlace NoteMenuBarPlace();
void RestoreMenuBarPlace(const MenuBarPlace& place);
