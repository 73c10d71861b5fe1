#include "setup_core/actions/setup_actions.h"

#include <algorithm>

#include "resources/strings/dialogs.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/boot/order_views.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"

bool gChangesSaved;
bool gResetNeeded;

namespace {

using setup_host::Query;

std::vector<UnsavedVariable> gVariablesNotSaved;

bool Confirm(Query query) { return setup_host::Confirm(setup_host::GetQueryMessage(query)); }

void MarkPendingReset() {
  const std::optional<uint32_t> index = FindVariableByStoreId(kResetMarkStoreId);
  const uint16_t mark = 1;
  if (index) SetVariableValue(*index, 0, sizeof(mark), &mark);
}

// The legacy-device rows keep showing the group that was selected.
void RestoreLegacyDeviceCount() {
  const BOOT_OPTION* option = GetBootOverrideOption();
  if (!option) return;
  const uint16_t count = option->devices.size();
  SetVariableValue(kLegacyDeviceCountVariable, 0, sizeof(count), &count);
}

bool SurvivesDefaults(const CONTROL_RECORD& control) {
  switch (control.variable_index) {
    case kLanguageVariable:
    case kUserDefaultsVariable:
    case kHddSecurityVariable:
    case kDeleteBootOptionVariable:
    case kAddBootOptionVariable:
    case kLegacyGroupCountVariable:
    case kLegacyDeviceCountVariable:
    case kAddDriverOptionVariable:
    case kDeleteDriverOptionVariable:
      return true;
    case kPasswordVariable:
      return control.kind == CONTROL_KIND_PASSWORD;
    default:
      return false;
  }
}

void CopyDefault(const CONTROL_RECORD& control, const VariableCache& defaults) {
  const uint32_t index = control.variable_index;
  const ConstByteSpan slot = defaults[index];
  const size_t offset = GetIfrVarOffset(control);
  const size_t width = control.kind == CONTROL_KIND_ORDERED_LIST
                           ? control.value_width
                           : GetIfrStorageWidth(control.opcode);
  if (width == 0 || slot.size() < offset + width || SurvivesDefaults(control)) return;
  if (IsOrderView(index)) {
    LoadDefaultOrder(index, slot);
  } else {
    WriteVariableCache(gVariableCache, index, offset, slot.subspan(offset, width));
  }
}

// An interactive question's driver has the first say.
void LoadControlDefault(const CONTROL_RECORD& control, const VariableCache& defaults) {
  if (!control.opcode) return;
  if (control.is_interactive() &&
      InvokeQuestionCallback(control, control.question_id, EngineAction::kStandardDefault) !=
          EFI_UNSUPPORTED) {
    return;
  }
  if (!control.has_flag(kControlDefaultByExpression)) CopyDefault(control, defaults);
}

SaveFailure NvramFailureOf(EFI_STATUS status) {
  return status == EFI_OUT_OF_RESOURCES ? SaveFailure::kNoRoomInNvram
                                        : SaveFailure::kRefusedByNvram;
}

SaveFailure FailureOf(uint32_t index, EFI_STATUS status) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (record && !IsEfiVariableStore(index, *record)) return SaveFailure::kRefusedByDriver;
  return NvramFailureOf(status);
}

// A full store refuses also the rewrite of a variable that it holds unchanged, which loses
// nothing. Only an EFI variable is read back: a read of another driver's store could undo what its
// driver has been told, and a save sends such a store only what differs from what it gave.
bool StillHoldsWorkingValue(uint32_t index) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (!record || !IsEfiVariableStore(index, *record)) return false;
  return std::ranges::equal(ReadSetupVariable(index), gVariableCache[index]);
}

