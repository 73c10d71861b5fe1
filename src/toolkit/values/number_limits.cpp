#include "toolkit/values/number_limits.h"

#include <algorithm>

#include "toolkit/values/value_text.h"

NumberLimits::NumberLimits(const NumberRange& range, ValueType type)
    : type_(type),
      base_(range.base),
      minimum_(WidenInteger(range.minimum, type)),
      maximum_(WidenInteger(range.maximum, type)),
      step_(range.step) {}

bool NumberLimits::IsAbove(uint64_t a, uint64_t b) const {
  return IsSignedType(type_) ? static_cast<int64_t>(a) > static_cast<int64_t>(b) : a > b;
}

bool NumberLimits::Contains(uint64_t value) const {
  return !IsAbove(minimum_, value) && !IsAbove(value, maximum_);
}

uint64_t NumberLimits::StepUp(uint64_t value) const {
  return IsAbove(maximum_, value) && step_ <= maximum_ - value ? value + step_ : value;
}

uint64_t NumberLimits::StepDown(uint64_t value) const {
  return IsAbove(value, minimum_) && step_ <= value - minimum_ ? value - step_ : value;
}

uint64_t NumberLimits::AlignToStep(uint64_t value) const {
  return step_ == 0 ? value : value - (value - minimum_) % step_;
}

// A negative minimum may be written longer than the maximum, and than the values between them.
TextLimits NumberLimits::Lengths() const {
  const size_t of_minimum = CountValueDigits(base_, minimum_, type_);
  const size_t of_maximum = CountValueDigits(base_, maximum_, type_);
  return {static_cast<uint16_t>(IsAbove(0, minimum_) ? 1 : of_minimum),
          static_cast<uint16_t>(std::max({of_minimum, of_maximum, size_t{1}}))};
}
