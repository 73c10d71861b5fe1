#include "front_end/files/folder_browser.h"

#include <algorithm>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "platform/debug.h"
#include "platform/firmware_identity.h"
#include "resources/pages/file_page.h"
#include "setup_core/hii/hii_strings.h"

namespace {

using namespace file_page;

constexpr size_t kLongestPath = 349;
constexpr size_t kMostEntries = UINT8_MAX;

std::u16string LineOf(const FileInfo& entry) {
  const EFI_TIME& time = entry.modified;
  const std::u16string changed =
      Format(u"%02d/%02d/%d %02d:%02d", time.Month, time.Day, time.Year, time.Hour, time.Minute);
  if (entry.is_folder()) return Format(u"%s          <DIR>        %s", changed, entry.name);
  return Format(u"%s     %10d        %s", changed, static_cast<uint32_t>(entry.size), entry.name);
}

// The root is its own parent.
std::u16string ParentOf(const std::u16string& folder) {
  const size_t separator = folder.rfind(u'\\', folder.size() - 2);
  return separator == folder.npos ? folder : folder.substr(0, separator + 1);
}

template <typename Entry, typename Describe>
std::vector<std::u16string> LinesOf(const std::vector<Entry>& entries, Describe describe) {
  std::vector<std::u16string> lines(entries.size());
  std::transform(entries.begin(), entries.end(), lines.begin(), describe);
  return lines;
}

PageModelItem* ItemOf(const PageModelNode* node) { return node ? node->item() : nullptr; }

}  // namespace

void ShowRunningFirmware(PageModelNode& page, const ReleaseLabels& labels, std::string_view model) {
  const FirmwareRelease release = RunningRelease();
  const auto show = [&](NodeId id, std::u16string text) {
    SetNodeText(*FindNodeById(page, id), std::move(text));
  };
  show(kRunningModel, Format(u"%s %a", GetOwnText(labels.model), model));
  show(kRunningVersion, Format(u"%s %a", GetOwnText(labels.version), release.version));
  show(kRunningDate, Format(u"%s%a", GetOwnText(labels.date), release.date));
}

FolderBrowser::FolderBrowser(PageModelNode& page, Options options)
    : page_(page), options_(std::move(options)) {
  PageModelNode& drives = *FindNodeById(page, kDriveList);
  PageModelNode& files = *FindNodeById(page, kFileList);
  if (options_.volumes.empty()) {
    RemoveChildNode(drives);
    RemoveChildNode(files);
    ShowPath();
    return;
  }
  drives.SetItem<ListItem>(ListItem::Handlers{
      .entries = [this] { return LinesOf(options_.volumes, std::mem_fn(&Volume::label)); },
      .on_choose =
          [this](size_t index) {
            const std::u16string& root = options_.volumes[index].name;
            Enter(root);
            if (path_ == root) volume_index_ = index;
          },
      .selected = [this] { return volume_index_; },
      .on_escape = options_.on_escape});
  files.SetItem<ListItem>(
      ListItem::Handlers{.entries = [this] { return LinesOf(entries_, LineOf); },
                         .on_choose = [this](size_t index) { OnChosen(index); },
                         .on_escape = options_.on_escape});
  path_ = options_.volumes.front().name;
  ShowPath();
  Refresh();
}

PageModelItem* FolderBrowser::drive_list() const { return ItemOf(FindNodeById(page_, kDriveList)); }

PageModelItem* FolderBrowser::file_list() const { return ItemOf(FindNodeById(page_, kFileList)); }

void FolderBrowser::ShowPath(std::u16string_view file_name) {
  SetNodeText(*FindNodeById(page_, kPath),
              Format(u"%s%s%s", GetOwnText(options_.path_label), path_, file_name));
}

void FolderBrowser::Enter(std::u16string path) {
  if (path.size() > kLongestPath) return;
  auto entries = ListDirectory(gVolumeList, path, options_.patterns);
  if (!entries) return;
  path_ = std::move(path);
  entries_ = std::move(*entries);
  entries_.resize(std::min(entries_.size(), kMostEntries));
  ShowPath();
  DebugPrint("Setup: folder %s\n", path_);

  PageModelNode& files = *FindNodeById(page_, kFileList);
  if (!files.widget()) return;
  ReconfigureNode(files);
  files.control()->OnKey(KeyAction::kHome);
  // An empty list would show no sign of the focus.
  ShowAsCurrentPage(&page_, entries_.empty() ? drive_list() : file_list());
}

void FolderBrowser::OnChosen(size_t index) {
  // The drive may have been pulled, or another put in its place, since the list was made.
  const auto present = ListDirectory(gVolumeList, path_, options_.patterns);
  if (!present || index >= std::min(present->size(), entries_.size()) ||
      (*present)[index].name != entries_[index].name) {
    return;
  }
  const FileInfo& entry = (*present)[index];
  if (entry.name == u"..") return Enter(ParentOf(path_));
  if (entry.is_folder()) return Enter(path_ + entry.name + u'\\');
  gCurrentPageItem = file_list();
  options_.on_file(path_ + entry.name);
}
