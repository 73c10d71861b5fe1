#pragma once

#include "simulator/hii/database.h"

namespace sim {

// The HII Config Routing protocol, for one store in each string. A store that the driver's forms
// declare as an EFI variable is read and written in NVRAM; any other goes to its Config Access.
class ConfigRouting {
 public:
  explicit ConfigRouting(const HiiDatabase& database);

 private:
  struct Store {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
    std::u16string name;
    EFI_GUID guid{};
    std::optional<uint32_t> variable_attributes;
  };

  EFI_STATUS Extract(const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS Route(const char16_t* configuration, const char16_t** progress);
  EFI_STATUS BlockToConfig(const char16_t* request, const uint8_t* block, size_t size,
                           char16_t** configuration, const char16_t** progress);
  EFI_STATUS ConfigToBlock(const char16_t* configuration, uint8_t* block, size_t* size,
                           const char16_t** progress);
  Store Resolve(std::u16string_view text) const;

  Implemented<EFI_HII_CONFIG_ROUTING_PROTOCOL> interface_{this};
  const HiiDatabase& database_;
};

}  // namespace sim
