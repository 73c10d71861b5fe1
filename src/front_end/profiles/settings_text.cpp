#include "front_end/profiles/settings_text.h"

#include <algorithm>

#include "front_end/change_log/setting_text.h"
#include "front_end/forms/engine_pages.h"
#include "platform/format.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/variables/variable_cache.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr size_t kLongestLine = 99;

using form_id::kNeverShown, form_id::kSmallPrint;

// Forms that show information or act at once, and hold no lasting settings.
constexpr uint16_t kUnlistedForms[] = {kSmallPrint, kNeverShown, 10074, 10039, 10025, 10022, 10023,
                                       10024,       10251,       10267, 10026, 10027, 10477};

// The board's own set is left out as a whole: the text lists the settings of the other drivers.
bool IsListedPage(const PAGE_RECORD& page) {
  return page.is_bound() && page.form_id != 0 && (page.flags & kPageDynamic) == 0 &&
         !IsInFormSet(page, kSetupFormSetGuid) &&
         std::count(std::begin(kUnlistedForms), std::end(kUnlistedForms), page.form_id) == 0;
}

}  // namespace

std::u16string BuildSettingsText() {
  std::u16string lines;
  for (const PAGE_RECORD& page : Pages()) {
    if (!IsListedPage(page)) continue;
    for (const CONTROL_RECORD& control : PageControls(page)) {
      if (!IsListedSetting(control)) continue;
      const std::u16string line = Format(u"%s [%s]", GetSettingPrompt(control),
                                         FormatSettingValue(control, gVariableCache));
      lines += line.substr(0, kLongestLine) + u"\r\n";
    }
  }
  return lines.empty() ? lines : kByteOrderMark + FormatTimeStamp() + u"\r\n" + lines;
}
