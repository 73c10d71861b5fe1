// The driver's services for the platform's boot manager and for other drivers during POST.
#pragma once

#include "platform/uefi/base.h"

// How far the start-up has come.
enum class PostState : uint64_t {
  kStarting = 0,
  kTextScreen = 1,  // The text screen has been rebuilt; stays until the next step.
  kLogoScreen = 2,
  kPostFlow = 3,  // The options and languages are loaded.
  kSetupEntered = 4,
  kInSetup = 5,   // The graphical setup is running.
  kBootMenu = 6,  // Setup is to open with the boot menu.
  kBooting = 7,
};

// A key with its UEFI shift state, as the menu and the extended message box take and report it.
struct POST_KEY {
  uint16_t scan_code;
  char16_t character;
  uint32_t shift_state;

  bool operator==(const POST_KEY&) const = default;
};
static_assert(sizeof(POST_KEY) == 8);

enum class PostMenuItemKind : uint8_t {
  kNormal = 0,
  kDisabled = 1,  // Shown grey and stepped over.
  kHidden = 2,    // Not shown; its key runs its callback.
  kExitKey = 3,   // Not shown; its key closes the menu with EFI_ABORTED.
};

// String ids with a meaning of their own in a menu.
inline constexpr uint16_t kPostMenuSeparator = 0;
inline constexpr uint16_t kPostMenuNotOffered = 1;
inline constexpr uint16_t kPostMenuNoTitle = 0xFFFF;

struct POST_MENU_ITEM {
  uint16_t string_id;
  uint16_t reserved0;
  POST_KEY key;
  uint32_t reserved1;
  // Run when the item is chosen. It may change the caller's items; the menu then stays open and
  // shows the changes. An item without a callback closes the menu.
  EFI_STATUS(EFIAPI* callback)(uint64_t context);
  uint64_t context;
  PostMenuItemKind kind;
  uint8_t reserved2[7];
};
static_assert(sizeof(POST_MENU_ITEM) == 40);
static_assert(offsetof(POST_MENU_ITEM, key) == 4);
static_assert(offsetof(POST_MENU_ITEM, callback) == 16);
static_assert(offsetof(POST_MENU_ITEM, kind) == 32);

enum class PostInputFilter : uint8_t {
  kNone = 0,
  kDigits = 1,
  kLetters = 2,
  kLettersAndDigits = 3,
  kAskCaller = 4,
};

struct POST_INPUT_FIELD {
  uint16_t label_id;
  uint8_t max_length;
  PostInputFilter filter;
  bool masked;
  uint8_t reserved[3];
  char16_t* text;  // Room for max_length + 1 characters: the initial text in, the entered text out.
};
static_assert(sizeof(POST_INPUT_FIELD) == 16);

// Decides whether `character` may be appended to `text` in a field with
// PostInputFilter::kAskCaller.
using POST_INPUT_VALIDATOR = bool(EFIAPI*)(uint16_t field, char16_t character,
                                           const char16_t* text);

// Where an image or a line of text is placed on the graphics screen; x and y are margins from the
// edges named. Values above kCustom place like kCustom.
enum class ScreenPosition : uint32_t {
  kLeftTop = 0,
  kCenterTop = 1,
  kRightTop = 2,
  kRightCenter = 3,
  kRightBottom = 4,
  kCenterBottom = 5,
  kLeftBottom = 6,
  kLeftCenter = 7,
  kCenter = 8,
  kCustom = 9,
};

// The low nibble of a message-box type. The high nibble justifies the text: 0 centre, 1 left,
// 2 right.
inline constexpr uint8_t kPostBoxNoButtons = 0;
inline constexpr uint8_t kPostBoxOk = 1;
inline constexpr uint8_t kPostBoxOkCancel = 2;
inline constexpr uint8_t kPostBoxYesNo = 3;
inline constexpr uint8_t kPostBoxCustomButtons = 4;
inline constexpr uint8_t kPostBoxProgress = 5;
inline constexpr uint8_t kPostBoxButtonMask = 0x0F;

// Results of a message box; custom button n gives n.
inline constexpr uint8_t kPostBoxFirstButton = 0;
inline constexpr uint8_t kPostBoxSecondButton = 1;  // Also Esc.
inline constexpr uint8_t kPostBoxNoChoice = 0xFF;

