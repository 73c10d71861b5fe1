#pragma once

#include "setup_core/parser/build_tables.h"

// Fills the empty tables with the root page and the prebuilt pages, each bound to the installed
// form set that it was made from, if there is one. A form set whose package has another length
// than the setup data recorded is parsed live in place of its pages.
void BindPrebuiltPages(BuildTables& tables);
