// The tables that a parse run adds to, and that then become the tables in use.
#pragma once

#include <vector>

#include "setup_core/data/records.h"

struct BuildPage {
  PAGE_RECORD header{};
  std::vector<uint32_t> control_offsets;  // Into the control store.
};

class BuildTables {
 public:
  // For a full parse: the prebuilt variables and form sets, and no pages.
  static BuildTables FromSetupData();

  // For an update: all that the tables in use hold.
  static BuildTables ReopenBuildTables();

  // Adds the form set if it is new.
  uint16_t GetFormSetIndex(const FORM_SET_ID& id);

  // These two return the new index. Beyond the supported limits they tell the user, and go on.
  uint32_t AppendVariableRecord(const VARIABLE_RECORD& record);
  uint16_t AppendPageRecord(BuildPage page);

  // Gives a control that has a value but no store a place in the unstored variable, by changing
  // its variable index and the offset in its opcode. A question keeps its place across updates
  // while its prompt stays the same.
  void PlaceUnstoredValue(CONTROL_RECORD& control);

  // Makes these the tables in use, and resolves the page references. The tables that they replace
  // are retired.
  void Finish();

  std::vector<FORM_SET_ID> form_sets;
  std::vector<VARIABLE_RECORD> variables;
  std::vector<BuildPage> pages;  // The first is the root page.

 private:
  // The variable table must be in use before the caches are matched to it, and the pages before
  // their references are resolved.
  void FinishFormSetTable();
  void FinishVariableTable();
  void FinishPageTable();
};

// Frees the rebuilt tables and goes back to those of the setup data.
void FreeRebuiltTables();
