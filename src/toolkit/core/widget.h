#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/uefi/base.h"
#include "support/key_action.h"
#include "toolkit/core/argb.h"
#include "toolkit/core/geometry.h"
#include "toolkit/core/ref.h"
#include "toolkit/core/weak_widget.h"
#include "toolkit/core/widget_message.h"

class CControl;
class CDeferredCall;
class CSurface;
class CWidget;
class ILayoutManager;
class SkBitmap;
class SkCanvas;
struct PaintPass;

// Where a widget sits in its parent, or a text in its label.
enum class Alignment : uint8_t { kStart = 0, kCenter = 1, kEnd = 2, kNone = 3 };

enum class BlurStyle : uint8_t { kNormal, kSolid, kOuter, kInner };

// A listener runs when a notification shares a bit with its mask. The last two are combinations, so
// a listener for layout changes also hears of redraws and of changes of y.
enum WidgetNotification : uint32_t {
  WIDGET_NOTIFY_X = 0x01,
  WIDGET_NOTIFY_Y = 0x02,
  WIDGET_NOTIFY_WIDTH = 0x04,
  WIDGET_NOTIFY_HEIGHT = 0x08,
  WIDGET_NOTIFY_REDRAW = 0x10,
  WIDGET_NOTIFY_FRONT = 0x11,
  WIDGET_NOTIFY_LAYOUT = 0x12,
};

struct PointerEvent {
  // Relative to the widget that got the event first; they are not adjusted as it bubbles.
  int x = 0;
  int y = 0;
  CWidget* target = nullptr;  // The widget under the pointer, if any.
};

// Rows for red, green, blue and alpha: four multipliers, then a term from 0 to 255 that is added.
using ColorMatrix = std::array<float, 20>;

// The widget that last announced the focus on its way up the tree; null once it has been removed.
extern CWidget* gFocusTrailWidget;

// How many widgets there are, for what may be freed only when none is left to point at it.
size_t CountLiveWidgets();

// A node of the retained scene: geometry, look and a place in the tree. What it does with input is
// up to its delegate. A parent owns its children, and a widget owns its delegate, its layout and
// its listeners; every plain CWidget* is borrowed.
class CWidget final : public RefCounted {
 public:
  // Walks the children from back to front. The current child may be removed or moved meanwhile.
  class ChildIterator {
   public:
    explicit ChildIterator(CWidget* child) : child_(child), next_(child ? child->next_ : nullptr) {}
    CWidget* operator*() const { return child_; }
    ChildIterator& operator++() { return *this = ChildIterator(next_); }
    bool operator!=(const ChildIterator& other) const { return child_ != other.child_; }

   private:
    CWidget* child_;
    CWidget* next_;
  };
  struct ChildRange {
    CWidget* first;
    ChildIterator begin() const { return ChildIterator(first); }
    ChildIterator end() const { return ChildIterator(nullptr); }
  };

  static Ref<CWidget> CreateRoot();
  // Appends a widget that has this one's foreground colour. The layout is not told of it.
  CWidget* CreateChild();

  // The tree. The first child is the backmost.
  CWidget* GetParent() const { return parent_; }
  CWidget* GetFirstChild() const { return first_child_; }
  CWidget* GetLastChild() const { return last_child_; }
  CWidget* GetNextSibling() const { return next_; }
  CWidget* GetPrevSibling() const { return previous_; }
  ChildRange Children() const { return {first_child_}; }
  bool IsAncestorOf(const CWidget* widget) const;
  CWidget* AppendChild(CWidget* child);
  void NotifyLayoutChildAdded(CWidget* child);
  // Destroys the child unless it is held, and in any case clears every WeakWidget into its subtree.
  void RemoveChild(CWidget* child);
  void BringChildToFront(CWidget* child);
  void SendChildToBack(CWidget* child);
  void BringToFront();
  void SendToBack();
  // Relinks the given children in that order, in front of those that are not given.
  void ReorderChildren(std::span<CWidget* const> order);
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  CWidget* FindById(int id);

