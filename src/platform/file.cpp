#include "platform/file.h"

#include "platform/pool.h"
#include "platform/protocol.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace {

// Makes one of the calls that first answer with the size that they need.
template <typename Call>
Bytes FetchSized(Call call) {
  size_t size = 0;
  if (call(&size, nullptr) != EFI_BUFFER_TOO_SMALL || !HasRoomFor(size)) return {};
  Bytes buffer(size);
  if (EFI_ERROR(call(&size, buffer.data()))) return {};
  return buffer;
}

std::optional<FileInfo> ParseFileInfo(ConstByteSpan raw) {
  constexpr size_t kNameOffset = offsetof(EFI_FILE_INFO, FileName);
  if (raw.size() < kNameOffset) return std::nullopt;
  const auto* info = reinterpret_cast<const EFI_FILE_INFO*>(raw.data());
  return FileInfo{Utf16FromBytes(raw.subspan(kNameOffset)), info->FileSize, info->Attribute,
                  info->ModificationTime};
}

// The name that a replacement has until it is whole.
constexpr char16_t kDraftEnding[] = u".NEW";

EFI_STATUS WriteNewFile(const ScopedFile& folder, const char16_t* name, ConstByteSpan data) {
  ScopedFile file = folder.Open(name, kOpenOrCreate);
  // Claiming the room first finds a full volume before a byte is written.
  EFI_STATUS status = file.Resize(data.size());
  if (!EFI_ERROR(status)) status = file.Write(data);
  if (EFI_ERROR(status)) file.Delete();
  return status;
}

// Claiming the room first finds a full volume before any old byte is overwritten.
EFI_STATUS WriteInPlace(const ScopedFile& folder, const char16_t* name, ConstByteSpan data) {
  const ScopedFile file = folder.Open(name, kOpenForUpdate);
  const EFI_STATUS status = file.Resize(data.size());
  return EFI_ERROR(status) ? status : file.Write(data);
}

}  // namespace

ScopedFile& ScopedFile::operator=(ScopedFile&& other) noexcept {
  ScopedFile taken(std::move(other));
  std::swap(file_, taken.file_);
  status_ = taken.status_;
  return *this;
}

ScopedFile::~ScopedFile() {
  if (file_) file_->Close(file_);
}

ScopedFile ScopedFile::OpenVolume(EFI_HANDLE volume) {
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  const EFI_STATUS status =
      file_system ? file_system->OpenVolume(file_system, &root) : EFI_UNSUPPORTED;
  return {root, status};
}

ScopedFile ScopedFile::Open(const char16_t* name, uint64_t mode) const {
  EFI_FILE_PROTOCOL* opened = nullptr;
  const EFI_STATUS status = file_ ? file_->Open(file_, &opened, name, mode, 0) : status_;
  return {opened, status};
}

Bytes ScopedFile::RawInfo(const EFI_GUID& type) const {
  if (!file_) return {};
  return FetchSized(
      [&](size_t* size, void* buffer) { return file_->GetInfo(file_, &type, size, buffer); });
}

std::optional<FileInfo> ScopedFile::Info() const {
  return ParseFileInfo(RawInfo(EFI_FILE_INFO::kGuid));
}

std::optional<VolumeInfo> ScopedFile::Volume() const {
  constexpr size_t kLabelOffset = offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel);
  const Bytes raw = RawInfo(EFI_FILE_SYSTEM_INFO::kGuid);
  if (raw.size() < kLabelOffset) return std::nullopt;
  const auto* info = reinterpret_cast<const EFI_FILE_SYSTEM_INFO*>(raw.data());
  return VolumeInfo{Utf16FromBytes(std::span(raw).subspan(kLabelOffset)), info->VolumeSize,
                    info->FreeSpace, info->ReadOnly};
}

std::vector<FileInfo> ScopedFile::List() const {
  std::vector<FileInfo> entries;
  if (!file_ || EFI_ERROR(file_->SetPosition(file_, 0))) return entries;
  const auto read = [&](size_t* size, void* buffer) { return file_->Read(file_, size, buffer); };
  while (auto entry = ParseFileInfo(FetchSized(read))) entries.push_back(std::move(*entry));
  return entries;
}

std::optional<Bytes> ScopedFile::ReadAll(uint64_t size_limit) const {
  const auto info = Info();
  if (!info || info->is_folder() || info->size > size_limit || !HasRoomFor(info->size)) {
    return std::nullopt;
  }
  Bytes data(info->size);
  size_t size = data.size();
  if (EFI_ERROR(file_->SetPosition(file_, 0)) ||
      EFI_ERROR(file_->Read(file_, &size, data.data())) || size != data.size()) {
    return std::nullopt;
  }
  return data;
}

EFI_STATUS ScopedFile::Write(ConstByteSpan data) const {
  if (!file_) return status_;
  size_t size = data.size();
  if (const EFI_STATUS status = file_->Write(file_, &size, data.data()); EFI_ERROR(status))
    return status;
  return size == data.size() ? file_->Flush(file_) : EFI_VOLUME_FULL;
}

EFI_STATUS ScopedFile::Resize(uint64_t size) const {
  if (!file_) return status_;
  Bytes raw = RawInfo(EFI_FILE_INFO::kGuid);
  if (raw.size() < sizeof(EFI_FILE_INFO)) return EFI_DEVICE_ERROR;
  reinterpret_cast<EFI_FILE_INFO*>(raw.data())->FileSize = size;
  return file_->SetInfo(file_, &EFI_FILE_INFO::kGuid, raw.size(), raw.data());
}

EFI_STATUS ScopedFile::Rename(std::u16string_view name) const {
  constexpr size_t kNameOffset = offsetof(EFI_FILE_INFO, FileName);
  if (!file_) return status_;
  const Bytes old = RawInfo(EFI_FILE_INFO::kGuid);
  if (old.size() < kNameOffset) return EFI_DEVICE_ERROR;
  Bytes raw = ByteWriter().Append(std::span(old).first(kNameOffset)).Utf16z(name).Take();
  reinterpret_cast<EFI_FILE_INFO*>(raw.data())->Size = raw.size();
  return file_->SetInfo(file_, &EFI_FILE_INFO::kGuid, raw.size(), raw.data());
}

EFI_STATUS ScopedFile::Delete() {
  if (!file_) return status_;
  status_ = EFI_NOT_FOUND;
  EFI_FILE_PROTOCOL* file = std::exchange(file_, nullptr);
  return file->Delete(file);
}

EFI_STATUS WriteWholeFile(const ScopedFile& folder, const char16_t* name, ConstByteSpan data) {
  const std::optional<FileInfo> old = folder.Open(name).Info();
  if (!old) return WriteNewFile(folder, name, data);

  const std::u16string draft = std::u16string(name) + kDraftEnding;
  EFI_STATUS status = WriteNewFile(folder, draft.c_str(), data);
  if (status == EFI_VOLUME_FULL) return WriteInPlace(folder, name, data);
  if (EFI_ERROR(status)) return status;

  // Deleting can end in a warning, and then the file is still there.
  status = folder.Open(name, kOpenForUpdate).Delete();
  ScopedFile written = folder.Open(draft.c_str(), kOpenForUpdate);
  if (status != EFI_SUCCESS) {
    written.Delete();
    return EFI_ERROR(status) ? status : EFI_ACCESS_DENIED;
  }
  // Should the drive go now, the new content is kept under the draft's name.
  return written.Rename(old->name);
}
