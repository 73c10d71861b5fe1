// The board's setup pages. "forms/board.h" has the ids, layouts and stores of board/setup/forms/.
#pragma once

#include <functional>
#include <string>

#include "board/setup/form_set_driver.h"

namespace board {

// Creates the setup variables that are missing and publishes the form sets. Comes before the
// driver is loaded, which reads the variables as it starts.
EFI_STATUS InstallSetupPages();

// The main form set, for attaching handlers to its questions.
FormSetDriver& SetupPages();

// Keeps a row of the Monitor page showing what `read` returns.
void ShowLiveReading(EFI_QUESTION_ID row, EFI_STRING_ID label,
                     std::function<std::u16string()> read);

}  // namespace board
