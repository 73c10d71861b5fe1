// The labels between a prompt and its value that show what the hardware is using now.
#pragma once

#include <optional>

#include "front_end/forms/mirrored_control.h"
#include "front_end/page_model/node.h"

struct Readouts {
  // The read-outs of types 0 to this one are shown side by side; a higher type stands alone.
  static constexpr uint8_t kLastChannelType = 3;

  // How far the id of the narrower prompt lies behind that of the plain one.
  NodeId PromptVariant() const;

  std::optional<uint8_t> last_type;  // Nothing for a control without any.
};

Readouts FindReadouts(const CONTROL_RECORD& control, uint16_t form_id);

void AppendReadoutLabels(PageModelNode& row, const Ref<MirroredControl>& control,
                         const Readouts& readouts);
