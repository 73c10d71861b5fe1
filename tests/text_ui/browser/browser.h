#pragma once

#include "board/setup/form_set_driver.h"
#include "forms/browser.h"
#include "tests/text_ui/text_screen.h"
#include "text_ui/browser/application.h"

// The forms browser on the first page of browser.forms, with the run loop that the driver lacks.
class Browser : public TextScreen {
 public:
  static constexpr size_t kPromptColumn = 3;
  static constexpr size_t kValueColumn = 40;
  static constexpr size_t kHelpColumn = 67;
  static constexpr size_t kFirstRow = 3;

  Browser();
  ~Browser() override;

  // Presses Down until that control is selected.
  Browser& Select(std::string_view prompt);
  Browser& Click(uint32_t column, uint32_t row, ClickKind kind = ClickKind::kDouble);
  // Types the text and Enter.
  Browser& Enter(std::u16string_view text);
  // Through the navigation help's "Save & Exit" line.
  void SaveAndExit();

  std::string SelectedPrompt();
  // Empty when the control is not on the screen.
  std::string ValueOf(std::string_view prompt);
  uint16_t CurrentForm() const;

  static browser_forms::ValuesStore Cached();
  static browser_forms::ValuesStore Stored();
  // Changes the working values behind the browser's back.
  void SetCached(const browser_forms::ValuesStore& values);

  board::FormSetDriver driver_{browser_forms::test_set::kFormSet};

 private:
  void RunBrowser();

  std::optional<CLICK_RECORD> click_;
};
