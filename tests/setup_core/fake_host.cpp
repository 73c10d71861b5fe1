#include "tests/setup_core/fake_host.h"

#include "platform/format.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/records.h"
#include "support/text.h"

struct ENGINE_MESSAGE {};

namespace {

FakeHost* host;

}  // namespace

FakeHost::FakeHost() : hooks{{HOOK_ENCODE_PASSWORD, DefaultEncodePassword}} { host = this; }
FakeHost::~FakeHost() { host = nullptr; }

namespace setup_host {

const ENGINE_MESSAGE& GetQueryMessage(Query) {
  static constexpr ENGINE_MESSAGE kMessage;
  return kMessage;
}
bool Confirm(const ENGINE_MESSAGE&) { return host->answer_yes; }
void ShowSettingsNotSaved(std::span<const UnsavedVariable> unsaved) {
  std::string line = "not saved:";
  for (const UnsavedVariable& variable : unsaved) {
    line += Format(" %u (%u)", variable.index, static_cast<unsigned>(variable.failure));
  }
  host->messages.push_back(line);
}
bool IsTextBrowserRunning() { return false; }
const PAGE_RECORD* GetTextBrowserPage() { return nullptr; }
void RequestTextBrowserRedraw() {}
void NoteLanguageChanged() {}

std::span<const HookRow> GetHookTable() { return host->hooks; }
std::span<const HookRow> GetDefaultHookHandlers() { return host->default_hooks; }
bool IsPastSetupEntry() { return host->setup_running; }
bool IsSetupRunning() { return host->setup_running; }
bool IsAccessRestricted() { return host->restricted; }

bool ShowMessage(std::u16string_view title, std::u16string_view text) {
  host->messages.push_back(ToUtf8(title) + ": " + ToUtf8(text));
  return true;
}

EFI_STATUS ShowTimedMessage(std::u16string_view title, std::u16string_view text, unsigned) {
  ShowMessage(title, text);
  return EFI_SUCCESS;
}

std::optional<std::vector<uint8_t>> MoveOrderEntry(uint32_t, size_t, uint16_t) { return {}; }
void SyncLegacyOrder(std::vector<uint8_t>&) {}
std::optional<std::vector<EFI_HANDLE>> ListBbsDeviceHandles() { return host->bbs_handles; }
void EnsurePostScreen() {}
EFI_STATUS RunSetupForSendForm() { return host->run_setup(); }

void BuildPageNode(uint16_t page_index) { host->built_pages.push_back(page_index); }
void ShowPage(uint16_t page_index) { host->shown_pages.push_back(page_index); }
void RetirePageNode(const PAGE_RECORD& page) { host->retired_pages.push_back(page.page_id); }
void RebindPageModel() {}
void ConfirmResetRequest() { host->requests.push_back("reset"); }
void ConfirmSubmitRequest() { host->requests.push_back("submit"); }
void ConfirmExitRequest() { host->requests.push_back("exit"); }
void ExitCurrentForm() { host->requests.push_back("leave form"); }
void NoteDriverValueRefreshed(uint32_t, size_t, std::span<const uint8_t>) {}
void NoteDriverValueSet(uint32_t, size_t, std::span<const uint8_t>) {}
void NoteDriverValueDropped(uint32_t variable_index, size_t offset,
                            std::span<const uint8_t> bytes) {
  std::string line = Format("%u, %u:", variable_index, offset);
  for (const uint8_t byte : bytes) line += Format(" %02x", byte);
  host->dropped.push_back(line);
}
uint64_t CountConsoleWrites() { return host->console_writes; }

}  // namespace setup_host
