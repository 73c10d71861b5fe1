#include "front_end/dialogs/list_popup.h"

#include <algorithm>

#include "front_end/dialogs/interrupted_page.h"
#include "front_end/forms/control_item.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "resources/pages/list_popup.h"
#include "resources/strings/common.h"
#include "resources/strings/dialogs.h"
#include "setup_core/hii/hii_strings.h"

namespace {

using namespace list_popup;

Ref<MirroredControl> handed_over;

struct ListPopupRequest {
  std::u16string title;
  std::u16string message;
  std::vector<std::u16string> entries;
};

NodePtr BuildListPopupPage() { return BuildPage(kPage); }

void SetListPopupTexts(PageModelNode& page, std::u16string title, std::u16string message) {
  SetNodeText(*FindNodeById(page, kTitle), std::move(title));
  SetNodeText(*FindNodeById(page, kMessage), std::move(message));
}

// The index of the entry chosen.
std::optional<size_t> RunListPopup(const ListPopupRequest& request) {
  if (request.entries.empty()) {
    ShowConfirmation(StringId::kError, StringId::kNoValidFile);
    return std::nullopt;
  }

  const InterruptedPage interrupted = InterruptedPage::IfDialog();
  const NodePtr page = BuildListPopupPage();
  SetListPopupTexts(*page, request.title, request.message);
  std::function<std::optional<ControlState>()> state = nullptr;
  if (handed_over)
    state = [control = handed_over] { return GetItemConditionState(control->record); };
  const std::optional<size_t> chosen =
      RunModalList(*page, *FindNodeById(*page, kList), request.entries, std::move(state));
  interrupted.Resume();
  return chosen;
}

std::vector<uint16_t> OfferedStringIds(std::span<POST_MENU_ITEM> items) {
  std::vector<uint16_t> ids;
  for (POST_MENU_ITEM& item : items) {
    if (item.kind == PostMenuItemKind::kHidden || item.kind == PostMenuItemKind::kExitKey) continue;
    if (item.string_id == kPostMenuNotOffered) {
      item.kind = PostMenuItemKind::kHidden;
    } else {
      ids.push_back(item.string_id);
    }
  }
  return ids;
}

}  // namespace

std::optional<size_t> RunModalList(PageModelNode& page, PageModelNode& list,
                                   const std::vector<std::u16string>& entries,
                                   std::function<std::optional<ControlState>()> state) {
  std::optional<size_t> chosen;
  const auto choose = [&chosen](size_t index) {
    chosen = index;
    EndModalRun();
  };
  list.SetItem<ListItem>(ListItem::Handlers{
      .entries = [entries] { return entries; }, .on_choose = choose, .state = std::move(state)});
  ShowPage(&page);
  RunModalDialog();
  return chosen;
}

std::optional<size_t> ChooseFromListPopup(std::u16string title, std::u16string message,
                                          std::vector<std::u16string> entries) {
  return RunListPopup(
      {.title = std::move(title), .message = std::move(message), .entries = std::move(entries)});
}

void SetListPopupItem(Ref<MirroredControl> control) { handed_over = std::move(control); }

EFI_STATUS EFIAPI ShowGraphicalMenu(void* strings, uint16_t title_id, uint16_t help_id,
                                    POST_MENU_ITEM* items, uint16_t item_count,
                                    uint16_t* selected) {
  if (!items || !selected) return EFI_INVALID_PARAMETER;
  const auto text = [package = strings ? strings : gEngineHiiHandle](uint16_t id) {
    return id == kNoString ? u"" : GetHiiText(package, id);
  };

  const std::vector<uint16_t> ids = OfferedStringIds({items, item_count});
  ListPopupRequest request = {.title = text(title_id), .message = text(help_id), .entries = {}};
  for (const uint16_t id : ids) request.entries.push_back(text(id));
  const std::optional<size_t> chosen = RunListPopup(request);
  if (!chosen) return EFI_UNSUPPORTED;

  const auto is_chosen = [&](const POST_MENU_ITEM& item) { return item.string_id == ids[*chosen]; };
  *selected = std::find_if(items, items + item_count, is_chosen) - items;
  return EFI_SUCCESS;
}
