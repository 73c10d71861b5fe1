#pragma once

#include <optional>

#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/build_tables.h"

// The variable stores of the form set that is being parsed, and the records that they become.
class VariableStores {
 public:
  // Every parsed form set has a variable named "Setup" under its own GUID, if only an empty one.
  VariableStores(BuildTables& tables, EFI_HII_HANDLE handle, const EFI_GUID& form_set);

  static bool IsStore(const IfrOp* op);

  // Takes over the record that already describes the store, or appends one.
  void AddVariableStore(const IfrOp* op);

  // Nothing for a question without a store. In a name/value store each question gets a record of
  // its own.
  std::optional<uint32_t> FindVariableIndexForStore(const IfrOp* question);

 private:
  // One variable-store id of the form set, and the record that it became.
  struct VARSTORE_MAP_NODE {
    uint16_t id;
    uint32_t variable_index;
  };

  // Whether the form set's "Setup" variable, or the store that took its place, has a record.
  bool FindSetupVariable(const EFI_GUID& form_set) const;
  bool MayTakeOver(uint32_t index, const VARIABLE_RECORD& store) const;
  std::optional<uint32_t> NameVariable(uint32_t first_index, const IfrOp* question);

  BuildTables& tables_;
  const EFI_HII_HANDLE handle_;
  std::vector<VARSTORE_MAP_NODE> stores_;
  std::vector<uint32_t> claimed_;  // The name/value records that a question of this parse has.
};
