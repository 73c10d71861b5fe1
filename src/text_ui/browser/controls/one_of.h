#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "setup_core/controls/control_options.h"
#include "text_ui/browser/controls/form_control.h"
#include "text_ui/dialogs/list_popup.h"

// A one-of or a checkbox, shown as [option]. Enter opens the list of options; "+" and "-" step
// through them, or move the entry in a row of the boot, legacy or driver order.
//
// Drawing repairs a stored value that is none of the options.
class ONE_OF_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  // With the list open, draws only that.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 protected:
  virtual EFI_STATUS HandleWithListOpen(ACTION_OBJECT& action);
  // With the list closed: Enter opens it, "+" and "-" step the option.
  virtual EFI_STATUS OpenOrStepOption(KeyAction command);

  std::u16string OptionText(size_t index) const;
  // Opens the list on the selected option.
  void OpenList();
  void CloseList();

  ControlOptions options_;
  size_t selected_ = 0;
  std::unique_ptr<LIST_POPUP_OBJECT> list_;
  bool list_answered_ = false;
  std::optional<size_t> list_choice_;

 private:
  EFI_STATUS DrawContents() override;

  size_t StorageWidth() const;
  std::optional<uint64_t> ReadNumber(bool use_defaults) const;
  std::optional<size_t> FindOption(std::optional<uint64_t> value) const;
  // Fetches the options and selects the stored one.
  void SelectCurrentOption();
  // Selects the stored option, without repairing a value that is none of them.
  void FindCurrentOption();
  bool StoreQuietly(std::optional<size_t> option);
  void CommitOptionChange(size_t option);
  void MoveOrderEntry(bool up);
};
