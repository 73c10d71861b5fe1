// The live parser: from an installed form package to pages, controls and variables.
#pragma once

#include "setup_core/parser/build_tables.h"
#include "setup_core/parser/form_package.h"

// Adds the form set to the tables. A form takes the place of the placeholder that it left if it
// still has as many controls.
//
// EFI_ABORTED for a form set of another class than platform setup or driver health, of which
// nothing is built, and for the driver-health form set outside SendForm, which is built all the
// same. EFI_INVALID_PARAMETER for a form map without a method, or for a form beyond the last page
// index, at which the parse stops.
EFI_STATUS ParseFormSet(BuildTables& tables, EFI_HII_HANDLE handle, const FormPackage& package);
