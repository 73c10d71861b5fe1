// The setup's working values, and a few of its dialogs, for other drivers. It is installed when the
// setup pages first start, and stays.
#pragma once

#include "platform/uefi/base.h"

// Installed and at once removed again when the protocol is there.
inline constexpr EFI_GUID kSetupAccessReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// Signalled in the same way before and after the entry password is asked.
inline constexpr EFI_GUID kEnteringSetupGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

struct SETUP_VARIABLE_LIST {
  void* cache;      // For each variable, a pointer to its working value and a 64-bit size.
  void* variables;  // A 32-bit count, then the 32-bit offsets of the variables' records.
};

struct SETUP_MESSAGE {
  uint16_t title_id;
  void* hii_handle;  // All ones for the setup's own strings.
  uint16_t text_id;
};
static_assert(sizeof(SETUP_MESSAGE) == 24);

enum class OcProfileMode : uint64_t { kLoad = 0, kSave = 1 };

// Any other value is a failure without a reason.
enum class OcProfileResult : int64_t {
  kDone = 0,
  kDamaged = -1,
  kOtherPlatform = -2,
  kOtherCpuFamily = -3,
};

// Takes the bytes of a settings profile, or hands them over in a pool block for the setup to free.
using OC_PROFILE_CALLBACK = OcProfileResult(EFIAPI*)(OcProfileMode mode, uint64_t* size,
                                                     void** buffer);

// The pointers that are handed out lead into the working values: a write through them changes
// those, unnoticed by the setup. They last until the variable next changes its size.
struct SetupAccessProtocol {
  static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  EFI_STATUS(EFIAPI* GetVariableList)(SETUP_VARIABLE_LIST* list);

  // To and from the variable's store. What is read is a pool block for the caller to free, or null.
  EFI_STATUS(EFIAPI* WriteSetupVariable)(uint32_t index, const void* data, uint64_t size);
  void*(EFIAPI* ReadSetupVariable)(uint32_t index, uint64_t* size);

  // `type` and the result are those of the POST service's message box.
  uint8_t(EFIAPI* ShowEngineMessageBox)(const SETUP_MESSAGE* message, uint8_t type);

  EFI_STATUS(EFIAPI* FindVariable)
  (const char16_t* name, const EFI_GUID* vendor, void** data, uint64_t* size);

  // Bit 0 or 1 is set while "+" or "-" commits a text field.
  uint64_t(EFIAPI* GetEditKeyFlags)();

  EFI_STATUS(EFIAPI* Reserved)();

  // Asks for one line of text. `size` counts characters, the terminator included.
  void(EFIAPI* ShowEditBox)(void* strings, uint16_t title_id, uint16_t message_id, char16_t* text,
                            size_t size);

  // Runs the settings-profile page. EFI_LOAD_ERROR without a USB drive.
  EFI_STATUS(EFIAPI* LaunchOcProfile)(OC_PROFILE_CALLBACK callback);

  void(EFIAPI* LoadDefaultValues)();
};
static_assert(sizeof(SetupAccessProtocol) == 10 * sizeof(void*));
