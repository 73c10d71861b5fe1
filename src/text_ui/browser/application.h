// The text-mode forms browser: the engine's pages on the text screen.
//
// The driver itself runs setup in the graphical front end and never creates this object. Whoever
// does sets gApplication and gActionSource, calls Initialize and picks a start page. Then, until
// `exit_requested`, it offers each action to the current page and, if that declines, to the
// application, and draws the current page whenever `redraw_requested` is set.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text_ui/browser/hot_click.h"
#include "text_ui/browser/hot_key.h"
#include "text_ui/browser/page.h"
#include "text_ui/text_object.h"

// Why the page is to be drawn again, for a run loop that repaints more than the frames.
enum class RedrawKind { kValues, kNewTab, kNewPage };

class APPLICATION_OBJECT : public BASE_OBJECT {
 public:
  ~APPLICATION_OBJECT() override;

  // Builds the pages, hot keys and hot clicks. EFI_OUT_OF_RESOURCES when the engine has no pages.
  EFI_STATUS Initialize();

  // Builds the pages anew after the engine's tables have changed, keeping their selections.
  void RebuildPages();

  // Tries the hot keys and the hot clicks.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

  // Null for an index without a page, such as that of a form set which is not installed.
  PAGE_OBJECT* FindPage(size_t index) const;
  PAGE_OBJECT* current_page() const { return FindPage(current_page_index_); }
  uint16_t current_page_index() const { return current_page_index_; }

  // Makes a page the current one and requests a redraw. False, and no move, when there is none.
  bool ShowPage(uint16_t index, RedrawKind kind);

  void RequestRedraw(RedrawKind kind);

  ACTION_OBJECT& action_source() { return action_source_; }

  bool redraw_requested = true;
  RedrawKind redraw_kind = RedrawKind::kValues;
  bool screen_lost = false;  // A boot option has had the screen.
  bool exit_requested = false;

 private:
  void AddPage(const PAGE_RECORD& record);

  ACTION_OBJECT action_source_;
  uint16_t current_page_index_ = kRootPage;
  std::vector<std::unique_ptr<PAGE_OBJECT>> pages_;  // By index in the engine's page table.
  // A rebuild is set off by one of the pages that it replaces, so those live on until the next.
  std::vector<std::unique_ptr<PAGE_OBJECT>> replaced_pages_;
  std::vector<std::unique_ptr<HOT_KEY_OBJECT>> hot_keys_;
  std::vector<std::unique_ptr<HOT_CLICK_OBJECT>> hot_clicks_;
};

// The running browser, made with `new`; null when there is none.
extern APPLICATION_OBJECT* gApplication;

// The current page of the running browser, or null.
PAGE_OBJECT* CurrentBrowserPage();

// The control of the current page's main frame that shows this question, or null.
CONTROL_OBJECT* FindPageControlObject(CONTROL_KIND kind, EFI_HII_HANDLE hii_handle,
                                      uint16_t question_id);
