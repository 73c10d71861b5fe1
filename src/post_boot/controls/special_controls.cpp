#include "post_boot/controls/special_controls.h"

#include "platform/variable.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/controls/driver_health.h"
#include "post_boot/controls/order_moves.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/host.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/security/secure_boot_state.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/engine_messages.h"
#include "text_ui/screen/text_mode.h"

namespace {

struct SPECIAL_FUNCTION_ENTRY {
  SpecialFunction key;
  void (*function)();
};

constexpr SPECIAL_FUNCTION_ENTRY kSpecialFunctions[] = {
    {SpecialFunction::kFirmwareUpdater, OnFlashUpdaterAction},
    {SpecialFunction::kSaveAndExit, ConfirmSubmitRequest},
    {SpecialFunction::kExitWithoutSaving, ConfirmExitRequest},
    {SpecialFunction::kSaveAndReset, ShowSaveResetPage},
    {SpecialFunction::kResetWithoutSaving, ConfirmResetRequest},
    {SpecialFunction::kSaveChanges, ConfirmSaveRequest},
    {SpecialFunction::kLoadPreviousValues, ConfirmLoadPreviousValues},
    {SpecialFunction::kLoadOptimizedDefaults, ConfirmLoadOptimizedDefaults},
    {SpecialFunction::kSaveUserDefaults, ConfirmSaveUserDefaults},
    {SpecialFunction::kRestoreUserDefaults, ConfirmRestoreUserDefaults},
};

void SelectLegacyGroup(size_t n) {
  SelectLegacyBootOverride(n);
  const BOOT_OPTION* option = GetBootOverrideOption();
  const uint16_t count = option ? option->devices.size() : 0;
  SetVariableValue(kLegacyDeviceCountVariable, 0, sizeof(count), &count);
}

// Nothing may boot with settings that wait for a reset. Returns whether the user was asked for one.
bool OfferPendingReset() {
  if (!gResetNeeded) return false;
  SetBrowserExitRequest(SaveChangesAndReset());
  return true;
}

void HandScreenToBoot() {
  NoteBrowserScreenLost();
  WipeConsole();
}

void BootOverride(uint16_t item) {
  if (OfferPendingReset() || gStayInSetup) return;
  HandScreenToBoot();
  BootBootMenuItem(item);
  SetScreenLayout();
}

bool RunTypedAction(CONTROL_RECORD& control, SpecialControlType type, uint16_t key) {
  switch (type) {
    case SpecialControlType::kBootOption:
      BootOverride(key);
      return true;
    case SpecialControlType::kFunction:
      RunSpecialFunction(key);
      return true;
    default:
      ApplySpecialSelection(control, type, key);
      return false;
  }
}

bool LaunchFile(const SPECIAL_CONTROL_RECORD& record) {
  if ((record.flags & (kSpecialFirmwareFile | kSpecialFilePaths)) == 0) return false;
  if (OfferPendingReset()) return true;
  const bool has_file = (record.flags & kSpecialFirmwareFile) != 0;
  std::vector<std::u16string_view> paths;
  if (record.flags & kSpecialFilePaths) paths = SpecialFilePaths(record);
  if (gStayInSetup || (!has_file && paths.empty())) return false;

  SavedScreen page = SaveScreenBuffer();
  HandScreenToBoot();
  EFI_STATUS status = has_file ? BootFromFirmwareFile(record.guid) : EFI_NOT_FOUND;
  for (std::u16string_view path : paths) {
    if (!EFI_ERROR(status)) break;
    const EFI_STATUS attempt = BootFileFromAnyFileSystem(path);
    status = EFI_ERROR(attempt) ? MoreTellingFailure(status, attempt) : attempt;
  }
  SetScreenLayout();
  if (EFI_ERROR(status)) {
    RestoreScreenBuffer(page);
    ShowQueryBox(gEngineMessages[SecureBootExplains(status) ? kMessageShellBlockedBySecureBoot
                                                            : kMessageShellFileNotFound],
                 kPostBoxOk);
  }
  return !EFI_ERROR(status);
}

}  // namespace

void RunSpecialFunction(uint16_t key) {
  for (const SPECIAL_FUNCTION_ENTRY& entry : kSpecialFunctions) {
    if (static_cast<uint16_t>(entry.key) == key) return entry.function();
  }
}

void ApplySpecialSelection(CONTROL_RECORD& control, SpecialControlType type, uint16_t key) {
  switch (type) {
    case SpecialControlType::kCallback:
      NotifyQuestionChanged(control.hii_handle, control.question_id, key);
      break;
    case SpecialControlType::kLegacyOrder:
      SelectLegacyGroup(key);
      break;
    case SpecialControlType::kHddSecurity:
      SelectHddSecurityDrive(key);
      break;
    case SpecialControlType::kDriverHealth:
      RefreshDriverHealthCount(key);
      break;
    case SpecialControlType::kControllerHealth:
      ProcessDriverHealthEntry(control, key);
      break;
    default:
      break;
  }
}

std::vector<std::u16string_view> SpecialFilePaths(const SPECIAL_CONTROL_RECORD& record) {
  std::u16string_view list(record.file_paths, std::size(record.file_paths));
  list = list.substr(0, list.find(u'\0'));
  std::vector<std::u16string_view> paths;
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find(u'|', start), list.size());
    if (end > start) paths.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

bool DispatchSpecialControl(CONTROL_RECORD& control) {
  const SPECIAL_CONTROL_RECORD* record = nullptr;
  const uint16_t key = GetConditionCompareValue(control, &record);
  if (key == kNoSpecialKey || !record) return false;
  return record->flags & kSpecialTyped ? RunTypedAction(control, record->type, key)
                                       : LaunchFile(*record);
}
