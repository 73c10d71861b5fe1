#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/variable.h"
#include "simulator/core/thunk.h"

namespace sim {

// The variable store. What is non-volatile outlives a power cycle.
class Nvram : public SingleInstance<Nvram> {
 public:
  struct Variable {
    std::u16string name;
    EFI_GUID vendor;
    uint32_t attributes;
    Bytes data;

    bool operator==(const Variable&) const = default;
  };

  explicit Nvram(EFI_RUNTIME_SERVICES& table);

  // For tests: these ignore the capacity and the rules on attributes.
  const Variable* Find(std::u16string_view name,
                       const EFI_GUID& vendor = kGlobalVariableGuid) const;
  Bytes Read(std::u16string_view name, const EFI_GUID& vendor = kGlobalVariableGuid) const;
  void Write(std::u16string_view name, const EFI_GUID& vendor, ConstByteSpan data,
             uint32_t attributes = kStoredRuntimeVariable);

  // The non-volatile variables, for comparing before and after.
  std::vector<Variable> Stored() const;

  // Makes every write fail that needs more room.
  void FillUp() { capacity_ = UsedBytes(); }

  // Makes every write that stores data fail, as a store without room for one more record does, or
  // only those of the variables that `refused` picks. Deleting still works. An empty function ends
  // the refusal.
  void RefuseWrites(std::function<bool(std::u16string_view name)> refused = [](auto) {
    return true;
  }) {
    refused_ = std::move(refused);
  }

  void PowerOff() { variables_ = Stored(); }

 private:
  EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                         size_t* size, void* data);
  EFI_STATUS GetNextName(size_t* size, char16_t* name, EFI_GUID* vendor);
  EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                         size_t size, const void* data);
  EFI_STATUS QueryInfo(uint32_t attributes, uint64_t* storage, uint64_t* remaining,
                       uint64_t* largest);
  size_t UsedBytes() const;

  std::vector<Variable> variables_;
  size_t capacity_ = 256 << 10;
  std::function<bool(std::u16string_view name)> refused_;
};

}  // namespace sim
