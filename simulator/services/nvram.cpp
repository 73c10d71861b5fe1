/*
 * Implements the variable services over a plain vector whose order is also the order of
 * enumeration. SetVariable checks a request, builds the complete new content and passes it to
 * Write, which replaces, adds or deletes. Deleting is storing empty data, so no variable without
 * data remains after a write. Only the data of non-volatile variables counts towards the capacity;
 * names and volatile variables are free.
 */
#include "simulator/services/nvram.h"

#include <algorithm>

#include "simulator/core/copy_out.h"
#include "support/byte_writer.h"

namespace sim {
namespace {

constexpr size_t kLargestVariable = 32 << 10;

}  // namespace

Nvram::Nvram(EFI_RUNTIME_SERVICES& table) {
  table.GetVariable = kService<&Nvram::GetVariable>;
  table.GetNextVariableName = kService<&Nvram::GetNextName>;
  table.SetVariable = kService<&Nvram::SetVariable>;
  table.QueryVariableInfo = kService<&Nvram::QueryInfo>;
}

// The pointer leads into variables_ and holds only until the next write, which may move or erase
// elements.
const Nvram::Variable* Nvram::Find(std::u16string_view name, const EFI_GUID& vendor) const {
  for (const Variable& variable : variables_) {
    if (variable.vendor == vendor && variable.name == name) return &variable;
  }
  return nullptr;
}

Bytes Nvram::Read(std::u16string_view name, const EFI_GUID& vendor) const {
  const Variable* variable = Find(name, vendor);
  return variable ? variable->data : Bytes{};
}

void Nvram::Write(std::u16string_view name, const EFI_GUID& vendor, ConstByteSpan data,
                  uint32_t attributes) {
  Variable written{std::u16string(name), vendor, attributes, CopyBytes(data)};
  if (const Variable* old = Find(name, vendor)) {
    // Replacing in place keeps the variable's position, so an enumeration in progress neither
    // skips nor repeats it.
    variables_[old - variables_.data()] = std::move(written);
  } else {
    variables_.push_back(std::move(written));
  }
  std::erase_if(variables_, [](const Variable& variable) { return variable.data.empty(); });
}

std::vector<Nvram::Variable> Nvram::Stored() const {
  std::vector<Variable> stored = variables_;
  std::erase_if(stored, [](const Variable& variable) {
    return !(variable.attributes & EFI_VARIABLE_NON_VOLATILE);
  });
  return stored;
}

EFI_STATUS Nvram::GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                              size_t* size, void* data) {
  if (!name || !vendor) return EFI_INVALID_PARAMETER;
  const Variable* variable = Find(name, *vendor);
  if (!variable) return EFI_NOT_FOUND;
  if (attributes) *attributes = variable->attributes;
  return CopyOut(variable->data, size, data);
}

EFI_STATUS Nvram::GetNextName(size_t* size, char16_t* name, EFI_GUID* vendor) {
  size_t next = 0;
  // An empty name starts the enumeration. Otherwise the previous variable must still exist, so
  // deleting it between two calls makes the next one fail with EFI_INVALID_PARAMETER.
  if (*name) {
    const Variable* previous = Find(name, *vendor);
    if (!previous) return EFI_INVALID_PARAMETER;
    next = previous - variables_.data() + 1;
  }
  if (next == variables_.size()) return EFI_NOT_FOUND;
  const EFI_STATUS status = CopyOut(ByteWriter().Utf16z(variables_[next].name).bytes(), size, name);
  // The vendor changes only on success, so that a caller whose buffer was too small can retry with
  // the same vendor.
  if (!EFI_ERROR(status)) *vendor = variables_[next].vendor;
  return status;
}

EFI_STATUS Nvram::SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                              size_t size, const void* data) {
  if (!name || !*name || !vendor || (size != 0 && !data) || size > kLargestVariable)
    return EFI_INVALID_PARAMETER;
  const bool appends = attributes & EFI_VARIABLE_APPEND_WRITE;
  // The append flag describes the request, not the variable. Left in, it would be stored and would
  // break the comparison with the old attributes.
  attributes &= ~EFI_VARIABLE_APPEND_WRITE;
  const Variable* old = Find(name, *vendor);
  if (attributes != 0 &&
      (!(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS) || (old && old->attributes != attributes)))
    return EFI_INVALID_PARAMETER;

  ByteWriter content;
  if (old && appends) content.Append(old->data);
  if (attributes != 0) content.Append({static_cast<const uint8_t*>(data), size});
  if (content.size() == 0 && !old) return EFI_NOT_FOUND;
  // UsedBytes still includes the old data, so its size is credited to the capacity. With 262144
  // bytes of capacity and 262000 used, growing a variable from 100 to 200 bytes passes, as 262200
  // is at most 262244.
  const size_t freed = old ? old->data.size() : 0;
  if ((attributes & EFI_VARIABLE_NON_VOLATILE) &&
      (UsedBytes() + content.size() > capacity_ + freed ||
       (content.size() != 0 && refused_ && refused_(name))))
    return EFI_OUT_OF_RESOURCES;
  Write(name, *vendor, content.bytes(), attributes);
  return EFI_SUCCESS;
}

// Write ignores the capacity, so more may be used than there is; the minimum then makes the
// remainder 0 instead of letting it wrap.
EFI_STATUS Nvram::QueryInfo(uint32_t, uint64_t* storage, uint64_t* remaining, uint64_t* largest) {
  *storage = capacity_;
  *remaining = capacity_ - std::min(capacity_, UsedBytes());
  *largest = kLargestVariable;
  return EFI_SUCCESS;
}

size_t Nvram::UsedBytes() const {
  size_t used = 0;
  for (const Variable& variable : variables_) {
    if (variable.attributes & EFI_VARIABLE_NON_VOLATILE) used += variable.data.size();
  }
  return used;
}

}  // namespace sim
