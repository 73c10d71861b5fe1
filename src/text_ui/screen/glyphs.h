#pragma once

// The characters that frames, bars and markers are drawn with.
namespace Glyph {

constexpr char16_t kHorizontal = u'\u2500';
constexpr char16_t kVertical = u'\u2502';
constexpr char16_t kTopLeft = u'\u250C';
constexpr char16_t kTopRight = u'\u2510';
constexpr char16_t kBottomLeft = u'\u2514';
constexpr char16_t kBottomRight = u'\u2518';
constexpr char16_t kLeftTee = u'\u251C';
constexpr char16_t kRightTee = u'\u2524';
constexpr char16_t kFullBlock = u'\u2588';
constexpr char16_t kLightShade = u'\u2591';
constexpr char16_t kUpTriangle = u'\u25B2';
constexpr char16_t kRightTriangle = u'\u25BA';
constexpr char16_t kDownTriangle = u'\u25BC';
constexpr char16_t kLeftTriangle = u'\u25C4';

// HII strings switch between narrow and wide glyphs with these; they take no cell.
constexpr char16_t kNarrowMarker = u'\uFFF0';
constexpr char16_t kWideMarker = u'\uFFF1';

}  // namespace Glyph
