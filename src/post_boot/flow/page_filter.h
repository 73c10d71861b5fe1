#pragma once

// Makes the board's main pages top-level pages and keeps its internal ones out of the menus.
void ApplyBootFlowPageFilter();
