// The setup-data blob: the prebuilt pages, controls and variables in the driver's firmware file.
#pragma once

#include <span>

#include "setup_core/data/tables.h"

extern SETUP_DATA_HEADER* gSetupData;
extern ENGINE_PROPERTIES* gEngineProperties;

// The blob's own tables. The tables in use are those of tables.h.
extern OFFSET_TABLE* gSetupDataPageList;
extern uint8_t* gSetupDataControls;
extern OFFSET_TABLE* gSetupDataVariableList;
extern OFFSET_TABLE* gSetupDataFormSets;

// Entry k - 1 belongs to prebuilt form set k; the root form set has none.
extern std::span<const FORM_PACKAGE_LENGTH> gFormPackageLengths;

// The records of the special controls, each beginning with its variable's GUID.
extern OFFSET_TABLE* gSetupVarStoreTable;

// Reads the blob from the firmware file that `image` was loaded from. Returns the firmware's
// status when the image has no volume or no such section, and EFI_VOLUME_CORRUPTED when the blob's
// header points outside it.
EFI_STATUS LoadSetupData(EFI_HANDLE image);

// Points the tables above, and the tables in use, into the loaded blob.
void ParseSetupDataHeader();

// Makes the blob's tables the ones in use again. No page can be looked up until the next parse.
void UsePrebuiltTables();

// The blob's pages, and the form set of one of them; null when its index is out of range.
RecordRange<PAGE_RECORD> PrebuiltPages();
const FORM_SET_ID* PrebuiltFormSetOf(const PAGE_RECORD& page);

bool HasPrebuiltPages(const EFI_GUID& form_set);
