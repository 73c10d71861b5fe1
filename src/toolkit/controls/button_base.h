#pragma once

#include <string_view>

#include "toolkit/controls/interactive_control.h"

enum class IconLayout : uint8_t { kNone = 0, kLeft = 1, kRight = 2, kAbove = 3 };

// What the two push buttons share: a label on a panel that shows the look's picture, and an icon.
class CButtonBase : public CInteractiveControl {
 public:
  CTextLabel* GetLabel() const { return label_; }

  void ApplyAttributes(AttributeList attributes) final;
  CWidget* GetContentWidget() override { return panel_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void RefreshMarkedFlag() override;

 protected:
  explicit CButtonBase(CWidget* parent);

  // Called for each attribute that the buttons do not have in common, and once after the list.
  virtual void ApplyOwnAttribute(const AttributeListEntry& attribute) = 0;
  virtual void FinishAttributes() = 0;

  CWidget* Panel() const { return panel_; }
  CWidget* Icon() const { return icon_; }
  int TextWidth() const { return text_width_; }
  IconLayout GetIconLayout() const { return icon_layout_; }
  bool IsIconBeside() const;
  bool HasIcons() const;
  void SetTextBackground(Argb color) { text_background_ = color; }

  // Shows the text beside the icon, or alone. A self-sizing panel has the button fit around them.
  void ShowTextBesideIcon(std::u16string_view text);
  void ShowTextAlone(std::u16string_view text);

  // `look`, except that the mark lends an idle button the focused look.
  Look WithMark(Look look) const;
  // Whether the focused look is only borrowed from the mark.
  bool IsOnlyMarked(Look look) const { return look == Look::kFocused && !IsFocused(); }
  // The picture or background, and the background of the text.
  void ShowFace(Look look);
  void ShowPanelAlpha(uint8_t alpha);
  uint8_t SavedPanelAlpha() const { return panel_alpha_; }

 private:
  static constexpr int kDefaultTextWidth = 200;

  void ApplyButtonAttribute(const AttributeListEntry& attribute);
  void PlaceIconBesideText();
  void ShowTextBackground(Look look);

  CWidget* panel_;
  CWidget* icon_;
  CTextLabel* label_;
  IconLayout icon_layout_ = IconLayout::kNone;
  int text_width_ = kDefaultTextWidth;
  Argb text_background_ = kNoColor;
  Argb focused_text_background_ = kNoColor;
  uint8_t panel_alpha_ = kOpaqueAlpha;
};
