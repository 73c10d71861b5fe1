#include "front_end/dialogs/list_dialog.h"

#include "resources/pages/list_dialog.h"
#include "resources/strings/common.h"

using namespace list_dialog;

NodePtr BuildListDialog(ListDialog dialog) {
  NodePtr page = BuildPage(kPage);
  const auto node = [&](NodeId id) -> PageModelNode& { return *FindNodeById(*page, id); };

  page->page_name = dialog.name;
  page->SetItem<PageRootItem>(dialog.on_cancel);
  node(kTitle).SetItem<TextItem>(dialog.title);
  node(kList).SetItem<ListItem>(std::move(dialog.list));
  node(kCancel).SetItem<ButtonItem>(StringId::kCancel, dialog.on_cancel);

  if (dialog.subtitle != 0) {
    node(kSubtitle).SetItem<TextItem>(dialog.subtitle);
  } else {
    RemoveChildNode(node(kSubtitle));
    ApplyPageAttributes(*page, kLooksWithoutSubtitle);
  }
  if (dialog.on_ok) {
    node(kOk).SetItem<ButtonItem>(StringId::kOk, dialog.on_ok);
  } else {
    RemoveChildNode(node(kOk));
  }
  return page;
}
