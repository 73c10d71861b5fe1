#pragma once

#include "SkBlurMaskFilter.h"
#include "toolkit/core/widget.h"

// Null, which blurs nothing, when the radius is not above 0.
inline sk_sp<SkMaskFilter> MakeBlurFilter(BlurStyle style, int radius) {
  static_assert(static_cast<int>(BlurStyle::kInner) == kInner_SkBlurStyle);
  return SkBlurMaskFilter::Make(static_cast<SkBlurStyle>(style),
                                SkBlurMaskFilter::ConvertRadiusToSigma(radius));
}
