// Loading the boot and driver options, and putting their orders into normal form.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/device_path.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/variables/variable_index.h"

// What tells boot options from driver options.
struct OptionKind {
  std::vector<BOOT_OPTION>& table;
  uint16_t& disabled_marker;
  const char16_t* name_prefix;
  const char16_t* order_name;
  VariableIndex order_variable;
};
extern const OptionKind kBootOptionKind;
extern const OptionKind kDriverOptionKind;

// Rebuilds both tables, the hot keys and the markers, and normalises the orders. A hand-over loads
// just the first boot option and writes nothing. EFI_NOT_FOUND without Unicode Collation.
EFI_STATUS LoadBootOptions();

// Nothing unless the description and a well-formed device path fit into the variable.
std::optional<BOOT_OPTION> ParseLoadOption(uint16_t number, ConstByteSpan variable);

// Whether `name` is `prefix` and four hexadecimal digits in either case; gives their value.
std::optional<uint16_t> MatchNumberedName(const std::u16string& name, const char16_t* prefix);

std::u16string OptionVariableName(const OptionKind& kind, uint16_t number);

inline const DevicePathNode* PathOf(const BOOT_OPTION& option) {
  return reinterpret_cast<const DevicePathNode*>(option.device_path.data());
}

// The order as it is stored, and as the variable cache holds it.
std::vector<uint16_t> ReadOrder(const OptionKind& kind);
EFI_STATUS WriteOrder(const OptionKind& kind, std::span<const uint16_t> order);
std::vector<uint16_t> ReadOrderView(const OptionKind& kind);

// The other entries keep their order.
template <typename Predicate>
void MoveMatchesToEnd(std::span<uint16_t> entries, Predicate matches) {
  size_t kept = 0;
  for (uint16_t& entry : entries) {
    if (!matches(entry)) std::swap(entries[kept++], entry);
  }
}

bool IsHiddenOption(const OptionKind& kind, uint16_t number);
void MoveHiddenOptionsToEnd(const OptionKind& kind, std::span<uint16_t> order);

// Publishes the numbers of boot options, boot-menu items and driver options.
void WriteOptionCounts();
