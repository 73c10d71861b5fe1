// Stands in for the layers above the engine, and records what the engine asks of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "setup_core/hooks/hook_table.h"
#include "setup_core/host.h"

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();

  std::vector<HookRow> hooks;
  std::vector<HookRow> default_hooks;
  bool answer_yes = true;
  bool restricted = false;
  bool setup_running = false;
  uint64_t console_writes = 0;  // Of drivers' own boxes.
  std::optional<std::vector<EFI_HANDLE>> bbs_handles;
  std::function<EFI_STATUS()> run_setup;

  std::vector<std::string> messages;  // "title: text"
  std::vector<std::string> requests;
  std::vector<std::string> dropped;  // "variable index, offset: bytes" that a driver let go of
  std::vector<uint16_t> built_pages;
  std::vector<uint16_t> retired_pages;
  std::vector<uint16_t> shown_pages;
};
