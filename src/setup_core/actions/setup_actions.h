// The actions on the whole of setup: save, discard and load defaults.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/uefi/base.h"
#include "setup_core/variables/cache_slots.h"
#include "support/bytes.h"

struct CONTROL_RECORD;
struct ENGINE_MESSAGE;

// Set when the settings were saved since setup was entered.
extern bool gChangesSaved;
// Set when the machine must be reset when setup ends.
extern bool gResetNeeded;

// A form set that declares this store learns from it that a reset follows the save.
inline constexpr uint16_t kResetMarkStoreId = 0xF017;

// Why a save left a variable's store without the working value.
enum class SaveFailure : uint8_t {
  kRefusedByDriver,  // another driver's store answered the value with an error
  kNoRoomInNvram,    // SetVariable found no room for it
  kRefusedByNvram,   // SetVariable refused it for another reason
  kNotKeptByDriver,  // the driver took the value, gives back other bytes and stored nothing
};

// The setup's own text that names the failure, as the boxes that report a save show it.
uint16_t SaveFailureText(SaveFailure failure);

// The text of the box that tells a save's unsaved settings: its heading, then `lines`, at most
// nine of them with the rest summed up as `more`, then the hint what to do.
std::u16string NotSavedBoxText(std::span<const std::u16string> lines, std::u16string_view more);

// The settings that a list of changes shows: a choice, a number or a text that its page shows, and
// that is no special control.
bool IsListedSetting(const CONTROL_RECORD& control);

struct UnsavedVariable {
  uint32_t index;
  SaveFailure failure;
  // What the save sent, for a value that its driver did not keep; the working cache holds what
  // the driver gives back instead.
  Bytes sent;
};

// Writes every setup variable and the boot, legacy and driver orders, and raises
// HOOK_SETTINGS_SAVED. Returns false, having shown why and written nothing, while a no-submit-if
// holds. A variable that cannot be written is passed over, and keeps its working value.
bool SaveAllSettings();

// The variables whose stores the last save did not leave holding their working values; empty when
// everything was stored. What records or reports a save as made asks this first.
std::span<const UnsavedVariable> VariablesNotSaved();

// Wipes what the last save sent to stores that did not keep it, once the front end has sorted its
// lines by it: another driver's store may hold a secret.
void ForgetValuesSent();

// SaveAllSettings() after asking `question`, if there is one, and after checking the text-mode
// browser's page for inconsistencies. Once it has written, gChangesSaved is set. When a store did
// not take or keep a setting, that is shown and the result is false: what was stored stays stored,
// and the working values stay for the user to correct. Returns whether everything was saved.
bool SaveChanges(const ENGINE_MESSAGE* question);

// Asks, saves, and requests the reset, only when everything was saved. Returns whether it was.
bool SaveChangesAndReset();

// Reads the working cache from the stores again. EFI_ABORTED when the user is asked and declines.
EFI_STATUS DiscardChanges(bool ask);

// Asks and discards. Returns whether the changes were discarded.
bool ExitWithoutSaving();

// Copies `defaults` into the working cache, control by control, after asking `question` if there
// is one. The language, the passwords and the engine's selectors keep their values.
void LoadDefaults(const VariableCache& defaults, const ENGINE_MESSAGE* question);
