#include "text_ui/browser/browser_state.h"

#include <utility>

#include "setup_core/data/tables.h"
#include "setup_core/hii/languages.h"
#include "setup_core/host.h"
#include "setup_core/variables/variable_cache.h"
#include "setup_core/variables/variable_index.h"
#include "support/text.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/page_history.h"

namespace {

bool gRefreshHandlersPatched = false;

}  // namespace

void RequestBrowserRedraw() {
  if (gApplication) gApplication->RequestRedraw(RedrawKind::kValues);
}

void RequestBrowserPageRedraw() {
  if (gApplication) gApplication->RequestRedraw(RedrawKind::kNewPage);
}

void NoteBrowserScreenLost() {
  if (gApplication) gApplication->screen_lost = true;
  RequestBrowserRedraw();
}

void SetBrowserExitRequest(bool exit) {
  if (gApplication) gApplication->exit_requested = exit;
}

void DestroyBrowser() {
  delete std::exchange(gApplication, nullptr);
  ClearPageHistory();
}

void PatchRefreshHandlers() { gRefreshHandlersPatched = true; }

bool AreRefreshHandlersPatched() { return gRefreshHandlersPatched; }

namespace setup_host {

bool IsTextBrowserRunning() { return gApplication != nullptr; }

const PAGE_RECORD* GetTextBrowserPage() {
  return gApplication ? Pages().find(gApplication->current_page_index()) : nullptr;
}

void RequestTextBrowserRedraw() { RequestBrowserRedraw(); }

void NoteLanguageChanged() {
  if (!gApplication) return;
  SetPlatformLanguageCode(AsciiFromBytes(CopyVariableCacheEntry(kLanguageVariable)));
  // Every text is looked up again when it is drawn.
  RequestBrowserPageRedraw();
}

}  // namespace setup_host
