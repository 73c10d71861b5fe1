#include "post_boot/services/message_boxes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "platform/event.h"
#include "post_boot/options/platform_languages.h"
#include "post_boot/screen/text_console.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "support/text.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/engine_messages.h"
#include "text_ui/input/key_input.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/graphics_screen.h"

namespace {

constexpr size_t kMaxCustomButtons = 4;

// Boxes show strings of a package, so each kind of box keeps a pair of ids for its callers' texts.
ENGINE_MESSAGE gMessageBoxStrings;
ENGINE_MESSAGE gMessageBoxExStrings;
ENGINE_MESSAGE gTextBoxStrings;
ENGINE_MESSAGE gInfoBoxStrings = {StringId::kProgressTitle, StringId::kProgressText};

std::unique_ptr<MESSAGE_BOX_OBJECT> gPassiveBox;
// Tells a timer whether the box is still the one that it was set for.
uintptr_t gPassiveBoxSerial = 0;

bool StoreString(uint16_t& id, const char16_t* text) {
  // A driver may show a box before the POST screen has loaded the languages.
  if (gLanguageList.empty()) LoadPlatformLanguages();
  const uint16_t stored = SetStringInAllLanguages(gEngineHiiHandle, id, ViewOf(text));
  if (stored != kNoString) id = stored;
  return stored != kNoString;
}

bool StoreStrings(ENGINE_MESSAGE& message, const char16_t* title, const char16_t* text) {
  return StoreString(message.title_id, title) && StoreString(message.text_id, text);
}

POST_KEY ToPostKey(const KEY_CODE_DATA& key) {
  return {key.Key.ScanCode, key.Key.UnicodeChar, key.KeyState.KeyShiftState};
}

// A message box that keys other than those of its buttons can close.
class KeyedMessageBox : public MESSAGE_BOX_OBJECT {
 public:
  KeyedMessageBox(std::span<const POST_KEY> keys, bool closes_on_any_key)
      : keys_(keys), closes_on_any_key_(closes_on_any_key) {}

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override {
    if (action.key() && Closes(*action.key())) closing_key_ = ToPostKey(*action.key());
    return closing_key_ ? EFI_SUCCESS : MESSAGE_BOX_OBJECT::HandleAction(action);
  }

  const std::optional<POST_KEY>& closing_key() const { return closing_key_; }

 private:
  bool Closes(const KEY_CODE_DATA& key) const {
    return closes_on_any_key_ || std::ranges::any_of(keys_, [&](const POST_KEY& listed) {
             return MatchKey(key, listed.scan_code, listed.character, listed.shift_state);
           });
  }

