#pragma once

#include "text_ui/input/hot_keys.h"
#include "text_ui/text_object.h"

// Runs the handler of one row of gHotKeyTable when its key comes.
class HOT_KEY_OBJECT : public BASE_OBJECT {
 public:
  explicit HOT_KEY_OBJECT(const HOT_KEY_ENTRY& entry) : entry_(entry) {}

  // Clears the action that it consumes.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  const HOT_KEY_ENTRY entry_;
};
