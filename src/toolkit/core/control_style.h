#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/protocols/image_package.h"
#include "toolkit/core/argb.h"
#include "toolkit/core/attribute_id.h"

class AttributeListEntry;
class CWidget;

inline constexpr Argb kDefaultTextColor = 0xff404040;
inline constexpr Argb kAccentColor = 0xff1cecfe;

enum class Look : uint8_t { kNormal, kFocused, kDisabled, kHover, kHoverFocused };

// One value for each Look, in that order.
template <typename T>
struct PerLook {
  std::array<T, 5> values{};

  constexpr T& operator[](Look look) { return values[static_cast<size_t>(look)]; }
  constexpr const T& operator[](Look look) const { return values[static_cast<size_t>(look)]; }
};

// A picture in a firmware file or in an image package. The file wins when both are given.
struct PictureSource {
  std::optional<EFI_GUID> file;
  EFI_GUID package = kToolkitImagePackageGuid;
  uint16_t id = 0;

  bool IsSet() const { return file || id != 0; }
  // With id 0 the GUID names a file, else a package.
  void Set(const EFI_GUID& guid, uint16_t image_id);
  // Makes it the widget's picture. Both do nothing, and return false, when it is not set.
  bool ShowOn(CWidget* widget) const;
  bool ShowAsBackgroundOn(CWidget* widget) const;
};

// What containers take from the attributes, in design units.
struct LayoutParameters {
  StackDirection direction = StackDirection::kUnset;
  int cross_extra = 0;
  int margin_x = 0;
  int margin_y = 0;
  int spacing_x = 0;
  int spacing_y = 0;
  int start_offset = 0;
  int item_spacing = 0;
};

// The common attributes that a control keeps for later. kNoColor leaves the colour in use alone.
struct ControlStyle {
  PerLook<Argb> text{{kDefaultTextColor}};
  PerLook<Argb> background;
  PerLook<Argb> frame{{kOpaqueWhite, kAccentColor, kNoColor, kAccentColor, kNoColor}};
  PerLook<Argb> fill{{0x33ffffff, 0x33ffffff, 0x0cffffff, 0x33ffffff, kNoColor}};
  Argb marked_text = kNoColor;
  PerLook<PictureSource> picture;
  PerLook<PictureSource> icon;
  PerLook<bool> has_picture;  // Kept by the controls that choose between pictures and colours.
  std::optional<EFI_GUID> font;
  int font_size = 0;  // 0 keeps the label's own.
  uint8_t text_align = 0;
  std::u16string text_buffer;
  LayoutParameters layout;

  // Keeps the attribute when it is one of the above, and shows on `widget` a picture that it names.
  void Apply(const AttributeListEntry& attribute, CWidget* widget);
  // Forgets the picture files, the font and the text of an earlier attribute list.
  void ForgetBuffers();
};
