#include "toolkit/core/control_style.h"

#include "toolkit/core/attribute.h"
#include "toolkit/core/widget.h"

namespace {

using Id = AttributeId;

// The attributes that describe one look.
struct LookAttributes {
  Look look;
  Id text, background, frame, fill;
  Id icon_package, icon_id;
  Id picture_file, picture_package, picture_id;
};

constexpr LookAttributes kLookAttributes[] = {
    {Look::kNormal, Id::kTextColor, Id::kBackgroundColor, Id::kFrameColor, Id::kFillColor,
     Id::kIconPackage, Id::kIconId, Id::kPictureFile, Id::kPicturePackage, Id::kPictureId},
    {Look::kFocused, Id::kTextColorFocused, Id::kBackgroundColorFocused, Id::kFrameColorFocused,
     Id::kFillColorFocused, Id::kIconPackageFocused, Id::kIconIdFocused, Id::kPictureFileFocused,
     Id::kPicturePackageFocused, Id::kPictureIdFocused},
    {Look::kDisabled, Id::kTextColorDisabled, Id::kBackgroundColorDisabled, Id::kFrameColorDisabled,
     Id::kFillColorDisabled, Id::kIconPackageDisabled, Id::kIconIdDisabled, Id::kNone, Id::kNone,
     Id::kNone},
    {Look::kHover, Id::kTextColorHover, Id::kBackgroundColorHover, Id::kFrameColorHover,
     Id::kFillColorHover, Id::kIconPackageHover, Id::kIconIdHover, Id::kPictureFileHover,
     Id::kPicturePackageHover, Id::kPictureIdHover},
    {Look::kHoverFocused, Id::kTextColorHoverFocused, Id::kBackgroundColorHoverFocused,
     Id::kFrameColorHoverFocused, Id::kFillColorHoverFocused, Id::kIconPackageHoverFocused,
     Id::kIconIdHoverFocused, Id::kPictureFileHoverFocused, Id::kPicturePackageHoverFocused,
     Id::kPictureIdHoverFocused},
};

void ApplyToLook(ControlStyle& style, const LookAttributes& ids,
                 const AttributeListEntry& attribute, CWidget* widget) {
  const Id id = attribute.Id();
  const Look look = ids.look;
  if (id == ids.text) style.text[look] = attribute.AsColor();
  if (id == ids.background) style.background[look] = attribute.AsColor();
  if (id == ids.frame) style.frame[look] = attribute.AsColor();
  if (id == ids.fill) style.fill[look] = attribute.AsColor();
  if (id == ids.icon_package) style.icon[look].package = attribute.AsGuid();
  if (id == ids.icon_id) style.icon[look].id = attribute.AsImageId();

  PictureSource& picture = style.picture[look];
  if (id == ids.picture_file) {
    picture.file = attribute.AsGuid();
    picture.ShowOn(widget);
  } else if (id == ids.picture_package || id == ids.picture_id) {
    if (id == ids.picture_package) picture.package = attribute.AsGuid();
    if (id == ids.picture_id) picture.id = attribute.AsImageId();
    if (picture.id != 0) widget->SetImage(picture.package, picture.id);
  }
}

void ApplyToLayout(LayoutParameters& layout, const AttributeListEntry& attribute) {
  const Id id = attribute.Id();
  if (id == Id::kStackDirection) layout.direction = attribute.AsEnum<StackDirection>();
  if (id == Id::kCrossExtra) layout.cross_extra = attribute.AsInt();
  if (id == Id::kLayoutMarginX) layout.margin_x = attribute.AsInt();
  if (id == Id::kLayoutMarginY) layout.margin_y = attribute.AsInt();
  if (id == Id::kLayoutSpacingX) layout.spacing_x = attribute.AsInt();
  if (id == Id::kLayoutSpacingY) layout.spacing_y = attribute.AsInt();
  if (id == Id::kStartOffset) layout.start_offset = attribute.AsInt();
  if (id == Id::kItemSpacing) layout.item_spacing = attribute.AsInt();
}

}  // namespace

void PictureSource::Set(const EFI_GUID& guid, uint16_t image_id) {
  if (image_id == 0) {
    file = guid;
    return;
  }
  package = guid;
  id = image_id;
}

bool PictureSource::ShowOn(CWidget* widget) const {
  if (IsSet()) widget->SetImage(file.value_or(package), file ? 0 : id);
  return IsSet();
}

bool PictureSource::ShowAsBackgroundOn(CWidget* widget) const {
  if (IsSet() && !widget->GetImageAsBackground()) widget->SetImageAsBackground(true);
  return ShowOn(widget);
}

void ControlStyle::Apply(const AttributeListEntry& attribute, CWidget* widget) {
  const Id id = attribute.Id();
  if (id == Id::kNone) return;
  for (const LookAttributes& ids : kLookAttributes) ApplyToLook(*this, ids, attribute, widget);
  ApplyToLayout(layout, attribute);
  if (id == Id::kTextColorMarked) marked_text = attribute.AsColor();
  if (id == Id::kFontId) font = attribute.AsGuid();
  if (id == Id::kFontSize) font_size = attribute.AsInt();
  if (id == Id::kTextAlignA) text_align = attribute.AsByte();
  if (id == Id::kTextBuffer) {
    const char16_t* characters = attribute.AsRecord<char16_t>();
    text_buffer = characters ? characters : u"";
  }
}

void ControlStyle::ForgetBuffers() {
  for (const LookAttributes& ids : kLookAttributes) {
    if (ids.picture_file != Id::kNone) picture[ids.look].file.reset();
  }
  font.reset();
  text_buffer.clear();
}
