#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <vector>

#include "text_ui/browser/frame.h"
#include "text_ui/browser/hot_key.h"
#include "text_ui/text_object.h"

class APPLICATION_OBJECT;

// One form of the engine, laid out in the frames of gFrameLayout.
class PAGE_OBJECT : public BASE_OBJECT {
 public:
  // The record is one of the engine's page table.
  PAGE_OBJECT(APPLICATION_OBJECT& application, const PAGE_RECORD& record);

  EFI_STATUS Draw() override;

  // Offers the action to the frames, and goes back a page on Esc. It also applies the form-set
  // updates that are waiting, after which the application has new page objects.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

  // Goes back a page or, from a top-level page, asks whether to leave setup without saving.
  void LeaveCurrentPage();

  // A key of this page alone, offered an action that the frames decline and before the
  // application's keys. The browser itself gives pages none.
  void AddHotKey(const HOT_KEY_ENTRY& entry);

  // Whether a control of the page is in the middle of a change.
  bool IsPagePopupOpen() const;

  bool is_modal() const { return (record_.flags & kPageModal) != 0; }
  FRAME_OBJECT& frame(FrameType type) const { return *frames_[static_cast<size_t>(type)]; }
  FRAME_OBJECT& main_frame() const { return frame(FrameType::kMain); }

 private:
  bool is_top_level() const { return record_.parent_page_id == kRootPage; }
  bool is_own_parent() const { return record_.parent_page_id == record_.page_id; }

  // Gives the label of a frame of that type another string.
  void SetPageFrameText(FrameType type, EFI_HII_HANDLE strings, uint16_t string_id);
  void SetPageHelpText();
  EFI_STATUS RouteAction(ACTION_OBJECT& action);
  EFI_STATUS HandleEscape();
  void ReturnFromSubPage();
  EFI_STATUS ApplyFormSetUpdates();

  APPLICATION_OBJECT& application_;
  const PAGE_RECORD record_;  // A copy, without the control offsets.
  std::array<std::unique_ptr<FRAME_OBJECT>, std::tuple_size_v<FrameLayout>> frames_;  // By type.
  std::vector<std::unique_ptr<HOT_KEY_OBJECT>> hot_keys_;
};
