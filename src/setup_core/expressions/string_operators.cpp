#include "setup_core/expressions/string_operators.h"

#include <algorithm>

#include "platform/format.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/services/collation.h"
#include "support/text.h"
#include "support/wide_text.h"

namespace {

using Value = EXPRESSION_VALUE;
using Text = std::u16string;

enum NumberFormat : uint8_t { kUnsignedDecimal, kSignedDecimal, kLowerHex, kUpperHex };
enum FindFormat : uint8_t { kCaseSensitive, kCaseInsensitive };
enum SpanFlags : uint8_t { kFirstInside, kFirstOutside };

constexpr size_t kMaxHexDigits = 16;

bool IsInRanges(char16_t character, std::u16string_view ranges) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if (character >= ranges[i] && character <= ranges[i + 1]) return true;
  }
  return false;
}

class StringOperators {
 public:
  StringOperators(EFI_HII_HANDLE package, ExpressionStack& stack)
      : package_(package), stack_(stack) {}

  std::optional<EFI_STATUS> Apply(const IfrOp* op) {
    const auto option = IfrField<uint8_t>(op, ifr_offset::kOperand);
    switch (op->OpCode) {
      case EFI_IFR_STRING_REF1_OP:
        return Push(Value::String(IfrField<uint16_t>(op, ifr_offset::kOperand)));
      case EFI_IFR_STRING_REF2_OP:
        return StringById();
      case EFI_IFR_TO_LOWER_OP:
      case EFI_IFR_TO_UPPER_OP:
        return ChangeCase(op->OpCode);
      case EFI_IFR_TO_UINT_OP:
        return ToUint();
      case EFI_IFR_TO_STRING_OP:
        return ToString(option);
      case EFI_IFR_TO_BOOLEAN_OP:
        return ToBoolean();
      case EFI_IFR_LENGTH_OP:
        return Length();
      case EFI_IFR_CATENATE_OP:
        return Catenate();
      case EFI_IFR_MATCH_OP:
        return Match();
      case EFI_IFR_MID_OP:
        return Mid();
      case EFI_IFR_FIND_OP:
        return Find(option);
      case EFI_IFR_TOKEN_OP:
        return Token();
      case EFI_IFR_SPAN_OP:
        return Span(option);
      default:
        return std::nullopt;
    }
  }

 private:
  EFI_STATUS Push(const Value& value) {
    stack_.PushExpressionValue(value);
    return EFI_SUCCESS;
  }

  EFI_STATUS PushText(std::u16string_view text) {
    const uint16_t id = AddStringInAllLanguages(package_, text);
    return id == kNoString ? EFI_OUT_OF_RESOURCES : Push(Value::String(id));
  }

  std::optional<Text> Fetch(const Value& string) const {
    return GetHiiString(package_, static_cast<uint16_t>(string.number));
  }

