#include "board/on_screen_keyboard/key_layout.h"

#include "platform/uefi/console.h"

namespace board {
namespace {

constexpr uint32_t kGap = 4;
constexpr uint32_t kHalfKey = 19;  // widths are counted in half keys
constexpr uint32_t kRowPitch = 34;

class KeyRows {
 public:
  KeyRows& Add(ScreenKey key, uint32_t halves = 2) {
    key.x = x_;
    key.y = y_;
    key.width = halves * kHalfKey - kGap;
    key.height = kRowPitch - kGap;
    keys_.push_back(key);
    x_ += halves * kHalfKey;
    if (x_ >= kKeyboardWidth) {
      x_ = kGap;
      y_ += kRowPitch;
    }
    return *this;
  }

  KeyRows& Characters(std::u16string_view plain, std::u16string_view shifted, uint32_t halves = 2) {
    for (size_t i = 0; i < plain.size(); ++i) {
      Add({.character = plain[i], .shifted = shifted[i]}, halves);
    }
    return *this;
  }

  KeyRows& Named(std::u16string_view name, char16_t character, uint32_t halves) {
    return Add({.name = name, .character = character, .shifted = character}, halves);
  }

  KeyRows& Scan(std::u16string_view name, uint16_t scan_code) {
    return Add({.name = name, .scan_code = scan_code});
  }

  std::vector<ScreenKey> Take() { return std::move(keys_); }

 private:
  std::vector<ScreenKey> keys_;
  uint32_t x_ = kGap;
  uint32_t y_ = kGap;
};

}  // namespace

std::vector<ScreenKey> LayOutKeys() {
  KeyRows rows;
  rows.Scan(u"Esc", SCAN_ESC).Characters(u"1234567890-=", u"!@#$%^&*()_+").Named(u"Back", u'\b', 4);
  rows.Named(u"Tab", u'\t', 3)
      .Characters(u"qwertyuiop[]", u"QWERTYUIOP{}")
      .Characters(u"\\", u"|", 3);
  rows.Add({.kind = ScreenKey::Kind::kCapsLock, .name = u"Caps"}, 4)
      .Characters(u"asdfghjkl;'", u"ASDFGHJKL:\"")
      .Named(u"Enter", u'\r', 4);
  rows.Add({.kind = ScreenKey::Kind::kShift, .name = u"Shift"}, 4)
      .Characters(u"zxcvbnm,./`", u"ZXCVBNM<>?~")
      .Scan(u"\u2191", SCAN_UP)
      .Characters(u"+", u"+");
  rows.Named(u"Space", u' ', 24)
      .Scan(u"\u2190", SCAN_LEFT)
      .Scan(u"\u2193", SCAN_DOWN)
      .Scan(u"\u2192", SCAN_RIGHT);
  return rows.Take();
}

}  // namespace board
