#include "platform/variable.h"

#include "platform/pool.h"
#include "support/byte_writer.h"

std::optional<Bytes> ReadNvram(const char16_t* name, const EFI_GUID& vendor, uint32_t* attributes) {
  size_t size = 0;
  if (gRT->GetVariable(name, &vendor, attributes, &size, nullptr) != EFI_BUFFER_TOO_SMALL) {
    return std::nullopt;
  }
  // An operating system can write a variable larger than the memory that is left.
  if (!HasRoomFor(size)) return std::nullopt;
  Bytes data(size);
  if (EFI_ERROR(gRT->GetVariable(name, &vendor, attributes, &size, data.data())))
    return std::nullopt;
  data.resize(size);
  return data;
}

EFI_STATUS WriteNvram(const char16_t* name, const EFI_GUID& vendor, uint32_t attributes,
                      ConstByteSpan data) {
  return gRT->SetVariable(name, &vendor, attributes, data.size(), data.data());
}

EFI_STATUS DeleteNvram(const char16_t* name, const EFI_GUID& vendor) {
  return WriteNvram(name, vendor, 0, {});
}

std::vector<NvramName> ListNvram() {
  std::vector<NvramName> variables;
  std::vector<char16_t> name(1);
  EFI_GUID vendor{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const EFI_STATUS status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (status == EFI_BUFFER_TOO_SMALL) {
      name.resize(size / sizeof(char16_t) + 1);
    } else if (EFI_ERROR(status)) {
      return variables;
    } else {
      variables.push_back({name.data(), vendor});
    }
  }
}

std::vector<Md5Digest> FingerprintStoredNvram() {
  std::vector<Md5Digest> fingerprint;
  for (const NvramName& variable : ListNvram()) {
    uint32_t attributes = 0;
    std::optional<Bytes> data = ReadNvram(variable.name.c_str(), variable.vendor, &attributes);
    ByteWriter named;
    named.Utf16z(variable.name).Write(variable.vendor);
    if (!data) {
      // Some variables cannot be read back, or not into the memory that is left: what the
      // firmware answers and the size that it names still tell of most writes.
      size_t size = 0;
      const EFI_STATUS status =
          gRT->GetVariable(variable.name.c_str(), &variable.vendor, nullptr, &size, nullptr);
      fingerprint.push_back(Md5(named.Le64(status).Le64(size).Take()));
      continue;
    }
    if (attributes & EFI_VARIABLE_NON_VOLATILE) {
      Bytes record = named.Append(*data).Take();
      fingerprint.push_back(Md5(record));
      WipeMemory(record.data(), record.size());
    }
    // Any variable may hold a secret, such as a driver's CHAP secret.
    WipeMemory(data->data(), data->size());
  }
  return fingerprint;
}
