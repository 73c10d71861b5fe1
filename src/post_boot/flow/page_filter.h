// Which of the board's pages head the menus.
#pragma once

#include <span>

#include "text_ui/host.h"

// Makes the board's main pages top-level pages and keeps its internal ones out of the menus.
void ApplyBootFlowPageFilter();

// The main pages in menu order; empty until the filter has been applied.
std::span<const text_host::PageFilterRow> GetTopLevelPageFilter();
