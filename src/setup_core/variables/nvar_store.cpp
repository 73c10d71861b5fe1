#include "setup_core/variables/nvar_store.h"

#include "support/byte_reader.h"
#include "support/text.h"

namespace {

struct [[gnu::packed]] NVAR_RECORD {
  uint32_t tag;
  uint16_t size;
  uint32_t next : 24;  // From this record to the one with newer data.
  uint32_t flags : 8;
};
static_assert(sizeof(NVAR_RECORD) == 10);

constexpr uint32_t kTag = 0x5241564E;  // "NVAR"

// What these fields hold in erased flash.
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNext = 0xFFFFFF;
constexpr uint8_t kErasedFlags = 0xFF;

enum RecordFlag : uint8_t {
  kAsciiName = 0x02,
  kInlineGuid = 0x04,
  kDataOnly = 0x08,
  kExtendedHeader = 0x10,
  kInUse = 0x80,
};

constexpr uint8_t kHasChecksum = 0x01;
constexpr size_t kSmallestExtendedHeader = sizeof(uint8_t) + sizeof(uint16_t);

uint8_t Checksum(const NVAR_RECORD& header, ConstByteSpan body) {
  uint8_t sum = header.flags + (header.size & 0xFF) + (header.size >> 8);
  for (const uint8_t byte : body) sum += byte;
  return sum;
}

// The body without its extended header; nothing when that does not fit or the checksum is wrong.
std::optional<ConstByteSpan> StripExtendedHeader(const NVAR_RECORD& header, ConstByteSpan body) {
  if (!(header.flags & kExtendedHeader)) return body;
  if (body.size() < kSmallestExtendedHeader) return std::nullopt;
  const size_t size = ByteReader(body.last(sizeof(uint16_t))).Le16();
  if (size < kSmallestExtendedHeader || size > body.size()) return std::nullopt;
  const bool is_checked = (header.flags & kInUse) && (body.last(size).front() & kHasChecksum);
  if (is_checked && Checksum(header, body) != 0) return std::nullopt;
  return body.first(body.size() - size);
}

}  // namespace

struct NvarStore::Record {
  size_t offset;
  NVAR_RECORD header;
  ConstByteSpan data;
  EFI_GUID guid;
  std::u16string name;
};

std::optional<ConstByteSpan> NvarStore::Find(std::u16string_view name, const EFI_GUID& guid) const {
  const std::optional<Record> record = FindNvarRecord(name, guid);
  if (!record) return std::nullopt;
  return FollowNvarChain(*record);
}

std::optional<NvarStore::Record> NvarStore::FindNvarRecord(std::u16string_view name,
                                                           const EFI_GUID& guid) const {
  for (std::optional<Record> record = FirstNvarRecord(); record;
       record = NextNvarRecord(record->offset)) {
    if (NvarRecordMatches(*record, name, guid)) return record;
  }
  return std::nullopt;
}

bool NvarStore::NvarRecordMatches(const Record& record, std::u16string_view name,
                                  const EFI_GUID& guid) {
  return record.name == name && record.guid == guid;
}

// Only a record that starts a variable's chain is one to look at.
bool NvarStore::IsNamedRecord(const Record& record) {
  return (record.header.flags & (kInUse | kDataOnly)) == kInUse;
}

// An image that does not begin with a record is no store.
std::optional<NvarStore::Record> NvarStore::FirstNvarRecord() const {
  std::optional<Record> first = ReadRecord(first_record_);
  if (!first || IsNamedRecord(*first)) return first;
  return NextNvarRecord(first_record_);
}

std::optional<NvarStore::Record> NvarStore::NextNvarRecord(size_t offset) const {
  for (std::optional<size_t> next = OffsetAfter(offset); next; next = OffsetAfter(*next)) {
    std::optional<Record> record = ReadRecord(*next);
    if (record && IsNamedRecord(*record)) return record;
  }
  return std::nullopt;
}

// Even a damaged record is stepped over by its size, as long as that is believable.
std::optional<size_t> NvarStore::OffsetAfter(size_t offset) const {
  ByteReader in(image_);
  in.Seek(offset);
  const size_t size = in.Read<NVAR_RECORD>().size;
  if (size == kErasedSize || size <= sizeof(NVAR_RECORD) || offset + size > image_.size()) {
    return std::nullopt;
  }
  return offset + size;
}

std::optional<NvarStore::Record> NvarStore::ReadRecord(size_t offset) const {
  const std::optional<size_t> end = OffsetAfter(offset);
  if (!end) return std::nullopt;
  ByteReader in(image_.subspan(offset, *end - offset));
  const auto header = in.Read<NVAR_RECORD>();
  if (header.tag != kTag || header.flags == kErasedFlags) return std::nullopt;
  const size_t next = header.next;
  if (next != kNoNext && (next < header.size || offset + next > image_.size())) return std::nullopt;

  const std::optional<ConstByteSpan> body = StripExtendedHeader(header, in.Rest());
  if (!body) return std::nullopt;
  Record record{offset, header, *body};
  if (!(header.flags & kDataOnly) && !ReadIdentity(record)) return std::nullopt;
  return record;
}

// Takes the GUID and the name off the front of the record's data.
bool NvarStore::ReadIdentity(Record& record) const {
  ByteReader in(record.data);
  const std::optional<EFI_GUID> guid =
      record.header.flags & kInlineGuid ? in.Guid() : GuidFromTable(in.U8());
  record.name = record.header.flags & kAsciiName ? AsciiToWideString(in.Asciiz()) : in.Utf16z();
  record.data = in.Rest();
  record.guid = guid.value_or(EFI_GUID{});
  return guid && in.ok();
}

// The table grows downwards from the end of the image.
std::optional<EFI_GUID> NvarStore::GuidFromTable(uint8_t index) const {
  const size_t from_end = (index + size_t{1}) * sizeof(EFI_GUID);
  if (from_end > image_.size()) return std::nullopt;
  return ByteReader(image_.last(from_end)).Guid();
}

// Links only point forwards, so the chain ends.
ConstByteSpan NvarStore::FollowNvarChain(const Record& first) const {
  Record newest = first;
  while (newest.header.next != kNoNext) {
    std::optional<Record> next = ReadRecord(newest.offset + newest.header.next);
    if (!next) break;
    newest = std::move(*next);
  }
  return newest.data;
}

EFI_STATUS GetNvarVariable(const char16_t* name, const EFI_GUID* guid, size_t* size, void* buffer,
                           const NvarStore& store) {
  if (!name || !guid || !size || (!buffer && *size != 0)) return EFI_INVALID_PARAMETER;
  const std::optional<ConstByteSpan> data = store.Find(name, *guid);
  if (!data) return EFI_NOT_FOUND;
  const bool fits = *size >= data->size();
  *size = data->size();
  if (!fits) return EFI_BUFFER_TOO_SMALL;
  CopyInto({static_cast<uint8_t*>(buffer), *size}, *data);
  return EFI_SUCCESS;
}
