/*
 * Moves the setup's texts between languages. Each switch goes through SwitchTo, with a code taken
 * from the variable cache, from the last saved value or from the one remembered here, and leaves
 * the redraw to the main loop.
 */
#include "front_end/display_language.h"

#include "front_end/page_model/show_page.h"
#include "setup_core/hii/languages.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

bool gRefreshAllTexts = false;

namespace {

std::string gSavedDisplayLanguage;

void SwitchTo(const std::string& code) {
  // Nothing remembered yet gives an empty code, and the present language needs no redraw; both
  // leave the flag alone.
  if (code.empty() || code == GetPlatformLanguageCode()) return;
  SetPlatformLanguageCode(code);
  RefreshAllPageTexts();
  gRefreshAllTexts = true;
}

}  // namespace

void AdoptLanguageVariable() { SwitchTo(AsciiFromBytes(gVariableCache[kLanguageVariable])); }

void RevertToSavedLanguage() { SwitchTo(AsciiFromBytes(gSavedLanguageValue)); }

void RememberFirstDisplayLanguage() {
  if (gSavedDisplayLanguage.empty()) RememberDisplayLanguage();
}

void RememberDisplayLanguage() { gSavedDisplayLanguage = GetPlatformLanguageCode(); }

void RestoreDisplayLanguage() { SwitchTo(gSavedDisplayLanguage); }