// A driver may answer a store with success and then hold what it held before: IPv6 takes an
// interface ID on its current settings form so, and keeps it only through the form's own save row.
// Others give back their old values right after a write and still keep the new ones, which they
// can do only in NVRAM: HTTP Boot, and IPv6 after that row. So a value that the driver gives back
// changed is not kept unless its driver changed NVRAM while holding it, on this write or before.
bool IsKeptByDriver(uint32_t index, ConstByteSpan sent) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (!record || IsEfiVariableStore(index, *record) || record->has_flag(kVariableNeverWritten) ||
      record->has_flag(kVariableCacheOnly)) {
    return true;
  }
  const ConstByteSpan held = LastStoredValue(index);
  return held.empty() || std::ranges::equal(held, sent) ||
         std::ranges::equal(LastValueKeptInNvram(index), sent);
}

// A refused variable keeps its working value, for the user to correct and save again.
void SaveVariable(uint32_t index) {
  Bytes sent = CopyBytes(gVariableCache[index]);
  const EFI_STATUS status = WriteSetupVariable(index, sent);
  if (EFI_ERROR(status)) {
    if (!StillHoldsWorkingValue(index)) {
      gVariablesNotSaved.push_back({index, FailureOf(index, status), {}});
    }
  } else if (!IsKeptByDriver(index, sent)) {
    gVariablesNotSaved.push_back({index, SaveFailure::kNotKeptByDriver, std::move(sent)});
  }
}

void WriteAllSettings() {
  SignalNamedEvent(kBeforeSaveEvent);
  if (gResetNeeded) MarkPendingReset();
  gVariablesNotSaved.clear();
  for (uint32_t index = 0; index < gVariableCache.count(); ++index) {
    if (IsOrderView(index)) {
      if (const EFI_STATUS status = SaveOrderView(index); EFI_ERROR(status)) {
        gVariablesNotSaved.push_back({index, NvramFailureOf(status), {}});
      }
    } else if (NeedsSaving(index)) {
      SaveVariable(index);
    }
  }
  gSavedLanguageValue = ReadSetupVariable(kLanguageVariable);
  RaiseSettingsSavedHook();
  SignalNamedEvent(kAfterSaveEvent);
}

// A variable that its driver did not keep as a whole has lost a setting when the driver gives its
// bytes back otherwise than they were sent and did not keep them in NVRAM either, as the graphical
// setup counts the lines of its change log. Bytes that no such setting shows lose nothing.
bool LostASetting(const UnsavedVariable& variable) {
  if (variable.failure != SaveFailure::kNotKeptByDriver) return true;
  bool lost = false;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    if (lost || control.variable_index != variable.index || !IsListedSetting(control)) return;
    const size_t offset = GetIfrVarOffset(control);
    const size_t width = GetControlStorageWidth(control);
    const ConstByteSpan sent = ClampedRange(variable.sent, offset, width);
    lost = !std::ranges::equal(sent, ClampedRange(gVariableCache[variable.index], offset, width)) &&
           !std::ranges::equal(sent,
                               ClampedRange(LastValueKeptInNvram(variable.index), offset, width));
  });
  return lost;
}

// What the last save left unstored, without the values sent, which are wiped.
std::vector<UnsavedVariable> TakeSettingsNotSaved() {
  std::vector<UnsavedVariable> unsaved;
  for (const UnsavedVariable& variable : gVariablesNotSaved) {
    if (LostASetting(variable)) unsaved.push_back({variable.index, variable.failure, {}});
  }
  ForgetValuesSent();
  return unsaved;
}

}  // namespace

uint16_t SaveFailureText(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kRefusedByDriver:
      return StringId::kRefusedByDriver;
    case SaveFailure::kNoRoomInNvram:
      return StringId::kNoRoomInNvram;
    case SaveFailure::kRefusedByNvram:
      return StringId::kRefusedByNvram;
    case SaveFailure::kNotKeptByDriver:
      return StringId::kNotKeptByDriver;
  }
  return StringId::kRefusedByNvram;
}

