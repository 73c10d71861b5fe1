#include "setup_core/parser/form_parser.h"

#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/question_scope.h"
#include "setup_core/parser/refresh_events.h"

namespace {

// The opcodes belong to the engine's own copy of the package.
IfrOp* Writable(const IfrOp* op) { return const_cast<IfrOp*>(op); }

bool HasMapExpressions(const IfrOp* question) {
  return FindInScope(question, EFI_IFR_MAP_OP) || FindInScope(question, EFI_IFR_READ_OP) ||
         FindInScope(question, EFI_IFR_WRITE_OP);
}

// A subtitle's scope may hold further statements; any other scope belongs to its statement.
bool HoldsStatements(const IfrOp* op) {
  return op->OpCode == EFI_IFR_SUBTITLE_OP && op->Scope && NextOp(op)->OpCode != EFI_IFR_END_OP;
}

class FormParser {
 public:
  FormParser(const FormSetContext& context, ParsedForm& form) : context_(context), form_(form) {}

  void Parse(const IfrOp* form_op, const IfrOp* outer_condition) {
    OutermostCondition conditions;
    const IfrOp* end = SkipOp(form_op);
    for (const IfrOp* op = NextOp(form_op); op < end;) {
      const IfrOp* condition = outer_condition ? outer_condition : conditions.At(op);
      const std::optional<CONTROL_KIND> kind = GetControlKind(op);
      if (!kind) {
        if (VariableStores::IsStore(op)) context_.stores.AddVariableStore(op);
        op = IsIfrQuestion(op) ? SkipOp(op) : NextOp(op);
      } else if (!AddControl(op, *kind, condition)) {
        return;
      } else {
        op = HoldsStatements(op) ? NextOp(op) : FinishScope(op);
      }
    }
  }

 private:
  // Returns false when the form cannot go on.
  bool AddControl(const IfrOp* op, CONTROL_KIND kind, const IfrOp* condition) {
    if (op->OpCode == EFI_IFR_LOCKED_OP) locked_ = true;
    if (op->OpCode == EFI_IFR_MODAL_TAG_OP) form_.header.flags |= kPageModal;

    ParsedControl control{{
        .hii_handle = context_.hii_handle,
        .kind = kind,
        .target_page_id = kNoPage,
        .flags = locked_ ? kControlVisible | kControlReadOnly : uint32_t{kControlVisible},
        .help_id = GetIfrHelpId(op),
        .opcode_count = opcode_count_,
        .opcode = IsIfrCheck(op) ? nullptr : Writable(op),
        .condition = Writable(condition),
    }};
    CONTROL_RECORD& record = control.record;
    if (IsIfrQuestion(op) || kind == CONTROL_KIND_TEXT || kind == CONTROL_KIND_SUBTITLE) {
      record.prompt_id = IfrField<uint16_t>(op, ifr_offset::kPrompt);
    }
    if (kind == CONTROL_KIND_RULE) {
      record.question_id = IfrField<uint8_t>(op, ifr_offset::kOperand);
      record.condition = Writable(NextOp(op));
    }
    if (IsIfrQuestion(op)) FillQuestion(control);
    if (record.has_flag(kControlRefreshId) && EFI_ERROR(CreateRefreshEvent(record))) return false;
    form_.controls.push_back(std::move(control));
    return true;
  }

  void FillQuestion(ParsedControl& control) {
    CONTROL_RECORD& record = control.record;
    const IfrOp* op = record.opcode;
    record.question_id = IfrField<uint16_t>(op, ifr_offset::kQuestionId);
    control.values = ParseQuestionScope(record);
    if ((form_.header.flags & kPageStandardFormMap) && HasMapExpressions(op)) {
      record.flags |= kControlHasMapExpressions;
    }
    if (record.kind == CONTROL_KIND_REF) {
      const auto form_id = IfrField<uint16_t>(op, ifr_offset::kRefForm);
      record.target_page_id = context_.form_map.GetFormPageIndex(form_id).value_or(kNoPage);
      record.target_question_id = IfrField<uint16_t>(op, ifr_offset::kRefQuestion);
      if (record.value_width == 0) return;
    }
    if (const auto index = context_.stores.FindVariableIndexForStore(op)) {
      record.variable_index = *index;
    } else {
      context_.tables.PlaceUnstoredValue(record);
    }
  }

  // Counts the opcodes of a statement's scope and gives the checks in it controls of their own.
  // Returns the opcode behind the scope.
  const IfrOp* FinishScope(const IfrOp* statement) {
    for ([[maybe_unused]] const IfrOp* op : InScope(statement)) ++opcode_count_;
    // Each kind of check that occurs causes one pass, and each pass takes both kinds.
    for (const uint8_t check : {EFI_IFR_INCONSISTENT_IF_OP, EFI_IFR_NO_SUBMIT_IF_OP}) {
      if (FindInScope(statement, check)) AddChecks(statement);
    }
    return SkipOp(statement);
  }

  void AddChecks(const IfrOp* statement) {
    for (const IfrOp* op : InScope(statement)) {
      if (!IsIfrCheck(op)) continue;
      if (const std::optional<CONTROL_KIND> kind = GetControlKind(op)) AddControl(op, *kind, op);
    }
  }

  const FormSetContext& context_;
  ParsedForm& form_;
  uint16_t opcode_count_ = 0;
  bool locked_ = false;
};

}  // namespace

void ParseFormOpcodes(const FormSetContext& context, const IfrOp* form_op,
                      const IfrOp* outer_condition, ParsedForm& form) {
  FormParser(context, form).Parse(form_op, outer_condition);
}
