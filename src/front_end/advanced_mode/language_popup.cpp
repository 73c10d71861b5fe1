#include "front_end/advanced_mode/language_popup.h"

#include "front_end/display_language.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/language_popup.h"
#include "setup_core/hii/languages.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

namespace {

constexpr int kGapBelowButton = 3;

NodePtr gLanguagePopup;

std::vector<std::u16string> LanguageNames() {
  std::vector<std::u16string> names;
  names.reserve(gLanguageList.size());
  for (const PLATFORM_LANGUAGE& language : gLanguageList) names.push_back(language.name);
  return names;
}

size_t SelectedLanguage() {
  const std::string code = AsciiFromBytes(gVariableCache[kLanguageVariable]);
  for (size_t i = 0; i < gLanguageList.size(); ++i) {
    if (gLanguageList[i].code == code) return i;
  }
  return 0;
}

void ChooseLanguage(size_t index) {
  const uint16_t position = index;
  SetVariableValue(kLanguageVariable, 0, sizeof(position), &position);
  AdoptLanguageVariable();
  ReturnToCurrentPage();
}

// Built anew each time it drops down.
void BuildLanguagePopup() {
  gLanguagePopup = BuildPage(language_popup::kPage);
  FindNodeById(*gLanguagePopup, language_popup::kList)
      ->SetItem<ListItem>(ListItem::Handlers{
          .entries = LanguageNames, .on_choose = ChooseLanguage, .selected = SelectedLanguage});
}

void ShowLanguagePopup() {
  BuildLanguagePopup();
  ShowPage(gLanguagePopup.get());
}

}  // namespace

void OnLanguageButton(PageModelNode& button) {
  gCurrentPageItem = button.item();
  ShowLanguagePopup();

  const PixelRect place = button.widget()->GetBounds();
  gLanguagePopup->widget()->SetPosition({place.left, place.bottom + kGapBelowButton});
}

void OnEasyLanguageButton(PageModelNode& button) { OnLanguageButton(button); }
