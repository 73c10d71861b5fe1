#include "setup_core/variables/config_routing.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/pool.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/variables/config_string.h"
#include "support/text.h"

namespace {

// The network boot ROM's store, which must not be written.
constexpr EFI_GUID kUndiStoreGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr std::u16string_view kUndiStoreName = u"UndiNVData";

std::u16string NameField(const VARIABLE_RECORD& record) {
  return u"&" + std::u16string(record.name);
}

EFI_STATUS ExtractConfig(const VARIABLE_RECORD& record, const std::u16string& request,
                         char16_t** response) {
  const ScopedCallbackContext context(record.hii_handle, 0);
  const ScopedFlag in_access(gInConfigAccess);
  const char16_t* progress;
  if (!record.has_flag(kVariableNameValue)) {
    return gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.c_str(), &progress,
                                            response);
  }
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access;
  const EFI_STATUS status = GetConfigAccess(record.hii_handle, &access);
  if (EFI_ERROR(status)) return status;
  return access->ExtractConfig(access, request.c_str(), &progress, response);
}

std::optional<Bytes> FindNamedValue(std::u16string_view body, const VARIABLE_RECORD& record,
                                    size_t width) {
  const std::u16string fields = u"&" + std::u16string(body);
  const std::u16string key = NameField(record) + u"=";
  const size_t position = fields.find(key);
  if (position == std::u16string::npos) return std::nullopt;
  return ConfigHexToNamedValue(fields.substr(position + key.size()), width);
}

std::optional<Bytes> AssembleBlocks(std::u16string_view body, size_t offset, size_t width) {
  const auto blocks = ParseConfigBlocks(body);
  if (!blocks) return std::nullopt;
  Bytes value(width);
  Bytes answered(width);
  for (const ConfigBlock& block : *blocks) {
    const size_t end = std::min(block.offset + block.value.size(), offset + width);
    for (size_t at = std::max(block.offset, offset); at < end; ++at) {
      value[at - offset] = block.value[at - block.offset];
      answered[at - offset] = true;
    }
  }
  // Made-up bytes would go back to the driver with the next save.
  if (std::find(answered.begin(), answered.end(), false) != answered.end()) return std::nullopt;
  return value;
}

EFI_STATUS GetDriverPath(const VARIABLE_RECORD& record, Bytes* path) {
  EFI_HANDLE driver;
  const EFI_STATUS status = GetPackageListDriver(record.hii_handle, &driver);
  if (EFI_ERROR(status)) return status;
  const DevicePathNode* node = DevicePathOf(driver);
  if (!node) return EFI_UNSUPPORTED;
  *path = CopyBytes(DevicePath(node).bytes());
  return EFI_SUCCESS;
}

EFI_STATUS BuildHeaderUnderName(const VARIABLE_RECORD& record, std::u16string_view name,
                                std::u16string* header) {
  Bytes path;
  const EFI_STATUS status = GetDriverPath(record, &path);
  if (EFI_ERROR(status)) return status;
  *header = BuildConfigHeader(record.guid, name, path);
  return EFI_SUCCESS;
}

EFI_STATUS ReadUnderName(const VARIABLE_RECORD& record, std::u16string_view name, size_t offset,
                         size_t width, Bytes* value) {
  const bool is_named = record.has_flag(kVariableNameValue);
  std::u16string request;
  EFI_STATUS status = BuildHeaderUnderName(record, name, &request);
  if (EFI_ERROR(status)) return status;
  if (is_named) {
    request += NameField(record);
  } else {
    AppendOffsetWidth(request, offset, width);
  }

  char16_t* results = nullptr;
  status = ExtractConfig(record, request, &results);
  if (EFI_ERROR(status)) return status;
  const PoolPtr<char16_t> response(results);

  const auto body = GetConfigBody(ViewOf(response.get()));
  if (!body) return EFI_NOT_FOUND;
  auto found =
      is_named ? FindNamedValue(*body, record, width) : AssembleBlocks(*body, offset, width);
  if (!found) return EFI_NOT_FOUND;
  *value = std::move(*found);
  return EFI_SUCCESS;
}

