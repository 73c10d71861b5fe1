#include "toolkit/core/navigation.h"

#include <utility>

namespace {

constexpr std::pair<KeyAction, WidgetMessage> kNavigation[] = {
    {KeyAction::kLeft, WidgetMessage::kNavLeft},
    {KeyAction::kRight, WidgetMessage::kNavRight},
    {KeyAction::kUp, WidgetMessage::kNavUp},
    {KeyAction::kDown, WidgetMessage::kNavDown},
    {KeyAction::kPageUp, WidgetMessage::kNavPageUp},
    {KeyAction::kPageDown, WidgetMessage::kNavPageDown},
    {KeyAction::kTab, WidgetMessage::kNavTab},
    {KeyAction::kHome, WidgetMessage::kNavHome},
    {KeyAction::kEnd, WidgetMessage::kNavEnd},
};

}  // namespace

std::optional<WidgetMessage> NavigationMessageFor(KeyAction action) {
  for (const auto& [key, message] : kNavigation) {
    if (key == action) return message;
  }
  return std::nullopt;
}

KeyAction NavigationKeyFor(WidgetMessage message) {
  for (const auto& [key, posted] : kNavigation) {
    if (posted == message) return key;
  }
  return KeyAction::kNone;
}
