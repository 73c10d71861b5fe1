#include "text_ui/text_object.h"

#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

EFI_STATUS CONTROL_OBJECT::Initialize(const CONTROL_RECORD& record) {
  if (!record.opcode || !record.has_flag(kControlVisible)) return EFI_UNSUPPORTED;
  record_ = record;
  refresh_countdown_ = record.refresh_countdown();
  return EFI_SUCCESS;
}

void CONTROL_OBJECT::SetPosition(size_t column, size_t row) {
  column_ = column;
  row_ = row;
}

void CONTROL_OBJECT::SetDimensions(size_t width, size_t height) {
  width_ = width;
  height_ = height;
}

void CONTROL_OBJECT::SetAttributes(uint8_t foreground, uint8_t background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

bool CONTROL_OBJECT::Contains(const CLICK_RECORD& click) const {
  return click.row >= row_ && click.row < row_ + height_ && click.column >= column_ &&
         click.column < column_ + width_;
}

void CONTROL_OBJECT::MarkDirty() const { MarkRowsDirty(row_, row_ + SaturatingSub(height_, 1)); }

bool CONTROL_OBJECT::CountDownToRefresh() {
  if (refresh_countdown_ == 0 || --refresh_countdown_ != 0) return false;
  refresh_countdown_ = record_.refresh_countdown();
  return true;
}
