/*
 * Converts fan curves between temperature and duty on one side and chart pixels on the other.
 */
#include "front_end/fans/fan_chart.h"

#include "front_end/fans/fan_records.h"

FanCurve FanCurveToPixels(FanCurve curve, ChartSize chart) {
  for (int32_t& x : curve.x) x = ScaleRounded(x, chart.width, 100);
  // Pixels count from the top, so the percentage is turned round: 75 percent on a chart 200 high
  // gives 25 * 200 / 100 = 50.
  for (int32_t& y : curve.y) y = ScaleRounded(100 - PercentFromDuty(y), chart.height, 100);
  return curve;
}

FanCurve PixelsToFanCurve(FanCurve curve, ChartSize chart) {
  // The chart must have its size by now, since width and height are divisors here.
  for (int32_t& x : curve.x) x = ScaleRounded(x, 100, chart.width);
  for (int32_t& y : curve.y) y = DutyFromPercent(ScaleRounded(chart.height - y, 100, chart.height));
  return curve;
}

FanRecord FanRecordToPixels(FanRecord record, ChartSize chart) {
  for (FanCurve* curve :
       {&record.standard, &record.turbo, &record.silent, &record.full_speed, &record.manual})
    *curve = FanCurveToPixels(*curve, chart);
  return record;
}
