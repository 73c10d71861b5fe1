#include "setup_core/expressions/expression_value.h"

#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_value.h"

namespace {

constexpr uint64_t kShiftCountMask = 63;

std::optional<int> CompareStrings(uint16_t left_id, uint16_t right_id, EFI_HII_HANDLE package) {
  if (left_id == 0 || right_id == 0) return std::nullopt;
  if (left_id == right_id) return 0;
  const auto left = GetHiiString(package, left_id);
  const auto right = GetHiiString(package, right_id);
  if (!left || !right) return std::nullopt;
  return left->compare(*right);
}

}  // namespace

std::optional<int> CompareExpressionValues(const EXPRESSION_VALUE& left,
                                           const EXPRESSION_VALUE& right, EFI_HII_HANDLE package) {
  if (!left.is_defined() || !right.is_defined()) return std::nullopt;
  if (left.is_string() != right.is_string()) return std::nullopt;
  if (left.is_string()) return CompareStrings(left.number, right.number, package);
  if (left.number == right.number) return 0;
  return static_cast<int64_t>(left.number) < static_cast<int64_t>(right.number) ? -1 : 1;
}

bool IsComparisonOp(uint8_t opcode) {
  return opcode >= EFI_IFR_EQUAL_OP && opcode <= EFI_IFR_LESS_EQUAL_OP;
}

std::optional<bool> ApplyComparison(uint8_t opcode, const EXPRESSION_VALUE& left,
                                    const EXPRESSION_VALUE& right, EFI_HII_HANDLE package) {
  if (!right.is_integer() && !right.is_boolean() && !right.is_string()) return std::nullopt;
  const std::optional<int> order = CompareExpressionValues(left, right, package);
  if (!order) return std::nullopt;
  switch (opcode) {
    case EFI_IFR_EQUAL_OP:
      return *order == 0;
    case EFI_IFR_NOT_EQUAL_OP:
      return *order != 0;
    case EFI_IFR_GREATER_THAN_OP:
      return *order > 0;
    case EFI_IFR_GREATER_EQUAL_OP:
      return *order >= 0;
    case EFI_IFR_LESS_THAN_OP:
      return *order < 0;
    default:
      return *order <= 0;
  }
}

bool IsArithmeticOp(uint8_t opcode) {
  return opcode >= EFI_IFR_BITWISE_AND_OP && opcode <= EFI_IFR_MODULO_OP &&
         opcode != EFI_IFR_BITWISE_NOT_OP;
}

std::optional<uint64_t> ApplyArithmetic(uint8_t opcode, const EXPRESSION_VALUE& left,
                                        const EXPRESSION_VALUE& right) {
  if (!left.is_arithmetic() || !right.is_arithmetic()) return std::nullopt;
  // Forms rely on factors and divisors being cut to 32 bits.
  const uint32_t low_right = static_cast<uint32_t>(right.number);
  switch (opcode) {
    case EFI_IFR_BITWISE_AND_OP:
      return left.number & right.number;
    case EFI_IFR_BITWISE_OR_OP:
      return left.number | right.number;
    case EFI_IFR_SHIFT_LEFT_OP:
      return left.number << (right.number & kShiftCountMask);
    case EFI_IFR_SHIFT_RIGHT_OP:
      return left.number >> (right.number & kShiftCountMask);
    case EFI_IFR_ADD_OP:
      return left.number + right.number;
    case EFI_IFR_SUBTRACT_OP:
      return left.number - right.number;
    case EFI_IFR_MULTIPLY_OP:
      return left.number * low_right;
    default:
      if (low_right == 0) return std::nullopt;
      return opcode == EFI_IFR_DIVIDE_OP ? left.number / low_right : left.number % low_right;
  }
}

EXPRESSION_VALUE ReadConstant(const IfrOp* op) {
  const std::span<const uint8_t> bytes = ReadIfrConstant(op);
  if (bytes.empty()) return {};
  return {static_cast<uint8_t>(op->OpCode - EFI_IFR_UINT8_OP), ToNumber(bytes)};
}
