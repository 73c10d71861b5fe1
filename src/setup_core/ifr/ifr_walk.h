// Reading and stepping through IFR opcodes.
//
// A form package is checked once, by IsWellFormedIfr(), when it is taken from the HII database.
// The walks rely on that: every opcode has a length, and every scope has its END.
#pragma once

#include <cstring>
#include <span>

#include "platform/uefi/ifr.h"

using IfrOp = EFI_IFR_OP_HEADER;

inline const uint8_t* IfrBytes(const IfrOp* op) { return reinterpret_cast<const uint8_t*>(op); }

// The field at a byte offset of the opcode; zero when the opcode is too short to hold it.
template <typename T>
T IfrField(const IfrOp* op, size_t offset) {
  T value{};
  if (offset + sizeof(T) <= op->Length) std::memcpy(&value, IfrBytes(op) + offset, sizeof(T));
  return value;
}

// Changes a field, if the opcode holds it.
template <typename T>
void SetIfrField(IfrOp* op, size_t offset, const T& value) {
  if (offset + sizeof(T) > op->Length) return;
  std::memcpy(reinterpret_cast<uint8_t*>(op) + offset, &value, sizeof(T));
}

// The bytes from an offset to the opcode's end.
inline std::span<const uint8_t> IfrTail(const IfrOp* op, size_t offset) {
  if (offset >= op->Length) return {};
  return {IfrBytes(op) + offset, op->Length - offset};
}

inline const IfrOp* NextOp(const IfrOp* op) {
  return reinterpret_cast<const IfrOp*>(IfrBytes(op) + op->Length);
}

// The opcode after `op` and all of its scope. With a `limit`, the walk ends at the first opcode
// beyond that, so that the result is above `limit` exactly when the scope holds it.
const IfrOp* SkipOp(const IfrOp* op, const IfrOp* limit = nullptr);

// A run of opcodes, nested ones included, for use in a range-based for loop.
class IfrRange {
 public:
  struct Iterator {
    const IfrOp* operator*() const { return op; }
    void operator++() { op = NextOp(op); }
    bool operator!=(const Iterator& end) const { return op < end.op && op->Length != 0; }

    const IfrOp* op;
  };

  IfrRange(const IfrOp* first, const IfrOp* end) : first_(first), end_(end) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {end_}; }

 private:
  const IfrOp* first_;
  const IfrOp* end_;
};

// Everything inside the opcode's scope, up to and including its END. Empty without a scope.
inline IfrRange InScope(const IfrOp* op) { return {NextOp(op), SkipOp(op)}; }

// The first opcode of this type inside the scope, or null.
const IfrOp* FindInScope(const IfrOp* op, uint8_t opcode);

// Suppress-if, gray-out-if, disable-if, inconsistent-if or no-submit-if.
bool IsIfrCondition(const IfrOp* op);

// Inconsistent-if or no-submit-if.
bool IsIfrCheck(const IfrOp* op);

// The first condition at or after `from` whose scope holds `target`; null when there is none.
// Nothing beyond `target` is read.
const IfrOp* FindEnclosingCondition(const IfrOp* from, const IfrOp* target);

// The length of a condition with its whole scope; 0 for other opcodes.
size_t GetConditionScopeLength(const IfrOp* op);

// Whether the bytes are whole opcodes whose scopes all close and do not nest absurdly deep.
bool IsWellFormedIfr(std::span<const uint8_t> opcodes);