  CControl* GetDelegate() const { return delegate_.get(); }
  // The delegate of the nearest ancestor that has one.
  CControl* GetAncestorDelegate() const;

  // Geometry. A setter tells the listeners and the delegate even when the value stays the same.
  int GetX() const { return position_.x; }
  int GetY() const { return position_.y; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  PixelPoint GetPosition() const { return position_; }
  void SetX(int x) { SetPosition(Axis::kHorizontal, x); }
  void SetY(int y) { SetPosition(Axis::kVertical, y); }
  void SetWidth(int width) { SetSize(Axis::kHorizontal, width); }
  void SetHeight(int height) { SetSize(Axis::kVertical, height); }
  void SetPosition(PixelPoint position);
  void SetSize(int width, int height);
  int GetAbsX() const { return absolute_.x; }
  int GetAbsY() const { return absolute_.y; }
  int GetOffsetXOf(const CWidget& other) const { return other.absolute_.x - absolute_.x; }
  int GetOffsetYOf(const CWidget& other) const { return other.absolute_.y - absolute_.y; }
  PixelRect GetBounds() const;  // On the screen.
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(x, y); }
  bool IntersectsScreen() const;

  // The same along either axis.
  int GetPosition(Axis axis) const { return axis == Axis::kHorizontal ? GetX() : GetY(); }
  int GetSize(Axis axis) const { return axis == Axis::kHorizontal ? width_ : height_; }
  int GetAbsStart(Axis axis) const { return axis == Axis::kHorizontal ? GetAbsX() : GetAbsY(); }
  int GetAbsEnd(Axis axis) const { return GetAbsStart(axis) + GetSize(axis); }
  void SetPosition(Axis axis, int position);
  void SetSize(Axis axis, int size);

  // The position counts from the anchor, which is the parent unless another is set. A widget's
  // child anchor becomes the anchor of the children that are appended to it.
  CWidget* GetAnchor() const { return anchor_ ? anchor_.get() : parent_; }
  void SetAnchor(CWidget* anchor);
  CWidget* GetChildAnchor() const { return child_anchor_.get(); }
  void SetChildAnchor(CWidget* anchor) { child_anchor_ = anchor; }
  bool IgnoresChildAnchor() const { return ignore_child_anchor_; }
  void SetIgnoreChildAnchor(bool ignore) { ignore_child_anchor_ = ignore; }

  // Alignment in the parent, and sizing to the visible children.
  Alignment GetHAlign() const { return h_align_; }
  Alignment GetVAlign() const { return v_align_; }
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  int GetHMargin() const { return h_margin_; }
  int GetVMargin() const { return v_margin_; }
  void SetHMargin(int margin) { h_margin_ = margin; }
  void SetVMargin(int margin) { v_margin_ = margin; }
  bool GetAutoSize() const { return auto_size_; }
  bool GetAutoSizeWidth() const { return auto_size_width_; }
  bool GetAutoSizeHeight() const { return auto_size_height_; }
  void SetAutoSize(bool both) { auto_size_ = both; }
  void SetAutoSizeWidth(bool automatic) { auto_size_width_ = automatic; }
  void SetAutoSizeHeight(bool automatic) { auto_size_height_ = automatic; }
  // Whether the flag for both axes or the one for this axis is set.
  bool SizesItself(Axis axis) const;
  // Added to the width that AutoSize gives, but not to the width that it compares with.
  void SetAutoSizeLeftInset(int inset) { auto_size_left_inset_ = inset; }
  void SetAutoSizeRightInset(int inset) { auto_size_right_inset_ = inset; }
  void AutoSize();
  void AutoSizeAndRelayout(bool relayout);
  void SetScrollIntoViewOnResize(bool scroll) { scroll_into_view_on_resize_ = scroll; }
  // Moves this widget, not its ancestors, until it lies inside its clip ancestor.
  void ScrollIntoView();
  CWidget* GetClipAncestor() const;

