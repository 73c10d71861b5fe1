#include "setup_core/browser/form_browser.h"

#include <algorithm>
#include <utility>

#include "platform/event.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/console.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/banner_strings.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/host.h"
#include "setup_core/parser/form_package.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/variables/config_routing.h"
#include "setup_core/variables/config_string.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

std::vector<EFI_HII_HANDLE> gSendFormHandles;
std::optional<EFI_GUID> gSendFormGuid;

namespace {

// Setup waits for keys, which only works at the lowest priority.
EFI_STATUS RunSetupAtApplicationLevel() {
  const ScopedApplicationTpl lowered;
  FillBuildYearStrings();
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  return setup_host::RunSetupForSendForm();
}

EFI_STATUS ShowFormSets(std::span<const EFI_HII_HANDLE> handles, const EFI_GUID* form_set) {
  if (handles.empty()) return EFI_INVALID_PARAMETER;
  setup_host::EnsurePostScreen();
  for (const EFI_HII_HANDLE handle : handles) {
    if (FormPackage::GetFormSetPackage(handle)) gSendFormHandles.push_back(handle);
  }
  if (gSendFormHandles.empty()) return EFI_NOT_FOUND;
  if (form_set) gSendFormGuid = *form_set;
  if (!gVariableCache.loaded()) {
    FreeVariableSnapshot();
    LoadVariableCache();
  }
  const EFI_STATUS status = RunSetupAtApplicationLevel();
  gSendFormHandles.clear();
  gSendFormGuid.reset();
  return status;
}

EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* handles, size_t count,
                           const EFI_GUID* form_set, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                           EFI_BROWSER_ACTION_REQUEST*) {
  if (setup_host::IsSetupRunning() || setup_host::IsTextBrowserRunning()) {
    setup_host::ShowMessage(u"SendForm Unsupported",
                            u"SendForm Not suppored Nestedly or from Valid Setup Context!");
    return EFI_UNSUPPORTED;
  }
  const EFI_STATUS status = ShowFormSets({handles, handles ? count : 0}, form_set);
  DropAllPackageNotifies();
  FreeVariableSnapshot();
  return status;
}

bool IsBufferStore(const VARIABLE_RECORD& record) {
  return !record.has_flag(kVariableEfiStore) && !record.has_flag(kVariableNameValue);
}

// Several drivers may declare the same store; that of the one being called back wins.
std::optional<uint32_t> FindNamedStore(const EFI_GUID& guid, std::u16string_view name) {
  std::optional<uint32_t> found;
  for (uint32_t index = 0; index < Variables().size(); ++index) {
    const VARIABLE_RECORD& record = Variables()[index];
    if (record.guid != guid || !IsBufferStore(record) || record.name != name) continue;
    if (record.hii_handle == gCallbackContext.hii_handle) return index;
    found = index;
  }
  return found;
}

// The store of the question being called back. For a call without one, whose variable belongs to
// somebody else, it is the form set's first buffer store.
std::optional<uint32_t> FindContextStore() {
  const EFI_HII_HANDLE handle = gCallbackContext.hii_handle;
  const uint32_t question_index = gCallbackContext.variable_index;
  const VARIABLE_RECORD* variable = Variables().find(question_index);
  if (!handle || !variable) return std::nullopt;
  const bool is_own = variable->hii_handle == handle;
  if (is_own || (question_index != 0 && variable->hii_handle)) return question_index;
  for (uint32_t index = 0; index < Variables().size(); ++index) {
    if (Variables()[index].hii_handle == handle && IsBufferStore(Variables()[index])) return index;
  }
  return std::nullopt;
}

