// The values that IFR expressions compute with, and the operators that both evaluators share.
#pragma once

#include <optional>
#include <vector>

#include "setup_core/ifr/ifr_walk.h"

struct EXPRESSION_VALUE {
  uint8_t type = EFI_IFR_TYPE_OTHER;  // An EFI_IFR_TYPE; "other" is the undefined value.
  uint64_t number = 0;                // For a string, its id in the form set's package.

  static EXPRESSION_VALUE Number(uint64_t number) { return {EFI_IFR_TYPE_NUM_SIZE_64, number}; }
  static EXPRESSION_VALUE Boolean(bool value) { return {EFI_IFR_TYPE_BOOLEAN, value}; }
  static EXPRESSION_VALUE String(uint16_t id) { return {EFI_IFR_TYPE_STRING, id}; }

  bool is_defined() const { return type < EFI_IFR_TYPE_OTHER; }
  bool is_integer() const { return type <= EFI_IFR_TYPE_NUM_SIZE_64; }
  bool is_boolean() const { return type == EFI_IFR_TYPE_BOOLEAN; }
  bool is_string() const { return type == EFI_IFR_TYPE_STRING; }
  // Arithmetic also takes booleans, times and dates as numbers.
  bool is_arithmetic() const { return type <= EFI_IFR_TYPE_DATE; }

  bool operator==(const EXPRESSION_VALUE&) const = default;
};

// The status of an operator that finds too few operands.
inline constexpr EFI_STATUS kStackUnderflow = EFI_ACCESS_DENIED;

class ExpressionStack {
 public:
  void PushExpressionValue(const EXPRESSION_VALUE& value) { values_.push_back(value); }

  // Pops the operands, given in the order in which they were pushed. With too few on the stack
  // nothing is popped.
  template <typename... Values>
  bool PopExpressionValue(Values&... operands) {
    if (values_.size() < sizeof...(operands)) return false;
    const size_t first = values_.size() - sizeof...(operands);
    size_t next = first;
    ((operands = values_[next++]), ...);
    values_.resize(first);
    return true;
  }

  bool empty() const { return values_.empty(); }

 private:
  std::vector<EXPRESSION_VALUE> values_;
};

// Negative, zero or positive. Numbers compare as signed; strings, which are those of `package`,
// by their code units. Nothing for undefined values, missing strings, or a string and a number.
std::optional<int> CompareExpressionValues(const EXPRESSION_VALUE& left,
                                           const EXPRESSION_VALUE& right, EFI_HII_HANDLE package);

// EQUAL to LESS_EQUAL; nothing when the operands cannot be compared.
bool IsComparisonOp(uint8_t opcode);
std::optional<bool> ApplyComparison(uint8_t opcode, const EXPRESSION_VALUE& left,
                                    const EXPRESSION_VALUE& right, EFI_HII_HANDLE package);

// The binary operators from BITWISE_AND to MODULO; nothing for other operands than numbers, and
// for a division by zero.
bool IsArithmeticOp(uint8_t opcode);
std::optional<uint64_t> ApplyArithmetic(uint8_t opcode, const EXPRESSION_VALUE& left,
                                        const EXPRESSION_VALUE& right);

// The value of a UINT8 to UINT64 opcode; undefined for any other.
EXPRESSION_VALUE ReadConstant(const IfrOp* op);
