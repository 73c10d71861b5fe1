// The shape of what the forms compiler generates; see docs/forms.md.
#pragma once

#include <cstdint>
#include <span>

#include "platform/uefi/base.h"

namespace board {

enum class StoreKind : uint8_t { kEfi, kBuffer, kNameValue };

// Where one name of a name/value store lies in the store's layout.
struct NamedValue {
  const char16_t* name;
  uint16_t offset;
  uint16_t size;
  bool is_text;
};

struct CompiledStore {
  StoreKind kind;
  const char16_t* name;
  EFI_GUID guid;
  uint32_t attributes;
  uint16_t size;
  std::span<const uint8_t> defaults;  // empty when the source gives none
  std::span<const NamedValue> names;
};

struct CompiledFormSet {
  EFI_GUID guid;
  std::span<const uint8_t> package_list;  // the form package, then one string package a language
  std::span<const CompiledStore* const> stores;
};

struct CompiledForms {
  std::span<const CompiledFormSet* const> form_sets;
  std::span<const CompiledStore* const> stores;
  std::span<const uint8_t> setup_data;  // without the section's sub-type GUID
  std::span<const uint8_t> standard_defaults;
  std::span<const uint8_t> manufacturing_defaults;
};

}  // namespace board
