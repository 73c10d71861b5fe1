// Where the engine is while it calls into another driver, which may call BrowserCallback in turn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/hii.h"

// Set during ExtractConfig, RouteConfig and Callback calls.
extern bool gInConfigAccess;
// Set during Callback calls, and while an action goes to all controls.
extern bool gInFormCallback;

// Sets a flag for a scope and gives it its earlier value back.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), earlier_(flag) { flag_ = true; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = earlier_; }

 private:
  bool& flag_;
  const bool earlier_;
};

struct CallbackContext {
  EFI_HII_HANDLE hii_handle = nullptr;
  uint32_t variable_index = 0;
  // Where the question being called back keeps its value in the variable; 0 wide for none.
  size_t question_offset = 0;
  size_t question_width = 0;
};

// The form set, variable and question of the innermost call.
extern CallbackContext gCallbackContext;

// Makes a form set the one being called for a scope. Calls nest to any depth.
class ScopedCallbackContext {
 public:
  ScopedCallbackContext(EFI_HII_HANDLE handle, uint32_t variable_index, size_t question_offset = 0,
                        size_t question_width = 0)
      : earlier_(gCallbackContext) {
    gCallbackContext = {handle, variable_index, question_offset, question_width};
  }
  ScopedCallbackContext(const ScopedCallbackContext&) = delete;
  ScopedCallbackContext& operator=(const ScopedCallbackContext&) = delete;
  ~ScopedCallbackContext() { gCallbackContext = earlier_; }

 private:
  const CallbackContext earlier_;
};
