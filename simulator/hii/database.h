#pragma once

#include <list>

#include "simulator/core/thunk.h"
#include "simulator/hii/package_list.h"

namespace sim {

// The HII Database and HII String protocols.
class HiiDatabase {
 public:
  HiiDatabase();

  const std::map<EFI_HII_HANDLE, PackageList>& lists() const { return lists_; }

  // Grows with every change of the packages.
  uint64_t revision() const { return revision_; }

 private:
  struct Listener {
    uint8_t package_type;
    EFI_HII_DATABASE_NOTIFY notify;
    EFI_HII_DATABASE_NOTIFY_TYPE event;
  };

  EFI_STATUS NewList(const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                     EFI_HII_HANDLE* handle);
  EFI_STATUS RemoveList(EFI_HII_HANDLE handle);
  EFI_STATUS UpdateList(EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* header);
  EFI_STATUS ListLists(uint8_t type, const EFI_GUID* guid, size_t* size, EFI_HII_HANDLE* handles);
  EFI_STATUS Export(EFI_HII_HANDLE handle, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
  EFI_STATUS RegisterNotify(uint8_t type, const EFI_GUID* guid, EFI_HII_DATABASE_NOTIFY notify,
                            EFI_HII_DATABASE_NOTIFY_TYPE event, EFI_HANDLE* registration);
  EFI_STATUS UnregisterNotify(EFI_HANDLE registration);
  EFI_STATUS GetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver);

  EFI_STATUS NewString(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                       const char16_t* language_name, const char16_t* text,
                       const EFI_FONT_INFO* font);
  EFI_STATUS GetString(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                       char16_t* text, size_t* size, EFI_FONT_INFO** font);
  EFI_STATUS SetString(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                       const char16_t* text, const EFI_FONT_INFO* font);
  EFI_STATUS GetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size);

  PackageList* Find(EFI_HII_HANDLE handle);
  void Notify(EFI_HII_DATABASE_NOTIFY_TYPE event, EFI_HII_HANDLE handle,
              const PackageList& packages);

  Implemented<EFI_HII_DATABASE_PROTOCOL> database_{this};
  Implemented<EFI_HII_STRING_PROTOCOL> strings_{this};
  std::map<EFI_HII_HANDLE, PackageList> lists_;
  std::list<Listener> listeners_;
  // Like the real ones, handles look like addresses and never like small numbers.
  uintptr_t last_handle_ = 0x7E000000;
  uint64_t revision_ = 0;
};

}  // namespace sim
