#include "toolkit/controls/curve_chart.h"

#include "SkCanvas.h"
#include "SkPath.h"
#include "toolkit/controls/fan_curve_line.h"
#include "toolkit/images/image_cache.h"

namespace {

constexpr uint16_t kHistoryFillImage = 1838;
constexpr Argb kHistoryLineColor = 0x77ffffff;

}  // namespace

void CCurveChart::SetFanRecord(const FanRecord& record) {
  fan_ = record;
  GetWidget()->QueueRedraw();
}

void CCurveChart::AppendSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  GetWidget()->QueueRedraw();
}

void CCurveChart::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ApplyOwnAttribute(attribute);
  GetWidget()->SetImageAsBackground(true);
}

void CCurveChart::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  switch (attribute.Id()) {
    case AttributeId::kWidth:
      samples_.assign(std::max(attribute.AsInt(), 0), 0);
      break;
    case AttributeId::kCurveRecord:
      if (const auto* record = attribute.AsRecord<FanRecord>()) fan_ = *record;
      break;
    case AttributeId::kChartRecord:
      if (const auto* record = attribute.AsRecord<ChartRecord>()) chart_ = *record;
      break;
    case AttributeId::kPlotOffsetX:
      plot_offset_.x = attribute.AsInt();
      break;
    case AttributeId::kPlotOffsetY:
      plot_offset_.y = attribute.AsInt();
      break;
    case AttributeId::kCurveColor:
      curve_color_ = attribute.AsColor();
      break;
    case AttributeId::kTickPeriod:
      timer_.Start(GetWidget(), attribute.AsUnsigned(),
                   [this] { SendOwnerEvent(OwnerEvent::kTick); });
      break;
    default:
      break;
  }
}

void CCurveChart::Paint(SkCanvas& canvas) {
  CBaseControl::Paint(canvas);
  chart_.shows_fan_curve ? PaintFanCurve(canvas) : PaintHistory(canvas);
}

void CCurveChart::PaintFanCurve(SkCanvas& canvas) const {
  const FanCurve* chosen = fan_.CurveOf(fan_.profile);
  if (!chosen) return;
  FanCurve curve = *chosen;
  if (fan_.profile == FanProfile::kManual) curve.y[0] = curve.y[1];

  const auto [x, y] = plot_offset_;
  const FanCurveLine line{{x, y, GetWidget()->GetWidth() - x, Content()->GetHeight() - y}};
  line.Draw(canvas, curve, curve_color_);
}

void CCurveChart::PaintHistory(SkCanvas& canvas) const {
  if (samples_.empty() || chart_.sample_scale == 0) return;
  const int height = GetWidget()->GetHeight();
  std::vector<SkPoint> line;
  SkPath area;
  area.moveTo(0, height);
  for (const uint16_t sample : samples_) {
    // Whole pixels, as the grid behind is drawn.
    const int y = height - height * sample / chart_.sample_scale;
    line.push_back(SkPoint::Make(line.size(), y));
    area.lineTo(line.back());
  }
  area.lineTo(line.back().x(), height);
  area.close();

  const EFI_GUID& package = Style().picture[Look::kNormal].package;
  if (const SkBitmap* fill = GetImageCache().GetPackageImage(package, kHistoryFillImage)) {
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.clipPath(area, SkRegion::kIntersect_Op, true);
    canvas.drawBitmapRect(*fill, SkRect::MakeIWH(GetWidget()->GetWidth(), height), nullptr);
  }
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(kHistoryLineColor);
  canvas.drawPoints(SkCanvas::kPolygon_PointMode, line.size(), line.data(), paint);
}
