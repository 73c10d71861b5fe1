// Everything that the engine needs from the layers above it. Each section names the layer that
// defines its functions.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/uefi/base.h"

class HookRow;
struct ENGINE_MESSAGE;
struct PAGE_RECORD;
struct UnsavedVariable;

namespace setup_host {

// Defined by text_ui.

// The questions that the engine asks by itself, by their row in the table of engine messages.
enum class Query { kLoadPreviousValues = 0, kExitWithoutSaving = 5, kSaveAndReset = 6 };
const ENGINE_MESSAGE& GetQueryMessage(Query query);

// Asks in a Yes/No query box. Returns true for Yes.
bool Confirm(const ENGINE_MESSAGE& question);

// Tells, in an Ok box, where the settings of each variable that a save left unstored are and why.
void ShowSettingsNotSaved(std::span<const UnsavedVariable> unsaved);

// Whether the text-mode browser exists. The three calls after it do nothing while it does not.
bool IsTextBrowserRunning();
const PAGE_RECORD* GetTextBrowserPage();  // Its current page, or null.
void RequestTextBrowserRedraw();
void NoteLanguageChanged();

// Defined by post_boot.

// The constant hook table. The rows of one id are adjacent and in calling order.
std::span<const HookRow> GetHookTable();

// One row for each id that has a default handler, which runs if the table lacks the id.
std::span<const HookRow> GetDefaultHookHandlers();

// Whether POST has gone on to the graphical setup, the boot menu or booting.
bool IsPastSetupEntry();

// Whether the graphical setup is running now.
bool IsSetupRunning();

// Whether the user has only the restricted access level.
bool IsAccessRestricted();

// An Ok box through the POST service protocol. Returns false when that is not installed.
bool ShowMessage(std::u16string_view title, std::u16string_view text);

// A text box of the POST services that goes away by itself.
EFI_STATUS ShowTimedMessage(std::u16string_view title, std::u16string_view text, unsigned seconds);

// The whole cached boot, legacy or driver order (by variable index) after `entry` has been chosen
// for the place at byte `offset`; nothing when that cannot be done.
std::optional<std::vector<uint8_t>> MoveOrderEntry(uint32_t variable_index, size_t offset,
                                                   uint16_t entry);

// Rearranges the groups of a legacy order to follow "BootOrder".
void SyncLegacyOrder(std::vector<uint8_t>& image);

// The device handle of every entry of the BBS table; nothing without a Legacy BIOS.
std::optional<std::vector<EFI_HANDLE>> ListBbsDeviceHandles();

// Starts the POST screen, unless that has happened.
void EnsurePostScreen();

// Runs the graphical setup for SendForm and returns its status. The POST key timer is closed
// first, and the enter-setup request is the same afterwards as before.
EFI_STATUS RunSetupForSendForm();

// Defined by front_end. All are also called while no graphical setup runs, and then do nothing.

// Builds the node of a page that was added or parsed again.
void BuildPageNode(uint16_t page_index);

// Shows a page again after its form set was updated.
void ShowPage(uint16_t page_index);

// The page's form set is being removed: its node, if it has one, joins the removed nodes. The
// record still has its HII handle.
void RetirePageNode(const PAGE_RECORD& page);

// New tables are in use: points the page model at their records. The old ones are still readable.
void RebindPageModel();

// A driver's callback asks to reset, to save and exit, to exit, or to leave the shown form.
void ConfirmResetRequest();
void ConfirmSubmitRequest();
void ConfirmExitRequest();
void ExitCurrentForm();

// A refresh has put what the driver now stores, `stored`, into the working value at `offset` of
// variable `variable_index`. The change is the driver's, not the user's.
void NoteDriverValueRefreshed(uint32_t variable_index, size_t offset,
                              std::span<const uint8_t> stored);

// A driver has put `bytes` into the working value at `offset` of variable `variable_index` itself,
// beside the question that it was called back about. The change is the driver's, not the user's.
void NoteDriverValueSet(uint32_t variable_index, size_t offset, std::span<const uint8_t> bytes);

// A driver that was sent `bytes` of the working value at `offset` of variable `variable_index` by
// an apply of its form does not hold them. A save keeps nothing of them, and so they are no change.
void NoteDriverValueDropped(uint32_t variable_index, size_t offset, std::span<const uint8_t> bytes);

// How many times other drivers have written to the text console so far, as a driver's own
// message box does.
uint64_t CountConsoleWrites();

}  // namespace setup_host
