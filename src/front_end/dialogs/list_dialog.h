// The dialog that shows a list under a title and a rule, with Cancel and perhaps Ok.
#pragma once

#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/node.h"

struct ListDialog {
  const char* name = "";  // For the debug log.
  uint16_t title = 0;
  uint16_t subtitle = 0;  // None when 0.
  ListItem::Handlers list;
  NodeHandler on_ok = {};               // No Ok button without it.
  NodeHandler on_cancel = CloseDialog;  // Also for Esc outside the list.
};

// Its nodes are named in resources/pages/list_dialog.h.
NodePtr BuildListDialog(ListDialog dialog);
