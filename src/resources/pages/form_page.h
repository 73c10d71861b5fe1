#pragma once

#include "front_end/page_model/page_table.h"

// A form of the advanced frame. Only the first three nodes are rows of the table: the others are
// made for the controls of the engine's page.
namespace form_page {

enum : NodeId {
  kRoot = 0x10000,
  kBackground,
  kList,

  kBackRow,
  kBackIcon,
  kBackButton,

  kControlRow,
  kDateTimeRow,
  kReferenceRow,
  kTextRow,

  kArrow,
  kSeparator,
  kButtonPrompt,
  kSubtitle,
  kSmallSubtitle,
  kTextPrompt,
  kSmallTextPrompt,

  // Each is followed by its narrower variants: beside one to four channel read-outs, then beside a
  // wide one.
  kPrompt,
  kOneOfPrompt = kPrompt + 6,

  kWideReadout = kOneOfPrompt + 6,
  kChannelReadout,  // And the three after it.

  kTextValue = kChannelReadout + 4,
  kSmallTextValue,
  kCheckboxValue,
  kOneOfValue,
  kEditValue,
  kDateTimeValue,
  // A button that leaves room for the state that its entry reports.
  kReportingButtonPrompt,
};

extern const PageTable kPage;

}  // namespace form_page
