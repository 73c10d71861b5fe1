// The variables behind a set of compiled forms.
#pragma once

#include "board/setup/compiled_forms.h"
#include "support/bytes.h"

namespace board {

// What NVRAM holds for the store, or else its defaults. Always of the store's size.
Bytes ReadStore(const CompiledStore& store);

template <typename Layout>
Layout ReadStoreAs(const CompiledStore& store) {
  Layout value{};
  CopyInto(WritableBytesOf(value), ReadStore(store));
  return value;
}

EFI_STATUS WriteStore(const CompiledStore& store, ConstByteSpan value);

// Creates each store that has defaults and is missing. One of another size, left by an earlier
// firmware version, keeps its bytes and is cut or filled up with defaults.
void CreateMissingStores(const CompiledForms& forms);

// Keeps "StdDefaults" and "MfgDefaults" equal to the compiled default stores.
void PublishDefaultStores(const CompiledForms& forms);

}  // namespace board