  ILayoutManager* GetLayout() const { return layout_.get(); }
  // Takes the layout and arranges the children at once.
  template <typename Layout>
  Layout* SetLayout(std::unique_ptr<Layout> layout) {
    Layout* const borrowed = layout.get();
    AdoptLayout(std::move(layout));
    return borrowed;
  }
  // Lets the layout, if there is one, place the children. Moving them does not start it again.
  void Arrange();
  void OnLayoutChanged();
  // Set on a child whose moves are not to rearrange its parent; most layouts leave it alone.
  bool GetNoParentRelayout() const { return no_parent_relayout_; }
  void SetNoParentRelayout(bool fixed) { no_parent_relayout_ = fixed; }

  // The look.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  uint8_t GetAlpha() const { return alpha_; }
  uint8_t GetEffectiveAlpha() const { return GetAlphaBelow(nullptr); }
  void SetAlpha(uint8_t alpha);
  Argb GetBackgroundColor() const { return background_; }
  Argb GetForegroundColor() const { return foreground_; }
  void SetBackgroundColor(Argb color);
  void SetForegroundColor(Argb color);
  bool ClipsChildren() const { return clip_children_; }
  void SetClipChildren(bool clip);
  bool GetDrawShadow() const { return draw_shadow_; }
  bool GetDrawBorder() const { return draw_border_; }
  bool GetDrawFill() const { return draw_fill_; }
  void SetDrawShadow(bool draw) { SetDrawingFlag(draw_shadow_, draw); }
  void SetDrawBorder(bool draw) { SetDrawingFlag(draw_border_, draw); }
  void SetDrawFill(bool draw) { SetDrawingFlag(draw_fill_, draw); }
  int GetRotation() const { return rotation_; }
  PixelPoint GetPivot() const { return pivot_; }
  void SetRotation(int degrees);
  void SetPivotX(int x);
  void SetPivotY(int y);
  // A shadow only widens the area that is repainted; drawing it is the delegate's business.
  void SetShadow(bool shadow);
  void SetShadowSize(int size);
  BlurStyle GetTextBlurStyle() const { return text_blur_style_; }
  void SetTextBlurStyle(BlurStyle style) { text_blur_style_ = style; }
  void SetBlurBackdrop(bool blur) { blur_backdrop_ = blur; }
  void SetColorMatrix(const ColorMatrix& matrix);
  void SetColorMatrixEnabled(bool enabled) { color_matrix_enabled_ = enabled; }
  float GetScale() const { return scale_; }
  void SetScale(float scale);
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // The picture belongs to the image cache. With id 0 the GUID names a firmware file.
  const SkBitmap* GetImage() const { return image_; }
  int GetImageWidth() const;
  int GetImageHeight() const;
  void SetImage(const EFI_GUID& package, uint16_t id);
  void SetImageByPath(std::string_view path);
  // Raw pixels of this widget's size.
  void SetImageFromMemory(std::span<const uint8_t> pixels, const EFI_GUID& key);
  bool GetImageAsBackground() const { return image_as_background_; }
  void SetImageAsBackground(bool stretched) { SetDrawingFlag(image_as_background_, stretched); }

  // Drawing. A widget without content has no surface; only its children show.
  bool HasContent() const { return has_content_; }
  void SetHasContent(bool has_content) { has_content_ = has_content; }
  void SetKeepSurface(bool keep) { keep_surface_ = keep; }
  void SetCacheAsSnapshot(bool cache);
  void ClearSnapshot() { snapshot_valid_ = false; }
  // Has the widget's area, and that of children that stick out of it, composited again.
  void Invalidate();
  // Has the widget drawn again.
  void QueueRedraw();
  void MarkDirty();
  bool IsDirty() const { return dirty_; }
  // The screen area that this widget alone can paint: its bounds with shadow and rotation.
  PixelRect GetPaintBounds() const;
  // What the ancestors' clipping leaves of an area that this widget paints; nothing while hidden.
  PixelRect GetShownPart(PixelRect area) const;
  // Draws the dirty widgets of the subtree into their surfaces.
  void Render();
  // Composites the subtree.
  void PaintTo(PaintPass& pass);
  // Gives up the surfaces of the subtree when the answer is yes.
  bool IsOffScreen();
  void ReleaseSurfaces();
  CSurface* GetSurface() const { return surface_.get(); }
  // Creates the surface when there is none; empty when that fails.
  std::span<uint32_t> GetSurfacePixels();

