// Answers configuration requests for buffer and name/value stores, each kept in the NVRAM variable
// of its own name and GUID.
#pragma once

#include <string>
#include <string_view>

#include "board/setup/compiled_forms.h"
#include "support/bytes.h"

namespace board {

// "GUID=...&NAME=...&PATH=..."
std::u16string ConfigHeader(const CompiledStore& store, ConstByteSpan device_path);

// The routed store that a configuration string addresses, or null.
const CompiledStore* FindRoutedStore(const CompiledFormSet& form_set, std::u16string_view config);

// A request that names no part of the store gets all of it.
EFI_STATUS ExtractStoreConfig(const CompiledStore& store, std::u16string_view request,
                              std::u16string& response);

// Stores all of the configuration or, on an error, nothing.
EFI_STATUS RouteStoreConfig(const CompiledStore& store, const std::u16string& config);

}  // namespace board