  EFI_STATUS PopOne(uint64_t& number) {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    number = value.number;
    return value.is_integer() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  EFI_STATUS PopOne(Text& text) {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    if (!value.is_string()) return EFI_UNSUPPORTED;
    std::optional<Text> fetched = Fetch(value);
    if (!fetched) return EFI_NOT_FOUND;
    text = std::move(*fetched);
    return EFI_SUCCESS;
  }

  // Pops texts and numbers, given in the order in which they were pushed.
  template <typename First, typename... Rest>
  EFI_STATUS Pop(First& first, Rest&... rest) {
    if constexpr (sizeof...(rest) != 0) {
      if (const EFI_STATUS status = Pop(rest...); EFI_ERROR(status)) return status;
    }
    return PopOne(first);
  }

  EFI_STATUS StringById() {
    Value id;
    if (!stack_.PopExpressionValue(id)) return kStackUnderflow;
    if (!id.is_integer() || id.number > UINT16_MAX) return EFI_NOT_FOUND;
    return Fetch(id) ? Push(Value::String(id.number)) : PushText(u"");
  }

  EFI_STATUS ChangeCase(uint8_t opcode) {
    Text text;
    if (const EFI_STATUS status = Pop(text); EFI_ERROR(status)) return status;
    EFI_UNICODE_COLLATION_PROTOCOL* collation = LocateUnicodeCollation();
    if (!collation) return EFI_NOT_FOUND;
    (opcode == EFI_IFR_TO_LOWER_OP ? collation->StrLwr : collation->StrUpr)(collation, text.data());
    return PushText(text);
  }

  // Only hexadecimal texts convert; any other gives 0.
  EFI_STATUS ToUint() {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    if (value.is_arithmetic()) return Push(Value::Number(value.number));
    if (!value.is_string()) return EFI_UNSUPPORTED;
    std::optional<Text> text = Fetch(value);
    if (!text) return EFI_NOT_FOUND;
    UpperCaseString(*text);
    constexpr std::u16string_view kPrefix = u"0X";
    const size_t prefix = text->find(kPrefix);
    if (prefix == Text::npos) return Push(Value::Number(0));
    const Text digits = text->substr(prefix + kPrefix.size());
    const auto end =
        std::find_if(digits.begin(), digits.end(), [](char16_t c) { return !HexDigitValue(c); });
    if (static_cast<size_t>(end - digits.begin()) > kMaxHexDigits) return EFI_BUFFER_TOO_SMALL;
    return Push(Value::Number(ParseWideNumber(digits, NumberBase::kHexadecimal)));
  }

  EFI_STATUS ToString(uint8_t format) {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    if (value.is_string()) return Push(value);
    if (value.is_boolean()) return PushText(value.number ? u"True" : u"False");
    if (!value.is_integer()) return EFI_UNSUPPORTED;
    switch (format) {
      case kUnsignedDecimal:
      case kSignedDecimal:
        return PushText(Format(u"%d", static_cast<int64_t>(value.number)));
      case kLowerHex:
        return PushText(Format(u"%x", value.number));
      case kUpperHex:
        return PushText(Format(u"%X", value.number));
      default:
        return EFI_UNSUPPORTED;
    }
  }

  EFI_STATUS ToBoolean() {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    if (value.is_arithmetic()) return Push(Value::Boolean(value.number != 0));
    if (!value.is_string()) return Push(value);
    const std::optional<Text> text = Fetch(value);
    if (!text) return EFI_INVALID_PARAMETER;
    return Push(text == u"true" || text == u"false" ? Value::Boolean(text == u"true") : Value{});
  }

  EFI_STATUS Length() {
    Text text;
    const EFI_STATUS status = Pop(text);
    if (status == EFI_UNSUPPORTED) return EFI_INVALID_PARAMETER;
    return EFI_ERROR(status) ? status : Push(Value::Number(text.size()));
  }

  EFI_STATUS Catenate() {
    Text left, right;
    const EFI_STATUS status = Pop(left, right);
    return EFI_ERROR(status) ? status : PushText(left + right);
  }

  EFI_STATUS Match() {
    Text pattern, text;
    if (const EFI_STATUS status = Pop(pattern, text); EFI_ERROR(status)) return status;
    EFI_UNICODE_COLLATION_PROTOCOL* collation = LocateUnicodeCollation();
    if (!collation) return EFI_NOT_FOUND;
    return Push(Value::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str())));
  }

  EFI_STATUS Mid() {
    Text text;
    uint64_t index, length;
    if (const EFI_STATUS status = Pop(text, index, length); EFI_ERROR(status)) return status;
    return PushText(index < text.size() ? text.substr(index, length) : Text());
  }

  EFI_STATUS Find(uint8_t format) {
    if (format != kCaseSensitive && format != kCaseInsensitive) return EFI_UNSUPPORTED;
    Text text, part;
    uint64_t start;
    if (const EFI_STATUS status = Pop(text, part, start); EFI_ERROR(status)) return status;
    if (format == kCaseInsensitive) {
      UpperCaseString(text);
      UpperCaseString(part);
    }
    static_assert(Text::npos == UINT64_MAX, "all ones stands for \"not found\"");
    return Push(Value::Number(text.find(part, start)));
  }

  EFI_STATUS Token() {
    Text text, delimiter;
    uint64_t index;
    if (const EFI_STATUS status = Pop(text, delimiter, index); EFI_ERROR(status)) return status;
    for (std::u16string_view rest = text;; --index) {
      const size_t end = delimiter.empty() ? Text::npos : rest.find(delimiter);
      if (index == 0) return PushText(rest.substr(0, end));
      if (end == Text::npos) return PushText(u"");
      rest.remove_prefix(end + delimiter.size());
    }
  }

  EFI_STATUS Span(uint8_t flags) {
    Text text, ranges;
    uint64_t index;
    if (const EFI_STATUS status = Pop(text, ranges, index); EFI_ERROR(status)) return status;
    if (index >= text.size()) return EFI_UNSUPPORTED;
    const bool wanted = flags == kFirstInside;
    while (index < text.size() && IsInRanges(text[index], ranges) != wanted) ++index;
    return Push(Value::Number(index));
  }

  const EFI_HII_HANDLE package_;
  ExpressionStack& stack_;
};

}  // namespace

std::optional<EFI_STATUS> ApplyStringOperator(const IfrOp* op, EFI_HII_HANDLE package,
                                              ExpressionStack& stack) {
  return StringOperators(package, stack).Apply(op);
}
