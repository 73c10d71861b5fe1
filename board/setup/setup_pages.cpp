#include "board/setup/setup_pages.h"

#include "board/setup/default_variables.h"
#include "board/setup/languages.h"
#include "board/setup/platform_state.h"
#include "forms/board.h"

namespace board {

FormSetDriver& SetupPages() {
  static FormSetDriver* const driver = new FormSetDriver(forms::main_set::kFormSet);
  return *driver;
}

EFI_STATUS InstallSetupPages() {
  CreateMissingStores(forms::kForms);
  PublishDefaultStores(forms::kForms);
  PublishLanguages();

  FormSetDriver& pages = SetupPages();
  pages.OnOpen([&pages] { PublishPlatformState(pages); });
  // Leaving a top-level form this way is what brings the front end to its start page.
  pages.OnChanged(forms::main_set::kStartPageQuestion, [](const QuestionEvent& event) {
    event.request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
  });
  const EFI_STATUS status = pages.Install();
  if (EFI_ERROR(status)) return status;

  static FormSetDriver* const processor = new FormSetDriver(forms::processor_vendor_set::kFormSet);
  return processor->Install();
}

void ShowLiveReading(EFI_QUESTION_ID row, EFI_STRING_ID label,
                     std::function<std::u16string()> read) {
  const auto update = [label, read = std::move(read)] { SetupPages().SetText(label, read()); };
  SetupPages().OnOpen(update);
  SetupPages().OnChanged(row, [update](const QuestionEvent&) { update(); });
}

}  // namespace board
