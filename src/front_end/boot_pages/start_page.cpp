/*
 * Keeps five panels in an order that lives in panel_order. BuildStartPage() fills that array from
 * NVRAM and arranges the page's nodes to match, a drag changes it through PanelsItem, and
 * SaveStartPageOrder() writes it back. The functions that look up a node in gStartPage need
 * BuildStartPage() to have run first.
 */
#include "front_end/boot_pages/start_page.h"

#include <algorithm>
#include <array>

#include "front_end/boot_pages/boot_page.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/page_model/show_page.h"
#include "front_end/startup/boot_attempt.h"
#include "front_end/startup/setup_pages.h"
#include "platform/heap_places.h"
#include "platform/variable.h"
#include "platform/variables/front_end.h"
#include "post_boot/boot/boot_option.h"
#include "resources/pages/start_page.h"

namespace {

using namespace start_page;

constexpr char16_t kShellPath[] = u"shell.efi";

using PanelOrder = std::array<uint16_t, 5>;
constexpr PanelOrder kDefaultOrder = {PanelNumber(kSetupPanel), PanelNumber(kLeavePanel),
                                      PanelNumber(kShellPanel), PanelNumber(kBootPagePanel),
                                      PanelNumber(kBbsMenuPanel)};

NodePtr gStartPage;
PanelOrder panel_order = kDefaultOrder;

// Keeps the order that it has unless `order` names each panel once.
void AdoptOrder(const uint16_t* order) {
  // Reads as many numbers from `order` as there are panels, so the caller must pass at least five.
  // A repeated or foreign number fails the test, which keeps BuildStartPage() from looking up a
  // panel that does not exist.
  if (std::is_permutation(kDefaultOrder.begin(), kDefaultOrder.end(), order)) {
    std::copy_n(order, panel_order.size(), panel_order.begin());
  }
}

class PanelsItem final : public PageModelItem {
 public:
  std::optional<ValueRecord> BuildNodeOptions() override {
    return IdList{{panel_order.begin(), panel_order.end()}};
  }

  // A drag changes the order in memory alone; it reaches NVRAM with the next SaveStartPageOrder().
  void OnActivated(const void* order) override { AdoptOrder(static_cast<const uint16_t*>(order)); }
};

}  // namespace

void BuildStartPage() {
  const ScopedKeptHeap kept_heap;  // The start page is kept through a boot.
  const auto stored = ReadNvramAs<PanelOrder>(kPanelOrderName, kPanelOrderGuid);
  // Reset first, because AdoptOrder() leaves the array as it was when it refuses the stored order.
  panel_order = kDefaultOrder;
  if (stored) AdoptOrder(stored->data());

  gStartPage = BuildPage(kPage);
  PageModelNode& panels = *FindNodeById(*gStartPage, kPanels);
  panels.SetItem<PanelsItem>();
  for (const uint16_t number : panel_order) {
    // Moving each panel to the end in turn leaves them in the sequence of panel_order after the
    // last round.
    AppendChildNode(panels, RemoveChildNode(*FindNodeById(panels, kRoot + number)));
  }
}

void ShowStartPage() {
  ShowAsCurrentPage(gStartPage.get(),
                    FindNodeById(*gStartPage, kRoot + panel_order.front())->item());
}

bool IsStartPageCurrent() { return IsCurrentPage(gStartPage) || IsBootPageCurrent(); }

void SaveStartPageOrder() {
  WriteNvram(kPanelOrderName, kPanelOrderGuid, kStoredRuntimeVariable, BytesOf(panel_order));
}

void StartSetupPanel() { StartSetupPages(); }

void LeaveSetupPanel() { LeaveSetup(); }

void LaunchShellPanel() {
  gCurrentPageItem = FindNodeById(*gStartPage, kShellPanel)->item();
  BootFromSetup([] {
    const EFI_STATUS status = BootFromFirmwareFile(kShellFile);
    // Only an error status leads to the search for the file; a warning counts as started.
    return EFI_ERROR(status) ? BootFileFromAnyFileSystem(kShellPath) : status;
  });
}
