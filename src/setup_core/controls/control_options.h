// The choices of one-of, checkbox and ordered-list controls.
#pragma once

#include <optional>
#include <vector>

#include "setup_core/data/records.h"

struct ControlOption {
  uint16_t string_id;
  uint64_t value;
};

struct ControlOptions {
  EFI_HII_HANDLE hii_handle = nullptr;  // The package that holds the options' strings.
  std::vector<ControlOption> options;
  bool interactive = false;
  uint16_t question_id = 0;  // Of an interactive question.
};

// The options that are not suppressed. A checkbox has the driver's own "Disabled" and "Enabled".
ControlOptions GetControlOptions(const CONTROL_RECORD& control);
std::vector<ControlOption> CollectVisibleOptions(const CONTROL_RECORD& control);

struct OrderedListElement {
  uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8;
  size_t width = 1;
};

// The type of the list's first option that is not suppressed, if it has one.
std::optional<OrderedListElement> GetOrderedListValueWidth(const CONTROL_RECORD& control);

// Points the control at a private copy of its conditions and its opcode, with zeroed room behind
// the opcode for `extra_options` options and the END, which the caller appends. Returns the copied
// opcode, or null for a control without one. The copy lives until the form sets are freed.
EFI_IFR_OP_HEADER* CopyControlIfr(size_t extra_options, CONTROL_RECORD& control);

// Frees every copy that CopyControlIfr() made.
void FreeControlIfrCopies();
