#pragma once

#include "front_end/page_model/node.h"

// Gives the node a new control of its widget type under `parent`, or none for an unknown type. A
// bare widget has the screen's size and is attached to nothing.
void CreateNodeWidget(PageModelNode& node, CWidget* parent);
