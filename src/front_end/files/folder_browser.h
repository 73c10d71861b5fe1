// What the updater and the profile page share: the running firmware's lines, the path, a list of
// volumes and a list of the current folder. See resources/pages/file_page.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "front_end/files/volumes.h"
#include "front_end/page_model/node.h"

// The strings that stand before the model, the version and the date.
struct ReleaseLabels {
  uint16_t model;
  uint16_t version;
  uint16_t date;
};

void ShowRunningFirmware(PageModelNode& page, const ReleaseLabels& labels, std::string_view model);

// Must last as long as its page does.
class FolderBrowser {
 public:
  struct Options {
    std::vector<Volume> volumes;  // Of gVolumeList. Without any, the page loses both lists.
    std::vector<std::u16string_view> patterns;
    uint16_t path_label;
    void (*on_file)(const std::u16string& path);
    void (*on_escape)();
  };

  // Starts at the root of the first volume.
  FolderBrowser(PageModelNode& page, Options options);
  FolderBrowser(const FolderBrowser&) = delete;
  FolderBrowser& operator=(const FolderBrowser&) = delete;

  // The current folder, which ends in a backslash.
  const std::u16string& path() const { return path_; }

  // Null on a page without lists.
  PageModelItem* drive_list() const;
  PageModelItem* file_list() const;

  // Lists the current folder again.
  void Refresh() { Enter(path_); }

  // Makes the path line name a file in the current folder, or the folder alone.
  void ShowPath(std::u16string_view file_name = {});

 private:
  // Nothing changes when the folder cannot be listed, or its path is too long.
  void Enter(std::u16string path);
  void OnChosen(size_t index);

  PageModelNode& page_;
  const Options options_;
  size_t volume_index_ = 0;
  std::u16string path_ = u"fs0:\\";
  DirectoryListing entries_;
};
