#include "simulator/hii/database.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/protocol.h"
#include "simulator/core/copy_out.h"
#include "support/byte_writer.h"

namespace sim {
namespace {

constexpr uintptr_t kHandleStep = 0x100;

// Moves out of `list` the packages of every type that `update` brings.
PackageList TakeReplaced(PackageList& list, const PackageList& update) {
  PackageList replaced;
  if (!update.languages.empty()) replaced.languages = std::exchange(list.languages, {});
  for (Bytes& package : std::exchange(list.others, {})) {
    const bool stays = update.PackagesOf(PackageType(package)).empty();
    (stays ? list : replaced).others.push_back(std::move(package));
  }
  return replaced;
}

}  // namespace

HiiDatabase::HiiDatabase() {
  database_.NewPackageList = kMethod<&HiiDatabase::NewList>;
  database_.RemovePackageList = kMethod<&HiiDatabase::RemoveList>;
  database_.UpdatePackageList = kMethod<&HiiDatabase::UpdateList>;
  database_.ListPackageLists = kMethod<&HiiDatabase::ListLists>;
  database_.ExportPackageLists = kMethod<&HiiDatabase::Export>;
  database_.RegisterPackageNotify = kMethod<&HiiDatabase::RegisterNotify>;
  database_.UnregisterPackageNotify = kMethod<&HiiDatabase::UnregisterNotify>;
  database_.GetPackageListHandle = kMethod<&HiiDatabase::GetDriver>;
  strings_.NewString = kMethod<&HiiDatabase::NewString>;
  strings_.GetString = kMethod<&HiiDatabase::GetString>;
  strings_.SetString = kMethod<&HiiDatabase::SetString>;
  strings_.GetLanguages = kMethod<&HiiDatabase::GetLanguages>;
  strings_.GetSecondaryLanguages = kUnsupported;
  InstallProtocol(database_.get());
  InstallProtocol(strings_.get());
}

EFI_STATUS HiiDatabase::NewList(const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                                EFI_HII_HANDLE* handle) {
  auto list = header ? PackageList::Parse(*header) : std::nullopt;
  if (!list || !handle) return EFI_INVALID_PARAMETER;
  for (const auto& [other_handle, other] : lists_) {
    if (other.guid == list->guid && other.driver == driver) return EFI_INVALID_PARAMETER;
  }
  list->driver = driver;
  if (const DevicePathNode* path = DevicePathOf(driver)) {
    list->others.push_back(MakePackage(EFI_HII_PACKAGE_DEVICE_PATH, DevicePath(path).bytes()));
  }
  auto* const added = reinterpret_cast<EFI_HII_HANDLE>(last_handle_ += kHandleStep);
  lists_[added] = *list;
  Notify(EFI_HII_DATABASE_NOTIFY_NEW_PACK, added, *list);
  *handle = added;
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::RemoveList(EFI_HII_HANDLE handle) {
  if (!Find(handle)) return EFI_NOT_FOUND;
  Notify(EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, handle, *Find(handle));
  lists_.erase(handle);
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::UpdateList(EFI_HII_HANDLE handle,
                                   const EFI_HII_PACKAGE_LIST_HEADER* header) {
  const auto update = header ? PackageList::Parse(*header) : std::nullopt;
  if (!update) return EFI_INVALID_PARAMETER;
  PackageList* list = Find(handle);
  if (!list) return EFI_NOT_FOUND;
  Notify(EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, handle, TakeReplaced(*list, *update));
  list->others.insert(list->others.begin(), update->others.begin(), update->others.end());
  if (!update->languages.empty()) list->languages = update->languages;
  Notify(EFI_HII_DATABASE_NOTIFY_ADD_PACK, handle, *update);
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::ListLists(uint8_t type, const EFI_GUID*, size_t* size,
                                  EFI_HII_HANDLE* handles) {
  std::vector<EFI_HII_HANDLE> found;
  for (const auto& [handle, list] : lists_) {
    if (type == EFI_HII_PACKAGE_TYPE_ALL || !list.PackagesOf(type).empty()) found.push_back(handle);
  }
  return found.empty() ? EFI_NOT_FOUND : CopyOut(ElementBytes(found), size, handles);
}

EFI_STATUS HiiDatabase::Export(EFI_HII_HANDLE handle, size_t* size,
                               EFI_HII_PACKAGE_LIST_HEADER* buffer) {
  ByteWriter out;
  for (const auto& [own_handle, list] : lists_) {
    if (!handle || handle == own_handle) out.Append(list.Serialise());
  }
  return out.size() == 0 ? EFI_NOT_FOUND : CopyOut(out.bytes(), size, buffer);
}

EFI_STATUS HiiDatabase::RegisterNotify(uint8_t type, const EFI_GUID*,
                                       EFI_HII_DATABASE_NOTIFY notify,
                                       EFI_HII_DATABASE_NOTIFY_TYPE event,
                                       EFI_HANDLE* registration) {
  if (!notify || !registration) return EFI_INVALID_PARAMETER;
  listeners_.push_back({type, notify, event});
  *registration = &listeners_.back();
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::UnregisterNotify(EFI_HANDLE registration) {
  const size_t removed =
      listeners_.remove_if([&](const Listener& listener) { return &listener == registration; });
  return removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HiiDatabase::GetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  if (!Find(handle) || !driver) return EFI_INVALID_PARAMETER;
  *driver = Find(handle)->driver;
  return EFI_SUCCESS;
}

// As on the stock firmware, the new id comes to exist in every language, blank in the others.
EFI_STATUS HiiDatabase::NewString(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                                  const char16_t*, const char16_t* text, const EFI_FONT_INFO*) {
  if (!id || !language || !text) return EFI_INVALID_PARAMETER;
  PackageList* list = Find(handle);
  if (!list) return EFI_NOT_FOUND;
  if (!list->FindLanguage(language)) list->languages.push_back({language});
  EFI_STRING_ID last = 0;
  for (const StringPackage& package : list->languages) last = std::max(last, package.last_id);
  if (last == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  *id = last + 1;
  for (StringPackage& package : list->languages) package.strings[package.last_id = *id].clear();
  return SetString(handle, *id, language, text, nullptr);
}

EFI_STATUS HiiDatabase::GetString(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                                  char16_t* text, size_t* size, EFI_FONT_INFO** font) {
  if (!language || !handle || id == 0 || !size || (!text && *size != 0))
    return EFI_INVALID_PARAMETER;
  PackageList* list = Find(handle);
  if (!list) return EFI_NOT_FOUND;
  if (StringPackage* package = list->FindLanguage(language);
      package && package->strings.contains(id)) {
    if (font) *font = nullptr;
    return CopyOut(ByteWriter().Utf16z(package->strings[id]).bytes(), size, text);
  }
  const bool in_another =
      std::any_of(list->languages.begin(), list->languages.end(),
                  [&](const StringPackage& package) { return package.strings.contains(id); });
  return in_another ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS HiiDatabase::SetString(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                                  const char16_t* text, const EFI_FONT_INFO*) {
  if (!language || !handle || id == 0 || !text) return EFI_INVALID_PARAMETER;
  StringPackage* package = Find(handle) ? Find(handle)->FindLanguage(language) : nullptr;
  if (!package || id > package->last_id) return EFI_NOT_FOUND;
  package->strings[id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::GetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size) {
  const PackageList* list = Find(handle);
  if (!list || list->languages.empty()) return EFI_NOT_FOUND;
  std::string tags;
  for (const StringPackage& package : list->languages)
    tags += (tags.empty() ? "" : ";") + package.language;
  return CopyOut(ByteWriter().Asciiz(tags).bytes(), size, languages);
}

PackageList* HiiDatabase::Find(EFI_HII_HANDLE handle) {
  const auto found = lists_.find(handle);
  return found == lists_.end() ? nullptr : &found->second;
}

void HiiDatabase::Notify(EFI_HII_DATABASE_NOTIFY_TYPE event, EFI_HII_HANDLE handle,
                         const PackageList& packages) {
  ++revision_;
  for (const Listener& listener : std::list(listeners_)) {
    if (listener.event != event) continue;
    for (const Bytes& package : packages.PackagesOf(listener.package_type)) {
      listener.notify(PackageType(package), nullptr,
                      reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data()), handle,
                      event);
    }
  }
}

}  // namespace sim
