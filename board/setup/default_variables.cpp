#include "board/setup/default_variables.h"

#include "platform/variable.h"

namespace board {
namespace {

constexpr EFI_GUID kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

void PublishDefaultStore(const char16_t* name, ConstByteSpan image) {
  // Flash wears, and this runs at every boot.
  if (ReadNvram(name, kDefaultStoresGuid) == CopyBytes(image)) return;
  WriteNvram(name, kDefaultStoresGuid, kStoredBootVariable, image);
}

}  // namespace

Bytes ReadStore(const CompiledStore& store) {
  Bytes value(store.size);
  CopyInto(value, store.defaults);
  if (const auto stored = ReadNvram(store.name, store.guid)) CopyInto(value, *stored);
  return value;
}

EFI_STATUS WriteStore(const CompiledStore& store, ConstByteSpan value) {
  return WriteNvram(store.name, store.guid, store.attributes, value);
}

void CreateMissingStores(const CompiledForms& forms) {
  for (const CompiledStore* store : forms.stores) {
    if (store->defaults.empty()) continue;
    const auto stored = ReadNvram(store->name, store->guid);
    if (!stored || stored->size() != store->size) WriteStore(*store, ReadStore(*store));
  }
}

void PublishDefaultStores(const CompiledForms& forms) {
  PublishDefaultStore(u"StdDefaults", forms.standard_defaults);
  PublishDefaultStore(u"MfgDefaults", forms.manufacturing_defaults);
}

}  // namespace board
