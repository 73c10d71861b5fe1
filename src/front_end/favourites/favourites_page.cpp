/*
 * Builds and runs the favourites page: a list of menus, a tree of the chosen menu's settings, and
 * the list of favourites. ShowFavouritesPage builds the page, fills both lists and then opens the
 * tree of the start form. Choosing a menu replaces the tree, choosing a tree entry adds a
 * favourite, and a list entry either jumps to its setting or removes itself. The items keep
 * favourite keys or form ids and look the records up when activated, because pointers to controls
 * do not last.
 */
#include "front_end/favourites/favourites_page.h"

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/advanced_mode/menu_bar.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/favourites/tree_map.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/forms/mirrored_control.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/favourites_page.h"
#include "resources/strings/favourites.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/controls/image_button.h"

namespace {

using namespace favourites_page;

constexpr char16_t kCollapseAll[] = u"collapse all";

// Made anew at each showing, and kept after the page is left until the next one replaces it.
NodePtr gFavouritesPage;
// What the toggle shows now, and so what the next press must reverse.
bool tree_expanded = false;

// The page must be built and must hold the node, as the result of the search is not checked.
PageModelNode& Node(NodeId id) { return *FindNodeById(*gFavouritesPage, id); }

// For nodes that are added to the page after it was built.
void ShowNewNodes(PageModelNode& node) {
  ApplyPageAttributes(node, kPage.attributes);
  CreateSubtreeWidgets(node);
  ApplyNodeUpdates(node);
}

// `favourite` belongs to an item of the page being left. It stays valid to the end because
// gFavouritesPage still holds that page.
void JumpTo(const MyFavEntry& favourite) {
  const PAGE_RECORD* form = FindSetupFormPage(favourite.form_id);
  if (!form) return;
  const uint16_t page_id = form->page_id;
  ReturnToCurrentPage();
  // If the menu bar cannot open the form, its page is shown directly. Either way the row is then
  // found by its key.
  if (!OpenMenuAtPage(*form)) ShowEnginePage(page_id);
  FocusFormRow([&](const CONTROL_RECORD& control) { return FavouriteFor(control) == favourite; });
}

// The focus goes to the next entry, else to the one before, else on to the buttons.
void RemoveFocusedFavourite(PageModelNode& entry) {
  // A reference to the live children, so after the removal it is already one shorter.
  const std::vector<NodePtr>& entries = Node(kList).children();
  // Found before the removal, while the entry is still there. The search has no end check, so the
  // entry must be a child of the list. With three entries, removing place 0 focuses the new place
  // 0, and removing place 2 focuses place 1.
  size_t place = 0;
  while (entries[place].get() != &entry) ++place;
  RemoveChildNode(entry);
  FocusNode(entries.empty() ? Node(kRecover) : *entries[std::min(place, entries.size() - 1)]);
}

class ListEntryItem final : public TextItem {
 public:
  explicit ListEntryItem(const CONTROL_RECORD& control)
      : TextItem(GetControlPrompt(control)), favourite_(FavouriteFor(control)) {}

  bool IsBound() const override { return true; }

  void OnActivated(const void* action) override {
    if (*static_cast<const CImageButton::Action*>(action) == CImageButton::Action::kMain) {
      JumpTo(favourite_);
    } else if (RemoveFavourite(favourite_)) {
      // This takes away the node that holds this item, so nothing may use the item afterwards.
      RemoveFocusedFavourite(*node());
    }
  }

 private:
  const MyFavEntry favourite_;
};

void AppendListEntry(const CONTROL_RECORD& control) {
  PageModelNode& entry = AppendChildNode(Node(kList), WidgetType::kImageButton, kListEntry);
  entry.SetItem<ListEntryItem>(control);
  ShowNewNodes(entry);
}

// Starts from an empty list. Favourites without a control in the present forms are not shown but
// stay in gFavourites.
void FillFavouritesList() {
  FreeChildNodes(Node(kList));
  for (const MyFavEntry& favourite : gFavourites) {
    if (const CONTROL_RECORD* control = ResolveFavourite(favourite)) AppendListEntry(*control);
  }
}

class TreeItem final : public TextItem {
 public:
  explicit TreeItem(const TreeMapEntry& entry)
      : TextItem(entry.prompt), favourite_(entry.favourite) {}

  bool IsBound() const override { return true; }

  void OnActivated(const void* action) override {
    // Looked up at each press, as the forms may have changed since the tree was built.
    const CONTROL_RECORD* control = ResolveFavourite(favourite_);
    if (!control) return;
    if (*static_cast<const CTreeNodeContainer::Action*>(action) ==
        CTreeNodeContainer::Action::kShowHelp) {
      return SetNodeText(Node(kHelp), MirroredControl(*control).Help());
    }
    // A control that is listed already, or a full list, changes nothing on the page.
    if (!AddFavourite(*control)) return;
    AppendListEntry(*control);
    // The new entry is the last one, so the list scrolls to its end.
    Node(kList).control()->OnKey(KeyAction::kRevealEnd);
    // That leaves the list as the place of the focus in the page's eyes.
    node()->widget()->OnFocusIn();
    // Stored at once, so that an earlier deletion of the whole list no longer holds back the
    // defaults.
    NoteFavouritesDeleted(false);
  }