// The flags of ShowPostMessageBoxEx hold the colour style in their low byte.
inline constexpr uint32_t kPostBoxClearScreen = 0x1000;

// The only mode of ShowPostMessageEx.
inline constexpr uint32_t kPostMessageContinueLine = 1;

enum class PostInfoBoxAction : uint32_t { kOpen = 1, kUpdate = 2, kClose = 3 };

// Operations that draw give EFI_NOT_READY while the system table has no ConOut. The graphical setup
// replaces five of the operations while it runs, so callers must not keep copies of the pointers.
struct POST_SERVICE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // Waits the time-out, enters setup when asked and boots. Normally does not return.
  EFI_STATUS(EFIAPI* RunPostMainFlow)();

  // Print in the POST message area; EFI_UNSUPPORTED while setup owns the screen.
  EFI_STATUS(EFIAPI* ShowPostMessage)(const char16_t* text);
  EFI_STATUS(EFIAPI* ShowPostMessageEx)(const char16_t* text, uint32_t mode);

  // Draws a line over the logo; colours are 0x00RRGGBB. EFI_UNSUPPORTED outside quiet boot.
  EFI_STATUS(EFIAPI* DrawQuietBootText)
  (const char16_t* text, int64_t x, int64_t y, ScreenPosition position, uint32_t foreground,
   uint32_t background);

  EFI_STATUS(EFIAPI* ShowPostMessageBox)
  (const char16_t* title, const char16_t* text, uint8_t type, uint8_t* result);

  // Leaves the logo for the text screen.
  EFI_STATUS(EFIAPI* SwitchToPostTextScreen)();

  EFI_STATUS(EFIAPI* SetPostCursor)(size_t column, size_t row);
  EFI_STATUS(EFIAPI* GetPostCursor)(size_t* column, size_t* row);

  // The driver's own bar works, yet both report the failure to find an external setup UI.
  EFI_STATUS(EFIAPI* InitPostProgressBar)
  (size_t x, size_t y, size_t width, size_t height, size_t steps);
  EFI_STATUS(EFIAPI* DrawPostProgressBar)();

  // The PostState. The arguments only matter to an external setup UI.
  uint32_t(EFIAPI* GetPostStatus)(uint64_t, uint64_t, uint64_t, uint64_t);

  // A box without buttons that a timer removes; it stays when `seconds` is 0.
  EFI_STATUS(EFIAPI* ShowPostTextBox)
  (const char16_t* title, const char16_t* text, size_t seconds, EFI_EVENT* timer);

  EFI_STATUS(EFIAPI* SetPostMessageAttribute)(uint8_t attribute);

  // A null `strings` stands for the driver's own package; a `help_id` of 0 shows no help. Esc gives
  // EFI_ABORTED (EFI_UNSUPPORTED in the graphical setup).
  EFI_STATUS(EFIAPI* ShowPostMenu)
  (void* strings, uint16_t title_id, uint16_t help_id, POST_MENU_ITEM* items, uint16_t item_count,
   uint16_t* selected);

  // One of `keys` closes the box without a choice and is reported in `pressed`.
  EFI_STATUS(EFIAPI* ShowPostMessageBoxEx)
  (const char16_t* title, const char16_t* text, const char16_t* footer, uint32_t flags,
   uint8_t type, const uint16_t* button_ids, size_t button_count, const POST_KEY* keys,
   size_t key_count, uint8_t* result, POST_KEY* pressed);

  // A box with a progress bar. `box` is kept by the caller between the calls; an update reports a
  // pending key in `pressed`.
  EFI_STATUS(EFIAPI* ShowPostInfoBox)
  (PostInfoBoxAction action, const char16_t* title, const char16_t* text, const char16_t* footer,
   size_t percent, void** box, POST_KEY* pressed);

  EFI_STATUS(EFIAPI* GetPostMessageAttribute)(uint8_t* attribute);

  // A box of input fields. EFI_ABORTED after Esc, which leaves the fields' texts alone.
  EFI_STATUS(EFIAPI* ShowPostListSelection)
  (void* strings, uint16_t title_id, POST_INPUT_FIELD* fields, size_t field_count,
   POST_INPUT_VALIDATOR validate);
};
static_assert(sizeof(POST_SERVICE_PROTOCOL) == 18 * sizeof(void*));