EFI_STATUS WriteUnderName(const VARIABLE_RECORD& record, std::u16string_view name,
                          ConstByteSpan value) {
  std::u16string configuration;
  const EFI_STATUS status = BuildHeaderUnderName(record, name, &configuration);
  if (EFI_ERROR(status)) return status;
  if (record.has_flag(kVariableNameValue)) {
    configuration += NameField(record) + u"=" + NamedValueToConfigHex(value) + u"&";
  } else {
    AppendOffsetWidth(configuration, 0, value.size());
    configuration += u"&VALUE=" + ValueToConfigHex(value);
  }
  return RouteConfigString(std::move(configuration));
}

// A driver may know a buffer store by another name than the one its form declares, and refuse
// that one. Asked for everything it holds, it names the store of the form's GUID and size; the
// name is taken only when one store of its own fits, for a guess would write another store.
std::optional<std::u16string> AskDriverForStoreName(const VARIABLE_RECORD& record) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access;
  if (EFI_ERROR(GetConfigAccess(record.hii_handle, &access))) return std::nullopt;
  Bytes path;
  if (EFI_ERROR(GetDriverPath(record, &path))) return std::nullopt;
  char16_t* results = nullptr;
  {
    const ScopedCallbackContext context(record.hii_handle, 0);
    const ScopedFlag in_access(gInConfigAccess);
    const char16_t* progress;
    if (EFI_ERROR(access->ExtractConfig(access, nullptr, &progress, &results))) {
      return std::nullopt;
    }
  }
  const PoolPtr<char16_t> response(results);
  if (!response) return std::nullopt;
  std::optional<std::u16string> found;
  size_t matches = 0;
  for (const std::u16string_view config : SplitConfigs(ViewOf(response.get()))) {
    const std::optional<ConfigHeaderFields> header = ParseConfigHeader(config);
    const std::optional<std::u16string_view> body = GetConfigBody(config);
    if (!header || !body || header->guid != CopyBytes(BytesOf(record.guid)) ||
        header->path != path) {
      continue;
    }
    const auto blocks = ParseConfigBlocks(*body);
    const bool holds_store = blocks && blocks->size() == 1 && blocks->front().offset == 0 &&
                             blocks->front().value.size() == record.size;
    if (!holds_store) continue;
    ++matches;
    found = header->name;
  }
  if (matches != 1 || *found == record.name) return std::nullopt;
  return found;
}

}  // namespace

EFI_STATUS BuildConfigHeaderForStore(const VARIABLE_RECORD& record, std::u16string* header) {
  return BuildHeaderUnderName(record, record.name, header);
}

EFI_STATUS ReadVarStoreConfig(const VARIABLE_RECORD& record, size_t offset, size_t width,
                              Bytes* value) {
  if (width == 0) return EFI_NOT_FOUND;
  const EFI_STATUS status = ReadUnderName(record, record.name, offset, width, value);
  if (status != EFI_NOT_FOUND || record.has_flag(kVariableNameValue)) return status;
  const std::optional<std::u16string> name = AskDriverForStoreName(record);
  return name ? ReadUnderName(record, *name, offset, width, value) : status;
}

EFI_STATUS WriteVarStoreConfig(const VARIABLE_RECORD& record, ConstByteSpan value) {
  if (record.guid == kUndiStoreGuid && record.name == kUndiStoreName) return EFI_SUCCESS;
  const EFI_STATUS status = WriteUnderName(record, record.name, value);
  if (status != EFI_NOT_FOUND || record.has_flag(kVariableNameValue)) return status;
  const std::optional<std::u16string> name = AskDriverForStoreName(record);
  return name ? WriteUnderName(record, *name, value) : status;
}

EFI_STATUS RouteConfigString(std::u16string configuration) {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return status;
  const ScopedFlag in_access(gInConfigAccess);
  const char16_t* progress = nullptr;
  const EFI_STATUS status =
      gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.data(), &progress);
  // What a driver took of a save, by its store and how far it read; never the values, which may
  // hold a secret.
  const std::optional<ConfigHeaderFields> header = ParseConfigHeader(configuration);
  const size_t read = progress && progress >= configuration.data() &&
                              progress <= configuration.data() + configuration.size()
                          ? static_cast<size_t>(progress - configuration.data())
                          : configuration.size();
  DebugPrint("Setup: sent store \"%s\" (%u of %u characters taken): %r\n",
             header ? std::u16string_view(header->name) : std::u16string_view(u"?"), read,
             configuration.size(), status);
  return status;
}
