#include "board/setup/default_variables.h"

#include "platform/variable.h"
#include "platform/variables/defaults.h"

namespace board {
namespace {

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
  PublishDefaultStore(kStandardDefaultsName, forms.standard_defaults);
  PublishDefaultStore(kManufacturingDefaultsName, forms.manufacturing_defaults);
}

}  // namespace board
