#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/values/value_record.h"

// A NumberRange read for one integer kind. Values are 64-bit patterns, as in value_text.h.
class NumberLimits {
 public:
  NumberLimits(const NumberRange& range, ValueType type);

  bool Contains(uint64_t value) const;
  // One step up or down, or the same value when that would pass the limit.
  uint64_t StepUp(uint64_t value) const;
  uint64_t StepDown(uint64_t value) const;
  // The nearest value at or below this one that is a whole number of steps above the minimum.
  uint64_t AlignToStep(uint64_t value) const;

  // How many characters a typed value may have.
  TextLimits Lengths() const;

 private:
  bool IsAbove(uint64_t a, uint64_t b) const;

  ValueType type_;
  DisplayBase base_;
  uint64_t minimum_;
  uint64_t maximum_;
  uint64_t step_;
};
