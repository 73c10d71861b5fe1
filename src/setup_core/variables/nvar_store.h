// Reading variables out of an image of a variable store in the "NVAR" record format, as the
// platform keeps its default values.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/base.h"
#include "support/bytes.h"

// A view of the image, which must outlive it. Damaged records are passed over.
class NvarStore {
 public:
  explicit NvarStore(ConstByteSpan image, size_t first_record = 0)
      : image_(image), first_record_(first_record) {}

  // The variable's newest data.
  std::optional<ConstByteSpan> Find(std::u16string_view name, const EFI_GUID& guid) const;

 private:
  struct Record;

  std::optional<Record> FindNvarRecord(std::u16string_view name, const EFI_GUID& guid) const;
  static bool NvarRecordMatches(const Record& record, std::u16string_view name,
                                const EFI_GUID& guid);
  static bool IsNamedRecord(const Record& record);
  std::optional<Record> FirstNvarRecord() const;
  std::optional<Record> NextNvarRecord(size_t offset) const;
  std::optional<Record> ReadRecord(size_t offset) const;
  std::optional<size_t> OffsetAfter(size_t offset) const;
  std::optional<EFI_GUID> GuidFromTable(uint8_t index) const;
  bool ReadIdentity(Record& record) const;
  ConstByteSpan FollowNvarChain(const Record& first) const;

  ConstByteSpan image_;
  size_t first_record_;
};

// NvarStore::Find() with the contract of GetVariable.
EFI_STATUS GetNvarVariable(const char16_t* name, const EFI_GUID* guid, size_t* size, void* buffer,
                           const NvarStore& store);
