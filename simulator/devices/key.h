/*
 * Describes one keystroke as a constant value around EFI_KEY_DATA, the form in which the keyboard
 * hands it to the code that reads it. A key made here from a character has a null scan code, and
 * one made from a scan code has a null character. Modifiers are added by functions that return a
 * changed copy, so the shared constants stay as they are.
 */
#pragma once

#include "platform/uefi/console.h"

namespace sim {

// A keystroke as a test names it: Key::kF10, Key('y'), Key::kTab.WithShift().
class Key {
 public:
  // Implicit, so that a plain char16_t can stand where a Key is expected, as in Press(u'y').
  constexpr Key(char16_t character) : data_{{SCAN_NULL, character}, kNoModifiers} {}
  constexpr explicit Key(const EFI_KEY_DATA& data) : data_(data) {}

  static constexpr Key Scan(uint16_t code) { return Key({{code, CHAR_NULL}, kNoModifiers}); }

  // Adds to the modifiers already there: Key::kTab.WithShift().WithControl() holds both bits.
  constexpr Key With(uint32_t shift_state) const {
    Key key = *this;
    key.data_.KeyState.KeyShiftState |= shift_state;
    return key;
  }
  constexpr Key WithShift() const { return With(EFI_LEFT_SHIFT_PRESSED); }
  constexpr Key WithControl() const { return With(EFI_LEFT_CONTROL_PRESSED); }
  constexpr Key WithAlt() const { return With(EFI_LEFT_ALT_PRESSED); }

  constexpr const EFI_KEY_DATA& data() const { return data_; }

  // Only declared here, because the class is still incomplete at this point; the definitions after
  // it make them constexpr.
  static const Key kEnter, kTab, kBackspace, kSpace, kEscape, kDelete;
  static const Key kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown;
  static const Key kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12;

 private:
  // The valid bits tell a reader that no modifier is held, rather than that the state is unknown.
  // With() keeps them, since it only sets bits.
  static constexpr EFI_KEY_STATE kNoModifiers = {EFI_SHIFT_STATE_VALID, EFI_TOGGLE_STATE_VALID};

  EFI_KEY_DATA data_;
};

inline constexpr Key Key::kEnter = CHAR_CARRIAGE_RETURN;
inline constexpr Key Key::kTab = CHAR_TAB;
inline constexpr Key Key::kBackspace = CHAR_BACKSPACE;
inline constexpr Key Key::kSpace = u' ';
inline constexpr Key Key::kEscape = Scan(SCAN_ESC);
inline constexpr Key Key::kDelete = Scan(SCAN_DELETE);
inline constexpr Key Key::kUp = Scan(SCAN_UP);
inline constexpr Key Key::kDown = Scan(SCAN_DOWN);
inline constexpr Key Key::kLeft = Scan(SCAN_LEFT);
inline constexpr Key Key::kRight = Scan(SCAN_RIGHT);
inline constexpr Key Key::kHome = Scan(SCAN_HOME);
inline constexpr Key Key::kEnd = Scan(SCAN_END);
inline constexpr Key Key::kPageUp = Scan(SCAN_PAGE_UP);
inline constexpr Key Key::kPageDown = Scan(SCAN_PAGE_DOWN);
inline constexpr Key Key::kF1 = Scan(SCAN_F1);
inline constexpr Key Key::kF2 = Scan(SCAN_F2);
inline constexpr Key Key::kF3 = Scan(SCAN_F3);
inline constexpr Key Key::kF4 = Scan(SCAN_F4);
inline constexpr Key Key::kF5 = Scan(SCAN_F5);
inline constexpr Key Key::kF6 = Scan(SCAN_F6);
inline constexpr Key Key::kF7 = Scan(SCAN_F7);
inline constexpr Key Key::kF8 = Scan(SCAN_F8);
inline constexpr Key Key::kF9 = Scan(SCAN_F9);
inline constexpr Key Key::kF10 = Scan(SCAN_F10);
inline constexpr Key Key::kF11 = Scan(SCAN_F11);
inline constexpr Key Key::kF12 = Scan(SCAN_F12);

}  // namespace sim
