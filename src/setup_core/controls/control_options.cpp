#include "setup_core/controls/control_options.h"

#include "resources/strings/common.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_value.h"

namespace {

// An option with the widest value that IFR allows.
constexpr size_t kLargestOptionSize = sizeof(EFI_IFR_ONE_OF_OPTION) + sizeof(EFI_IFR_TYPE_VALUE);
constexpr size_t kSpareCopyBytes = 40;

std::vector<std::vector<uint8_t>> gIfrCopies;

// Anything but a wider number is read as a byte.
uint8_t OptionType(const IfrOp* option) {
  const auto type = IfrField<uint8_t>(option, ifr_offset::kOptionType);
  return type <= EFI_IFR_TYPE_NUM_SIZE_64 ? type : EFI_IFR_TYPE_NUM_SIZE_8;
}

std::span<const uint8_t> OptionValue(const IfrOp* option) {
  return ReadIfrValue(option, ifr_offset::kOptionValue, OptionType(option));
}

std::vector<const IfrOp*> FindVisibleOptions(const CONTROL_RECORD& control) {
  std::vector<const IfrOp*> options;
  if (!control.opcode) return options;
  const IfrOp* outermost = nullptr;
  const IfrOp* outermost_end = control.opcode;
  for (const IfrOp* op : InScope(control.opcode)) {
    if (op->OpCode == EFI_IFR_SUPPRESS_IF_OP && op >= outermost_end) {
      outermost = op;
      outermost_end = SkipOp(op);
    }
    if (op->OpCode != EFI_IFR_ONE_OF_OPTION_OP || OptionValue(op).empty()) continue;
    if (op >= outermost_end ||
        GetOptionCondition(control, outermost, op) != CONTROL_CONDITION_STATE::kHidden) {
      options.push_back(op);
    }
  }
  return options;
}

}  // namespace

std::vector<ControlOption> CollectVisibleOptions(const CONTROL_RECORD& control) {
  std::vector<ControlOption> options;
  for (const IfrOp* op : FindVisibleOptions(control)) {
    options.push_back({IfrField<uint16_t>(op, ifr_offset::kOptionText), ToNumber(OptionValue(op))});
  }
  return options;
}

ControlOptions GetControlOptions(const CONTROL_RECORD& control) {
  ControlOptions result{.hii_handle = control.hii_handle};
  if (!control.opcode) return result;
  if (IfrField<uint8_t>(control.opcode, ifr_offset::kQuestionFlags) & EFI_IFR_FLAG_CALLBACK) {
    result.interactive = true;
    result.question_id = IfrField<uint16_t>(control.opcode, ifr_offset::kQuestionId);
  }
  if (control.opcode->OpCode == EFI_IFR_CHECKBOX_OP) {
    result.hii_handle = gEngineHiiHandle;
    result.options = {{StringId::kDisabled, 0}, {StringId::kEnabled, 1}};
  } else {
    result.options = CollectVisibleOptions(control);
  }
  return result;
}

std::optional<OrderedListElement> GetOrderedListValueWidth(const CONTROL_RECORD& control) {
  const std::vector<const IfrOp*> options = FindVisibleOptions(control);
  if (options.empty()) return std::nullopt;
  const uint8_t type = OptionType(options.front());
  return OrderedListElement{type, GetIfrTypeWidth(type)};
}

IfrOp* CopyControlIfr(size_t extra_options, CONTROL_RECORD& control) {
  if (!control.opcode) return nullptr;
  const bool has_conditions = control.condition && control.condition < control.opcode;
  const uint8_t* start = IfrBytes(has_conditions ? control.condition : control.opcode);
  const size_t opcode_offset = IfrBytes(control.opcode) - start;

  std::vector<uint8_t>& copy = gIfrCopies.emplace_back(start, IfrBytes(NextOp(control.opcode)));
  copy.resize(copy.size() + extra_options * kLargestOptionSize + kSpareCopyBytes);
  control.condition = has_conditions ? reinterpret_cast<IfrOp*>(copy.data()) : nullptr;
  control.opcode = reinterpret_cast<IfrOp*>(&copy[opcode_offset]);
  return control.opcode;
}

void FreeControlIfrCopies() { gIfrCopies.clear(); }