  // `run` is called at the next drain of the deferred calls after a matching notification.
  CDeferredCall* AddListener(uint32_t mask, std::function<void()> run);
  void RemoveListener(CDeferredCall* listener);
  void NotifyListeners(uint32_t notification);

  // Hit testing, in screen coordinates. In pointer mode only pointer targets count as children.
  CWidget* ChildAtPoint(int x, int y, bool pointer_mode);
  bool IsPointerTarget() const { return pointer_target_; }
  void SetPointerTarget(bool target) { pointer_target_ = target; }
  // A widget that passes the pointer through hides itself and its children from the pointer.
  void SetPassesPointerThrough(bool passes) { passes_pointer_through_ = passes; }

  // The focus.
  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool GetKeysToNeighbour() const { return keys_to_neighbour_; }
  void SetKeysToNeighbour(bool pass) { keys_to_neighbour_ = pass; }
  // The user data is the focus child: a container's descendant on the way to the widget that last
  // held the focus inside it. It holds nothing else, and is null once that widget is removed.
  CWidget* GetUserData() const { return user_data_.get(); }
  void SetUserData(CWidget* child) { user_data_ = child; }
  // Where the chain of focus children ends; null when this widget has none.
  CWidget* GetFocusTrailEnd() const;
  // The first widget that can take the focus in `start` (which may be null) or a later sibling.
  static CWidget* FindNextFocusable(CWidget* start);
  static CWidget* FindPrevFocusable(CWidget* start);
  // A widget that tracks the mark keeps it on the end of its focus trail; UpdateMarkedWidget moves
  // it there.
  void SetTracksMarked(bool tracks) { tracks_marked_ = tracks; }
  CWidget* GetMarkedWidget() const { return marked_widget_.get(); }
  bool IsMarked() const { return marked_; }
  void SetMarked(bool marked) { marked_ = marked; }
  void UpdateMarkedWidget();

  // Messages.
  void OnMessage(WidgetMessage message);
  // To the nearest ancestor that has a delegate.
  void PostMessage(WidgetMessage message);
  // To this widget and every descendant.
  void BroadcastMessage(WidgetMessage message);

  // Events for the delegate; the widget and its ancestors outlive the call. Without a delegate,
  // presses, releases, enter and leave go to the parent.
  bool OnKey(KeyAction action);
  // Offers the key to each ancestor, nearest first, until one handles it.
  bool OfferKeyToAncestors(KeyAction action);
  void OnFocusIn();
  void OnFocusOut();
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnPointerReleasedElsewhere(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);
  void OnClick(const PointerEvent& event);
  void OnMiddleButtonDown(const PointerEvent& event);
  void OnPointerDrag(const PointerEvent& event);
  void OnTimer(uint64_t value);

  // Kept for the controls; they mean nothing to the widget.
  bool GetUserFlag() const { return user_flag_; }
  void SetUserFlag(bool flag) { user_flag_ = flag; }
  bool GetUserFlag2() const { return user_flag2_; }
  void SetUserFlag2(bool flag) { user_flag2_ = flag; }
  float GetUserValue() const { return user_value_; }
  void SetUserValue(float value);

 private:
  friend class CControl;
  friend class WeakWidget;

  using PointerHandler = void (CControl::*)(const PointerEvent&);

  struct ListenerEntry {
    Ref<CDeferredCall> call;
    uint32_t mask;
  };

  CWidget();
  ~CWidget() override;

  void LinkBefore(CWidget* child, CWidget* successor);
  void Unlink(CWidget* child);
  void MoveChildBefore(CWidget* child, CWidget* successor);
  void CutWeakLinks();
  void AdoptLayout(std::unique_ptr<ILayoutManager> layout);
  void MoveTo(PixelPoint position, uint32_t notification);
  void UpdateAbsolutePosition();
  void ApplyAlignment();
  void Align(Axis axis, Alignment alignment, int margin);
  void RelayoutParent();
  void SendPointerEvent(PointerHandler handler, const PointerEvent& event);
  void BubblePointerEvent(PointerHandler handler, const PointerEvent& event);

