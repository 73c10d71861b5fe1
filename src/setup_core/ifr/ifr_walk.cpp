#include "setup_core/ifr/ifr_walk.h"

namespace {

constexpr size_t kMaxScopeDepth = 128;

}  // namespace

const IfrOp* SkipOp(const IfrOp* op, const IfrOp* limit) {
  int depth = 0;
  do {
    if (op->Length == 0) break;
    if (op->Scope) ++depth;
    if (op->OpCode == EFI_IFR_END_OP) --depth;
    op = NextOp(op);
  } while (depth > 0 && (!limit || op <= limit));
  return op;
}

const IfrOp* FindInScope(const IfrOp* op, uint8_t opcode) {
  for (const IfrOp* inner : InScope(op)) {
    if (inner->OpCode == opcode) return inner;
  }
  return nullptr;
}

bool IsIfrCheck(const IfrOp* op) {
  return op->OpCode == EFI_IFR_INCONSISTENT_IF_OP || op->OpCode == EFI_IFR_NO_SUBMIT_IF_OP;
}

bool IsIfrCondition(const IfrOp* op) {
  return op->OpCode == EFI_IFR_SUPPRESS_IF_OP || op->OpCode == EFI_IFR_GRAY_OUT_IF_OP ||
         op->OpCode == EFI_IFR_DISABLE_IF_OP || IsIfrCheck(op);
}

const IfrOp* FindEnclosingCondition(const IfrOp* from, const IfrOp* target) {
  const IfrOp* op = from;
  while (op && op < target && op->Length != 0) {
    const IfrOp* after = SkipOp(op, target);
    if (after <= target) {
      op = after;
    } else if (IsIfrCondition(op)) {
      return op;
    } else {
      op = NextOp(op);
    }
  }
  return nullptr;
}

size_t GetConditionScopeLength(const IfrOp* op) {
  return IsIfrCondition(op) ? IfrBytes(SkipOp(op)) - IfrBytes(op) : 0;
}

bool IsWellFormedIfr(std::span<const uint8_t> opcodes) {
  size_t depth = 0;
  while (!opcodes.empty()) {
    if (opcodes.size() < sizeof(IfrOp)) return false;
    const auto* op = reinterpret_cast<const IfrOp*>(opcodes.data());
    if (op->Length < sizeof(IfrOp) || op->Length > opcodes.size()) return false;
    if (op->OpCode == EFI_IFR_END_OP) {
      if (depth == 0 || op->Scope) return false;
      --depth;
    } else if (op->Scope && ++depth > kMaxScopeDepth) {
      return false;
    }
    opcodes = opcodes.subspan(op->Length);
  }
  return depth == 0;
}