std::u16string NotSavedBoxText(std::span<const std::u16string> lines, std::u16string_view more) {
  // With the heading and the hint, this many lines fit the 80 x 24 text screen and the graphical
  // box alike.
  constexpr size_t kMostLinesShown = 9;
  std::u16string text = GetOwnText(StringId::kSettingsNotSavedText);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == kMostLinesShown && lines.size() > kMostLinesShown + 1) {
      text += u"\r\n  ";
      text += more;
      break;
    }
    text += u"\r\n" + lines[i];
  }
  return text + u"\r\n" + GetOwnText(StringId::kSettingsNotSavedHint);
}

bool IsListedSetting(const CONTROL_RECORD& control) {
  if (control.kind != CONTROL_KIND_ONE_OF && control.kind != CONTROL_KIND_CHECKBOX &&
      control.kind != CONTROL_KIND_NUMERIC && control.kind != CONTROL_KIND_STRING) {
    return false;
  }
  if (!control.condition) return true;
  if (GetConditionCompareValue(control) != kNoSpecialKey) return false;
  const CONTROL_CONDITION_STATE state = EvaluateControlConditions(control);
  return state == CONTROL_CONDITION_STATE::kShown || state == CONTROL_CONDITION_STATE::kGreyed;
}

bool SaveAllSettings() {
  if (ShowSubmitError()) return false;
  WriteAllSettings();
  return true;
}

std::span<const UnsavedVariable> VariablesNotSaved() { return gVariablesNotSaved; }

void ForgetValuesSent() {
  for (UnsavedVariable& variable : gVariablesNotSaved) {
    WipeMemory(variable.sent.data(), variable.sent.size());
    Bytes().swap(variable.sent);
  }
}

bool SaveChanges(const ENGINE_MESSAGE* question) {
  if ((question && !setup_host::Confirm(*question)) || ShowSubmitError()) return false;
  const PAGE_RECORD* page = setup_host::GetTextBrowserPage();
  if (page && ShowInconsistencyError(*page)) return false;
  WriteAllSettings();
  // What was stored is saved, also when the rest was not: leaving without saving keeps the reset.
  gChangesSaved = true;
  const std::vector<UnsavedVariable> unsaved = TakeSettingsNotSaved();
  if (unsaved.empty()) return true;
  setup_host::ShowSettingsNotSaved(unsaved);
  // The user stays with the values, and a driver that did not keep one gives back another.
  setup_host::RequestTextBrowserRedraw();
  return false;
}

bool SaveChangesAndReset() {
  if (!SaveChanges(&setup_host::GetQueryMessage(Query::kSaveAndReset))) return false;
  gResetNeeded = true;
  return true;
}

EFI_STATUS DiscardChanges(bool ask) {
  if (ask && !Confirm(Query::kLoadPreviousValues)) return EFI_ABORTED;
  FreeVariableSnapshot();
  LoadVariableCache();
  // The language went to its store as soon as it was chosen.
  WriteSetupVariable(kLanguageVariable, gSavedLanguageValue);
  RaiseChangesDiscardedHook();
  RestoreLegacyDeviceCount();
  if (!gChangesSaved) gResetNeeded = false;
  SendBrowserActionToAll(EngineAction::kRetrieve);
  setup_host::RequestTextBrowserRedraw();
  return SignalNamedEvent(kChangesDiscardedEvent);
}

bool ExitWithoutSaving() {
  if (!Confirm(Query::kExitWithoutSaving)) return false;
  DiscardChanges(false);
  gChangesSaved = false;
  return true;
}

void LoadDefaults(const VariableCache& defaults, const ENGINE_MESSAGE* question) {
  if (question && !setup_host::Confirm(*question)) return;
  {
    const ScopedFlag in_callback(gInFormCallback);
    SaveOldQuestionValue(nullptr);
    ForEachBoundControl(
        [&](const CONTROL_RECORD& control) { LoadControlDefault(control, defaults); });
    SignalNamedEvent(kDefaultsLoadedEvent);
  }
  RestoreLegacyDeviceCount();
  gResetNeeded = true;
  RaiseDefaultsLoadedHook();
  setup_host::RequestTextBrowserRedraw();
}