  void SetDrawingFlag(bool& flag, bool value);
  void ShowImage(const SkBitmap* image);
  void ClearSnapshots();
  void ClearAncestorSnapshots();
  PixelRect GetSubtreePaintBounds() const;
  bool EnsureSurface();
  bool DrawsNothing() const;
  void RenderSurface();
  void PaintSurface();
  void RenderSnapshot();
  void PaintContents(PaintPass& pass);
  void Composite(const CSurface& surface, PaintPass& pass) const;
  bool Covers(const PixelRect& area) const;
  CWidget* FrontmostChildCovering(const PixelRect& area) const;
  uint8_t GetAlphaBelow(const CWidget* ancestor) const;

  CWidget* parent_ = nullptr;
  CWidget* first_child_ = nullptr;
  CWidget* last_child_ = nullptr;
  CWidget* next_ = nullptr;
  CWidget* previous_ = nullptr;
  Ref<WeakWidget::Link> weak_link_;
  WeakWidget anchor_;
  WeakWidget child_anchor_;
  WeakWidget user_data_;
  WeakWidget marked_widget_;

  std::unique_ptr<CControl> delegate_;
  std::unique_ptr<ILayoutManager> layout_;
  std::vector<ListenerEntry> listeners_;
  std::unique_ptr<CSurface> surface_;
  std::unique_ptr<CSurface> snapshot_;
  std::unique_ptr<ColorMatrix> color_matrix_;
  const SkBitmap* image_ = nullptr;

  int id_ = 0;
  PixelPoint position_;
  PixelPoint absolute_;
  int width_ = 0;
  int height_ = 0;
  int h_margin_ = 0;
  int v_margin_ = 0;
  int auto_size_left_inset_ = 0;
  int auto_size_right_inset_ = 0;
  int rotation_ = 0;
  PixelPoint pivot_;
  int shadow_size_ = 0;
  float scale_ = 1.0f;
  float user_value_ = 0.0f;
  Argb background_ = kNoColor;
  Argb foreground_ = kNoColor;
  uint8_t alpha_ = kOpaqueAlpha;
  Alignment h_align_ = Alignment::kNone;
  Alignment v_align_ = Alignment::kNone;
  BlurStyle text_blur_style_ = BlurStyle::kNormal;

  bool visible_ = true;
  bool enabled_ = false;
  bool focusable_ = false;
  bool keys_to_neighbour_ = false;
  bool pointer_target_ = false;
  bool passes_pointer_through_ = false;
  bool tracks_marked_ = false;
  bool marked_ = false;
  bool user_flag_ = false;
  bool user_flag2_ = false;

  bool ignore_child_anchor_ = false;
  bool auto_size_ = false;
  bool auto_size_width_ = false;
  bool auto_size_height_ = false;
  bool scroll_into_view_on_resize_ = false;
  bool no_parent_relayout_ = false;
  bool arranging_ = false;
  bool arrange_again_ = false;
  bool child_moved_by_layout_ = false;

  bool dirty_ = false;
  bool has_content_ = false;
  bool clip_children_ = false;
  bool draw_shadow_ = false;
  bool draw_border_ = true;
  bool draw_fill_ = true;
  bool image_as_background_ = false;
  bool shadow_ = false;
  bool blur_backdrop_ = false;
  bool color_matrix_enabled_ = false;
  bool opaque_ = false;
  bool keep_surface_ = false;
  bool cache_as_snapshot_ = false;
  bool snapshot_valid_ = false;
  bool surfaces_released_ = false;
};

// Holds a widget and all its ancestors, and so every control around it, across a call that may
// destroy the page. The toolkit takes one around each event, timer and listener that it runs.
class KeepAlive {
 public:
  explicit KeepAlive(CWidget* widget);

 private:
  std::vector<Ref<CWidget>> chain_;
};
