// The form level of the live parser: from one form's opcodes to its controls.
#pragma once

#include "setup_core/parser/form_map.h"
#include "setup_core/parser/variable_stores.h"
#include "support/bytes.h"

struct ParsedControl {
  // A reference's target is a position in the form map until the pages have their indices.
  CONTROL_RECORD record;
  Bytes values;
};

struct ParsedForm {
  PAGE_RECORD header{};
  std::vector<ParsedControl> controls;
};

// What the forms of one form set share.
struct FormSetContext {
  BuildTables& tables;
  EFI_HII_HANDLE hii_handle;
  const FormMap& form_map;
  VariableStores& stores;
};

// Adds the controls of the form at `form_op` to `form`, whose header is filled in.
// `outer_condition` is the condition around the whole form, or null.
void ParseFormOpcodes(const FormSetContext& context, const IfrOp* form_op,
                      const IfrOp* outer_condition, ParsedForm& form);

// Follows the outermost condition that is open during a walk over opcodes.
class OutermostCondition {
 public:
  // Call with each opcode that the walk stops at. Returns the condition around that opcode.
  const IfrOp* At(const IfrOp* op) {
    if (condition_ && op < end_) return condition_;
    condition_ = IsIfrCondition(op) ? op : nullptr;
    if (condition_) end_ = SkipOp(op);
    return condition_;
  }

 private:
  const IfrOp* condition_ = nullptr;
  const IfrOp* end_ = nullptr;
};