EFI_STATUS RouteBrowserConfig(uint32_t index, std::u16string_view header, size_t* results_size,
                              char16_t* results) {
  Bytes value = CopyVariableCacheEntry(index);
  value.resize(Variables()[index].size);
  std::u16string request(header);
  AppendOffsetWidth(request, 0, value.size());

  char16_t* text = nullptr;
  const char16_t* progress;
  const EFI_STATUS status = gHiiConfigRouting->BlockToConfig(
      gHiiConfigRouting, request.c_str(), value.data(), value.size(), &text, &progress);
  if (EFI_ERROR(status)) return status;
  const PoolPtr<char16_t> configuration(text);
  const std::optional<std::u16string_view> answer = GetConfigBody(ViewOf(text));
  if (!answer) return EFI_DEVICE_ERROR;

  const size_t room = std::exchange(*results_size, (answer->size() + 1) * sizeof(char16_t));
  if (room < *results_size) return EFI_BUFFER_TOO_SMALL;
  results[answer->copy(results, answer->size())] = u'\0';
  return EFI_SUCCESS;
}

// What a driver sets beside the question that it is called back about, as the fields of an
// attempt that it has just made, is its own doing and no change of the user's.
void NoteDriversOwnBytes(uint32_t index, size_t offset, ConstByteSpan value, ConstByteSpan before) {
  const CallbackContext& call = gCallbackContext;
  const auto is_own = [&](size_t at) {
    const bool in_question = call.variable_index == index && at >= call.question_offset &&
                             at < call.question_offset + call.question_width;
    return !in_question && (at >= before.size() || before[at] != value[at - offset]);
  };
  for (size_t at = offset; at < offset + value.size();) {
    if (!is_own(at)) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < offset + value.size() && is_own(at)) ++at;
    setup_host::NoteDriverValueSet(index, start, value.subspan(start - offset, at - start));
  }
}

EFI_STATUS ApplyResultsString(uint32_t index, std::u16string_view results) {
  const auto blocks = ParseConfigBlocks(results);
  if (!blocks) return EFI_INVALID_PARAMETER;
  // An entry of the legacy order means nothing until a group has been selected.
  if (index == kLegacyOrderVariable && !GetBootOverrideOption()) return EFI_SUCCESS;
  const size_t size = std::max<size_t>(Variables()[index].size, gVariableCache[index].size());
  for (const auto& [offset, value] : *blocks) {
    if (offset >= size || value.empty()) continue;
    const size_t width = std::min(value.size(), size - offset);
    const Bytes before = CopyVariableCacheEntry(index);
    const EFI_STATUS status = SetVariableValue(index, offset, width, value.data());
    if (EFI_ERROR(status)) return status;
    NoteDriversOwnBytes(index, offset, {value.data(), width}, before);
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL*, size_t* results_size,
                                  char16_t* results, bool retrieve, const EFI_GUID* guid,
                                  const char16_t* name) {
  if (!gInFormCallback && !gInConfigAccess) return EFI_UNSUPPORTED;
  if (!results_size || (!results && *results_size != 0)) return EFI_INVALID_PARAMETER;
  if (guid && !name) return EFI_NOT_FOUND;
  const std::optional<uint32_t> index = guid ? FindNamedStore(*guid, name) : FindContextStore();
  if (!index) return EFI_NOT_FOUND;

  const VARIABLE_RECORD& record = Variables()[*index];
  if (record.has_flag(kVariableEfiStore)) return EFI_INVALID_PARAMETER;
  if (gVariableCache[*index].empty()) return EFI_SUCCESS;
  std::u16string header;
  if (const EFI_STATUS status = BuildConfigHeaderForStore(record, &header); EFI_ERROR(status)) {
    return status;
  }
  if (record.has_flag(kVariableNameValue)) return EFI_UNSUPPORTED;
  return retrieve ? RouteBrowserConfig(*index, header, results_size, results)
                  : ApplyResultsString(*index, ViewOf(results));
}

}  // namespace

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser2 = {SendForm, BrowserCallback};

void UninstallExistingFormBrowser() {
  const std::vector<EFI_HANDLE> handles = LocateHandles<EFI_FORM_BROWSER2_PROTOCOL>();
  if (handles.empty()) return;
  UninstallProtocol(handles.front(), HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front()));
}
