// Curves in a chart's pixels: 0 to 100 degrees from the left, no duty to full duty from the bottom.
#pragma once

#include "platform/protocols/fan_record.h"

struct ChartSize {
  int width;
  int height;
};

// Both go through whole percents of duty.
FanCurve FanCurveToPixels(FanCurve curve, ChartSize chart);
FanCurve PixelsToFanCurve(FanCurve curve, ChartSize chart);

// All five curves.
FanRecord FanRecordToPixels(FanRecord record, ChartSize chart);
