// The way by which the user reached the browser's current page. Pages are remembered by their form,
// because a form-set update may give them other indices.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/uefi/base.h"

// The page that this one was entered from, if the history knows it and it still exists.
std::optional<uint16_t> FindPageHistoryEntry(uint16_t page_index);

// Records a move. Going back to a page of the history forgets the pages after it. EFI_ABORTED when
// there is no page `to`.
EFI_STATUS PushPageHistory(uint16_t from, uint16_t to);

void ClearPageHistory();