  std::span<const POST_KEY> keys_;
  bool closes_on_any_key_;
  std::optional<POST_KEY> closing_key_;
};

void EFIAPI OnTextBoxTimer(EFI_EVENT event, void* serial) {
  if (reinterpret_cast<uintptr_t>(serial) == gPassiveBoxSerial) gPassiveBox.reset();
  gBS->CloseEvent(event);
}

EFI_STATUS OpenInfoBox(const char16_t* title, const char16_t* text, const char16_t* footer,
                       void** handle) {
  if (!StoreStrings(gInfoBoxStrings, title, text)) return EFI_OUT_OF_RESOURCES;
  auto* box = new MESSAGE_BOX_OBJECT;
  if (footer) box->SetFooter(footer);
  box->Initialize(gInfoBoxStrings);
  box->SetType(kPostBoxProgress);
  *handle = box;
  return box->Draw();
}

EFI_STATUS UpdateInfoBox(MESSAGE_BOX_OBJECT& box, const char16_t* text, size_t percent,
                         POST_KEY* pressed) {
  if (text) StoreString(gInfoBoxStrings.text_id, text);
  box.SetPercent(percent);
  box.Draw();

  KEY_CODE_DATA key{};
  if (!EFI_ERROR(ReadKeyWithTimeout(key)) && pressed) *pressed = ToPostKey(key);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS DrawMessageBox(const char16_t* title, const char16_t* text, uint8_t type,
                          uint8_t* result) {
  if (!StoreStrings(gMessageBoxStrings, title, text)) return EFI_OUT_OF_RESOURCES;

  SavedGraphicsScreen beneath;
  if (gPostState == PostState::kTextScreen) beneath = CopyGraphicsScreen();
  const uint8_t button = ShowQueryBox(gMessageBoxStrings, type);
  if (beneath.pixels) {
    PaintGraphicsScreen(beneath);
    InvalidateShadowScreen();
  }
  if (result) *result = button;
  return EFI_SUCCESS;
}

EFI_STATUS DrawMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* footer,
                            uint32_t flags, uint8_t type, const uint16_t* button_ids,
                            size_t button_count, const POST_KEY* keys, size_t key_count,
                            uint8_t* result, POST_KEY* pressed) {
  const uint8_t buttons = type & kPostBoxButtonMask;
  const bool custom = buttons == kPostBoxCustomButtons;
  if (!title || !text || (!button_ids && (custom || button_count != 0)) ||
      (!keys && key_count != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  if (custom && button_count > kMaxCustomButtons) return EFI_UNSUPPORTED;
  if (!StoreStrings(gMessageBoxExStrings, title, text)) return EFI_OUT_OF_RESOURCES;
  if (flags & kPostBoxClearScreen) BlankTextScreen();

  uint8_t button = kPostBoxNoChoice;
  KeyedMessageBox box({keys, key_count}, key_count == 0 && buttons == kPostBoxNoButtons);
  box.SetStyle(static_cast<uint8_t>(flags));
  if (footer) box.SetFooter(footer);
  box.Initialize(gMessageBoxExStrings);
  box.SetType(type);
  box.SetCustomButtons({button_ids, button_ids + button_count});
  box.SetCallback([&](uint8_t chosen) { button = chosen; });
  RunDialog(box, [&] { return button != kPostBoxNoChoice || box.closing_key(); });

  if (result) *result = button;
  if (pressed && box.closing_key()) *pressed = *box.closing_key();
  return EFI_SUCCESS;
}

EFI_STATUS DrawTextBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer) {
  if (!StoreStrings(gTextBoxStrings, title, text)) return EFI_OUT_OF_RESOURCES;
  return ShowPassiveBox(gTextBoxStrings, seconds, timer);
}

EFI_STATUS ShowPassiveBox(const ENGINE_MESSAGE& message, size_t seconds, EFI_EVENT* timer) {
  // The timer of the earlier box must not fire while that is being replaced.
  const ScopedTpl no_timers(std::max(CurrentTpl(), TPL_CALLBACK));
  void* const serial = reinterpret_cast<void*>(++gPassiveBoxSerial);
  gPassiveBox = std::make_unique<MESSAGE_BOX_OBJECT>();
  gPassiveBox->Initialize(message);
  gPassiveBox->Draw();
  if (seconds == 0) return EFI_SUCCESS;

  const EFI_EVENT event =
      ScopedEvent::CreateTimerEvent(TimerRelative, seconds * kTimerSecond, OnTextBoxTimer, serial)
          .Release();
  if (timer) *timer = event;
  return event ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS DrawInfoBox(PostInfoBoxAction action, const char16_t* title, const char16_t* text,
                       const char16_t* footer, size_t percent, void** box, POST_KEY* pressed) {
  if (!box) return EFI_UNSUPPORTED;
  switch (action) {
    case PostInfoBoxAction::kOpen:
      return OpenInfoBox(title, text, footer, box);
    case PostInfoBoxAction::kUpdate:
      if (!*box) return EFI_UNSUPPORTED;
      return UpdateInfoBox(*static_cast<MESSAGE_BOX_OBJECT*>(*box), text, percent, pressed);
    case PostInfoBoxAction::kClose:
      delete static_cast<MESSAGE_BOX_OBJECT*>(std::exchange(*box, nullptr));
      break;
  }
  return EFI_SUCCESS;
}
