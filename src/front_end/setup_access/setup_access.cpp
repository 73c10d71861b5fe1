#include "front_end/setup_access/setup_access.h"

#include <optional>

#include "front_end/dialogs/edit_box_dialog.h"
#include "front_end/page_model/show_page.h"
#include "front_end/profiles/profile_page.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "platform/protocols/setup_access.h"
#include "post_boot/host.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"
#include "toolkit/controls/edit_box.h"

namespace {

std::optional<size_t> FindVariableIndex(std::u16string_view name, const EFI_GUID& vendor) {
  for (size_t i = 0; i < Variables().size() && i < gVariableCache.count(); ++i) {
    const VARIABLE_RECORD& variable = Variables()[i];
    if (variable.guid == vendor && Utf16FromBytes(BytesOf(variable.name)) == name) return i;
  }
  return std::nullopt;
}

EFI_STATUS EFIAPI GetVariableList(SETUP_VARIABLE_LIST* list) {
  if (!list) return EFI_INVALID_PARAMETER;
  *list = {gVariableCache.entries(), gVariableList};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteVariable(uint32_t index, const void* data, uint64_t size) {
  if (!data) return EFI_INVALID_PARAMETER;
  // The data may be the cache's own, which the write replaces.
  return WriteSetupVariable(index, CopyBytes({static_cast<const uint8_t*>(data), size}));
}

void* EFIAPI ReadVariable(uint32_t index, uint64_t* size) {
  const Bytes value = ReadSetupVariable(index);
  void* block = value.empty() ? nullptr : AllocateZeroPool(value.size());
  if (block) std::memcpy(block, value.data(), value.size());
  if (size) *size = block ? value.size() : 0;
  return block;
}

uint8_t EFIAPI ShowEngineMessageBox(const SETUP_MESSAGE* message, uint8_t type) {
  auto* service = LocateProtocol<POST_SERVICE_PROTOCOL>();
  if (!service || !message) return kPostBoxNoChoice;
  const std::u16string title = GetHiiText(message->hii_handle, message->title_id);
  const std::u16string text = GetHiiText(message->hii_handle, message->text_id);
  uint8_t choice = kPostBoxNoChoice;
  const EFI_STATUS status = service->ShowPostMessageBox(title.c_str(), text.c_str(), type, &choice);
  return EFI_ERROR(status) ? kPostBoxNoChoice : choice;
}

EFI_STATUS EFIAPI FindVariable(const char16_t* name, const EFI_GUID* vendor, void** data,
                               uint64_t* size) {
  if (!name || !vendor || !data || !size) return EFI_INVALID_PARAMETER;
  const std::optional<size_t> index = FindVariableIndex(name, *vendor);
  if (!index) return EFI_NOT_FOUND;
  *data = gVariableCache[*index].data();
  *size = gVariableCache[*index].size();
  return EFI_SUCCESS;
}

uint64_t EFIAPI GetEditKeyFlags() { return gEditKeyFlags; }

EFI_STATUS EFIAPI DoNothing() { return EFI_SUCCESS; }

// The protocol outlives the setup, and its dialogs have no screen then.
void EFIAPI AskForText(void* strings, uint16_t title_id, uint16_t message_id, char16_t* text,
                       size_t size) {
  if (gShownPageNode && text) ShowEditBox(strings, title_id, message_id, {text, size});
}

EFI_STATUS EFIAPI RunProfilePage(OC_PROFILE_CALLBACK callback) {
  if (!callback) return EFI_INVALID_PARAMETER;
  return gShownPageNode ? LaunchOcProfile(callback) : EFI_NOT_READY;
}

void EFIAPI LoadDefaultValues() {
  LoadDefaults(gStdDefaultsCache, nullptr);
  RefreshAllPageTexts();
}

SetupAccessProtocol setup_access = {
    .GetVariableList = GetVariableList,
    .WriteSetupVariable = WriteVariable,
    .ReadSetupVariable = ReadVariable,
    .ShowEngineMessageBox = ShowEngineMessageBox,
    .FindVariable = FindVariable,
    .GetEditKeyFlags = GetEditKeyFlags,
    .Reserved = DoNothing,
    .ShowEditBox = AskForText,
    .LaunchOcProfile = RunProfilePage,
    .LoadDefaultValues = LoadDefaultValues,
};

}  // namespace

void InstallSetupAccessProtocol() {
  if (HasProtocol(gImageHandle, SetupAccessProtocol::kGuid)) return;
  InstallProtocol(gImageHandle, &setup_access);
  SignalNamedEvent(kSetupAccessReadyGuid);
}

std::span<uint8_t> FindCachedVariable(std::u16string_view name, const EFI_GUID& vendor) {
  const std::optional<size_t> index = FindVariableIndex(name, vendor);
  return index ? gVariableCache[*index] : std::span<uint8_t>();
}

SETUP_VARIABLE GetCachedSetup() {
  SETUP_VARIABLE setup{};
  CopyInto(WritableBytesOf(setup), FindCachedVariable(kSetupVariableName, kSetupVariableGuid));
  return setup;
}

bool IsFormSlideAllowed() { return GetCachedSetup().form_slides_disabled == 0; }
