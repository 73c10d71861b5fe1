// The setup variables that the setup data must place at fixed indices.
#pragma once

#include <cstdint>
#include <span>

enum VariableIndex : uint32_t {
  kTpmVariable = 0,  // Index 0 also stands for "no variable" in controls that have no value.
  kLanguageVariable = 1,
  kTimeoutVariable = 2,
  kUserDefaultsVariable = 3,
  kFrontEndListVariable = 4,
  kPasswordVariable = 5,
  kHddSecurityVariable = 6,
  kBootOrderVariable = 7,
  kLegacyOrderVariable = 8,
  kDeleteBootOptionVariable = 9,
  kAddBootOptionVariable = 10,
  kBootOptionCountVariable = 11,
  kBootMenuItemCountVariable = 12,
  kLegacyGroupCountVariable = 13,
  kLegacyDeviceCountVariable = 15,
  kDynamicPageCountVariable = 18,
  kDriverOptionCountVariable = 22,
  kDriverOrderVariable = 23,
  kAddDriverOptionVariable = 24,
  kDeleteDriverOptionVariable = 25,
};

// The boot, legacy and driver orders are cached with their disabled entries marked.
constexpr bool IsOrderView(uint32_t index) {
  return index == kBootOrderVariable || index == kLegacyOrderVariable ||
         index == kDriverOrderVariable;
}

// Controls see the language and the orders in another form than their stores hold.
constexpr bool IsView(uint32_t index) { return index == kLanguageVariable || IsOrderView(index); }

struct IndexRange {
  uint32_t first;
  uint32_t last;
};

constexpr bool IsInRanges(uint32_t index, std::span<const IndexRange> ranges) {
  for (const IndexRange& range : ranges) {
    if (index >= range.first && index <= range.last) return true;
  }
  return false;
}
