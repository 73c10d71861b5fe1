// The engine's pages as forms in the advanced frame, one at a time.
#pragma once

#include <functional>

#include "front_end/page_model/node.h"

struct CONTROL_RECORD;
struct PAGE_RECORD;

// The frame's form area; null without a frame.
PageModelNode* FormArea();

// The form in the frame, and its form id. Null before the first, and while its form set is away.
extern PageModelNode* gCurrentFormNode;
extern uint16_t gShownFormId;

// Set while the forms are being reached from the favourites; a menu entry clears it.
extern bool gFavouritesMode;

// Builds the page's form, or builds its rows again. Null for a page that cannot be shown.
PageModelNode* BuildEnginePageNodes(uint16_t page_id);
PageModelNode* FindEnginePageNode(uint16_t page_id);

// Shows a form, which is built first if need be. Nothing happens for a page that cannot be shown.
void ShowEnginePage(uint16_t page_id);

// The same for a menu entry: the form slides in when it takes the place of another.
void ShowMenuForm(uint16_t page_id, bool from_favourites, bool may_slide);

// After the widget scene was made anew with the frame shown (a boot that returned): sets again on
// the new widgets what the frame had set on the old ones beside its nodes.
void RedressFrameWidgets();

// Brings the lists of the current form up to date, and keeps the focus on its row.
void ShowCurrentFormAgain();

// Shows the form from which the current one was reached. False when it is a top-level one.
bool GoBackOneForm();

// The same for Esc and the back row. Leaving another driver's form set while it has values that the
// user entered and its driver does not hold yet asks first: Ok drops them, Cancel stays.
bool LeaveCurrentForm();

// The form that going back from the page leads to: the one whose reference of another driver led
// to it, else its parent. Null for a top-level page.
const PAGE_RECORD* BackPageOf(const PAGE_RECORD& page);

// For a reference on the current form that leads to the page.
void NoteFormReached(uint16_t target_page_id);

// Focuses the first row of the current form for which `is_wanted` holds, and scrolls to it.
void FocusFormRow(const std::function<bool(const CONTROL_RECORD&)>& is_wanted);

// Focuses the row that last had the focus in the current form, else its first. False without any.
bool RestoreFormFocus();

// For a row that takes the focus.
void RememberFocusedRow(const PageModelNode& row);

// Shows what has changed in the variable cache, and in the form's texts and conditions.
void RefreshCurrentPage();
// The same for the rows of one form page, whose updates are then still to be applied.
void RefreshFormRows(PageModelNode& form);

// The page's form set is going away.
void RemoveEnginePageNodes(uint16_t page_id);

// The engine has new tables: builds every form again whose controls are no longer the page's.
void RebindPageModel();

// After form sets have come or gone: their list is renewed, and a form that went is replaced.
void FollowFormSetChanges();

// Forgets the forms of an earlier frame.
void ResetFormPages();

// For a boot that frees the frame's nodes: notes where the user is in the frame by keys that
// outlive them (the form shown, the row that each form last had focused, the way back from each,
// the favourites' depth and the menu bar's entries), before FreeAdvancedFrame.
void HoldFrameNavigation();
// After BuildAdvancedFrame: the frame stands as it was held, with its form shown again at the row
// that had the focus, which is then the current page's item if the frame is the current page.
// Does nothing when nothing was held.
void ResumeFrameNavigation();
