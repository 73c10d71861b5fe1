// Whether a control is shown, greyed or hidden, or blocks leaving or saving its form.
#pragma once

#include "setup_core/data/records.h"

enum class CONTROL_CONDITION_STATE : uint8_t {
  kShown = 0,
  kHidden = 1,
  kGreyed = 3,
  kInconsistent = 4,
  kNoSubmit = 5,
};

// From the conditions around the control, or from its access rule if it has one. A condition that
// cannot be evaluated counts as false. On a form-map page the question's read and write
// expressions run first.
CONTROL_CONDITION_STATE EvaluateControlConditions(const CONTROL_RECORD& control);

// The state of one option of the control, which lies inside `suppress_if`.
CONTROL_CONDITION_STATE GetOptionCondition(const CONTROL_RECORD& control,
                                           const EFI_IFR_OP_HEADER* suppress_if,
                                           const EFI_IFR_OP_HEADER* option);

// Shows the error text of the page's first inconsistent-if that holds. Returns whether one does.
bool ShowInconsistencyError(const PAGE_RECORD& page);

// The same for the no-submit-ifs of all pages.
bool ShowSubmitError();
