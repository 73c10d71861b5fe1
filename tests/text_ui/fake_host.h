// Stands in for the layers above the text UI.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulator/core/processor.h"
#include "text_ui/host.h"

struct FakeHost : sim::SingleInstance<FakeHost> {
  size_t logo_height = 0;  // In pixels.
  int rejected_keys = 0;
  std::vector<std::string> function_keys;  // The handlers that were called.
  std::vector<uint16_t> special_controls;  // The questions that were dispatched.
  std::vector<text_host::PageFilterRow> page_filter;
  // The legacy-order rows that asked for a neighbour, and whether above; the answer is
  // `legacy_entry`.
  std::vector<std::pair<uint16_t, bool>> legacy_requests;
  std::optional<uint16_t> legacy_entry;

  std::u16string hdd_password;
  bool hdd_frozen = false;
};