 private:
  const MyFavEntry favourite_;
};

// Goes down through the nested entries. One without any becomes a leaf, the others become
// branches.
void AddTreeItems(PageModelNode& parent, const std::vector<TreeMapEntry>& entries) {
  for (const TreeMapEntry& entry : entries) {
    PageModelNode& node = AppendChildNode(parent, WidgetType::kTreeNode,
                                          entry.nested.empty() ? kTreeLeaf : kTreeBranch);
    node.SetItem<TreeItem>(entry);
    AddTreeItems(node, entry.nested);
  }
}

// Changes only the button and its label; opening or closing the tree itself is left to the caller.
// The attributes are set in the node first and then handed to the existing control.
void ShowToggle(bool expanded) {
  tree_expanded = expanded;
  PageModelNode& toggle = Node(kToggle);
  ApplyPageAttributes(toggle, expanded ? kLooksWhenExpanded : kPage.attributes);
  toggle.control()->ApplyAttributes(toggle.attributes);
  toggle.control()->UpdateVisualState();
  if (expanded) {
    SetNodeText(Node(kToggleLabel), kCollapseAll);
  } else {
    SetNodeString(Node(kToggleLabel), StringId::kExpandAll);
  }
}

// The tree area holds one section at a time: that of the menu last chosen.
PageModelNode& AddTreeSection(uint16_t form_id) {
  FreeChildNodes(Node(kTreeArea));
  PageModelNode& section =
      AppendChildNode(Node(kTreeArea), WidgetType::kVerticalList, kTreeSection);
  // An unknown form leaves the section empty, which ShowTreeSection allows for when it sets the
  // focus.
  if (const PAGE_RECORD* menu = FindSetupFormPage(form_id)) {
    AddTreeItems(section, BuildTreeMap(*menu));
  }
  return section;
}

void ShowTreeSection(uint16_t form_id) {
  SetNodeString(Node(kHelp), StringId::kFavouritesHelp);
  PageModelNode& section = AddTreeSection(form_id);
  ShowNewNodes(section);
  // A new tree starts collapsed, even if the last one was expanded.
  ShowToggle(false);
  if (!section.children().empty()) FocusNode(*section.children().front());
}

class MenuEntryItem final : public TextItem {
 public:
  explicit MenuEntryItem(const PAGE_RECORD& menu)
      : TextItem(GetPageTitle(menu)), form_id_(menu.form_id) {}

  bool IsBound() const override { return true; }
  void OnActivated(const void*) override { ShowTreeSection(form_id_); }

 private:
  const uint16_t form_id_;
};

// Returns the item of the start form's entry, if it has one.
PageModelItem* FillMenuList() {
  PageModelItem* start = nullptr;
  for (const PAGE_RECORD& menu : Pages()) {
    if (!IsMenuPage(menu) || !IsInFormSet(menu, kSetupFormSetGuid)) continue;
    // The favourites form itself is left out, as its entries are what this page edits.
    if (menu.form_id == form_id::kFavourites) continue;
    PageModelNode& entry = AppendChildNode(Node(kMenuList), WidgetType::kTextButton, kMenuEntry);
    entry.SetItem<MenuEntryItem>(menu);
    // Handed to ShowPage as the item to start from.
    if (menu.form_id == form_id::kStart) start = entry.item();
  }
  ApplyPageAttributes(Node(kMenuList), kPage.attributes);
  return start;
}

// Returns the item of the start form's entry, if it has one.
PageModelItem* BuildFavouritesPage() {
  // Comes first, because Node searches this page while the lists are filled.
  gFavouritesPage = BuildPage(kPage);
  PageModelItem* start = FillMenuList();
  FillFavouritesList();
  return start;
}

}  // namespace

void ShowFavouritesPage() {
  const PageModelItem* start = BuildFavouritesPage();
  ShowPage(gFavouritesPage.get(), start);
  // Follows ShowPage because it creates widgets on the shown page and moves the focus, which ends
  // on the first tree entry if there is one.
  ShowTreeSection(form_id::kStart);
}

void OnMyFavoriteButton() { ShowFavouritesPage(); }

void LeaveFavouritesPage() {
  ReturnToCurrentPage();
  // If the form beneath is the favourites form, it is shown again so that it takes up the changes
  // made here.
  if (gShownFormId == form_id::kFavourites) ShowCurrentFormAgain();
}

void ScrollTreePageUp() { Node(kTreeSection).control()->OnKey(KeyAction::kPageUp); }

void ScrollTreePageDown() { Node(kTreeSection).control()->OnKey(KeyAction::kPageDown); }

void ToggleExpandAll() {
  CWidget* tree = Node(kTreeSection).control()->GetContentWidget();
  tree->BroadcastMessage(tree_expanded ? WidgetMessage::kCollapse : WidgetMessage::kExpand);
  // Expanding or collapsing changes the height of the tree, so the view goes back to its top.
  tree->SetPosition({0, 0});
  ShowToggle(!tree_expanded);
}

void OnRecoverDefaultButton() {
  // The list changes first and the page's entries are then made from it. The list itself is not
  // saved here.
  RecoverDefaultFavourites();
  FillFavouritesList();
}

void OnDeleteAllButton() {
  DeleteAllFavourites();
  FillFavouritesList();
}
