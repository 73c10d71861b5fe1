// An optional user interface of another driver that takes over the POST boxes and password prompts.
#pragma once

#include "platform/protocols/post_service.h"
#include "platform/uefi/base.h"

// Which of the driver's objects SetData hands over, and in which of its two pointers.
enum class ExternalUiData : uint32_t {
  kHiiHandle = 0,             // First: where to find the HII handle of the driver's strings.
  kLanguageList = 3,          // First: EXTERNAL_UI_LANGUAGEs. Second: its size_t count.
  kGraphicsOutput = 4,        // First: the pointer to the Graphics Output in use.
  kPostState = 5,             // Second: the 64-bit state word.
  kQuietBoot = 6,             // Second: the quiet-boot flag byte.
  kEngineFlags = 7,           // Second: EXTERNAL_UI_FLAGS.
  kBootDisabledMarker = 8,    // Second: a uint16_t.
  kDriverDisabledMarker = 9,  // Second: a uint16_t.
  kBgrtTable = 12,            // Second: the pointer to the boot-graphics table.
  kBgrtTableKey = 13,         // Second: its ACPI table key.
};

struct EXTERNAL_UI_LANGUAGE {
  const char* code;
  const char16_t* name;
  uint16_t name_id;
};

struct EXTERNAL_UI_FLAGS {
  uint8_t reserved[2];
  bool stay_in_setup;
  bool external_ui_owns_state;  // Only the external UI sets this.
};
static_assert(sizeof(EXTERNAL_UI_FLAGS) == 4);

enum class PasswordCheckKind : uint32_t { kPost = 0, kEntry = 1 };

struct EXTERNAL_SETUP_UI_PROTOCOL {
  static constexpr EFI_GUID kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  // These stand in for the POST service's operations of the same names.
  decltype(POST_SERVICE_PROTOCOL::ShowPostMessageBox) ShowPostMessageBox;
  decltype(POST_SERVICE_PROTOCOL::InitPostProgressBar) InitPostProgressBar;
  decltype(POST_SERVICE_PROTOCOL::DrawPostProgressBar) DrawPostProgressBar;
  decltype(POST_SERVICE_PROTOCOL::GetPostStatus) GetPostStatus;
  decltype(POST_SERVICE_PROTOCOL::ShowPostTextBox) ShowPostTextBox;
  decltype(POST_SERVICE_PROTOCOL::ShowPostMenu) ShowPostMenu;
  decltype(POST_SERVICE_PROTOCOL::ShowPostMessageBoxEx) ShowPostMessageBoxEx;
  decltype(POST_SERVICE_PROTOCOL::ShowPostInfoBox) ShowPostInfoBox;
  decltype(POST_SERVICE_PROTOCOL::ShowPostListSelection) ShowPostListSelection;

  // EFI_ABORTED makes the caller read again; EFI_TIMEOUT ends the prompt.
  EFI_STATUS(EFIAPI* ReadPassword)
  (char16_t* buffer, size_t max_length, size_t column, size_t row, uint64_t reserved);
  void(EFIAPI* DrawPasswordBox)(uint16_t title_id, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordMessage)(size_t width, uint16_t message_id, size_t column, size_t row,
                                    bool wait);

  void(EFIAPI* Initialize)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
  void* unused;
  EFI_STATUS(EFIAPI* SetData)(ExternalUiData code, bool set, void* first, void* second);
  // Runs a whole password check. Returns 1 for restricted access, 2 for full access, else 0.
  uint32_t(EFIAPI* CheckPassword)(PasswordCheckKind kind, size_t* tries, uint64_t reserved);
};
static_assert(sizeof(EXTERNAL_SETUP_UI_PROTOCOL) == 16 * sizeof(void*));
