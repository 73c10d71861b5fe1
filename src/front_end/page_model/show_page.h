// Bringing pages to the screen, and where the user is.
#pragma once

#include "front_end/page_model/node.h"

// The main page, which fills the screen, and the item to focus when a dialog returns to it.
extern PageModelNode* gCurrentPageNode;
extern PageModelItem* gCurrentPageItem;

// The page in front: the main page or a dialog over it.
extern PageModelNode* gShownPageNode;

// Creates the page's controls if it has none, applies its pending updates and gives it the keys.
// A page that is not on the screen goes on top of those that are; for one that is, those above it
// go away. A null page does nothing.
void ShowPage(PageModelNode* page, const PageModelItem* focus_item = nullptr);

// Makes the page the main page, and shows it.
void ShowAsCurrentPage(PageModelNode* page, PageModelItem* focus_item = nullptr);

// Shows the main page with its focused item.
void ReturnToCurrentPage();

// Whether the page exists and is the one in front.
inline bool IsPageShown(const NodePtr& page) { return page && page.get() == gShownPageNode; }
inline bool IsCurrentPage(const NodePtr& page) { return page && page.get() == gCurrentPageNode; }

// The item of the focused control, to give to ShowPage later; null when nothing has the focus.
PageModelItem* FocusedItem();

// RefreshNodeTexts on every page that has been shown: each is up to date when it next is. For a new
// language, and for values that were loaded into the variable cache.
void RefreshAllPageTexts();

// Puts a page on top without giving it the keys, and takes it away again.
void ShowOverlay(PageModelNode& page);
void HideOverlay(PageModelNode& page);

// Clears whichever of the globals above point at a node that is being freed.
void ForgetNode(const PageModelNode& node);

// For widgets that are all about to go: no page is shown and the page timer is stopped, but the
// current page and the item to focus on it stay.
void ForgetShownPage();

// For the end of the setup: no page is current or shown, and the page timer is stopped.
void ForgetPages();
