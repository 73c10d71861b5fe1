/*
 * Runs the toolkit's event loop on simulated firmware and feeds it keys and pointer states. The
 * constructor prepares what the loop draws on and reads from before starting it, and the
 * destructor lets it end before the root control goes. Pointer input passes through a queue:
 * SendPointer appends a state, and ReadState hands it out while Settle lets virtual time run. The
 * functions that look at the screen settle first, so they see the effect of earlier calls.
 */
#include "tests/toolkit/toolkit_fixture.h"

#include <algorithm>
#include <filesystem>

#include "platform/protocol.h"
#include "tests/harness/build_folder.h"
#include "toolkit/core/root_control.h"
#include "toolkit/rendering/screen_blitter.h"

namespace {

constexpr int kDragSteps = 10;
constexpr int kRestingMoves = 5;

// The two letters are added last because they would put every later field off its 4-byte
// alignment. The 13 header words take 52 bytes, and with "BM" that makes the 54 of kPixelOffset. A
// 16 x 16 picture has 54 + 1024 = 1078 bytes. Rows of 32-bit pixels need no padding.
std::vector<uint8_t> SolidBmp(Argb color, uint32_t width, uint32_t height) {
  constexpr uint32_t kInfoSize = 40;
  constexpr uint32_t kPixelOffset = 14 + kInfoSize;
  // Two 16-bit fields in one little-endian word: the low half is 1 plane, the high half 32 bits
  // per pixel.
  constexpr uint32_t kOnePlaneOf32Bits = 32 << 16 | 1;
  std::vector<uint32_t> words = {kPixelOffset + 4 * width * height,
                                 0,
                                 kPixelOffset,
                                 kInfoSize,
                                 width,
                                 height,
                                 kOnePlaneOf32Bits,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0};
  words.insert(words.end(), width * height, color);
  std::vector<uint8_t> file = {'B', 'M'};
  const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
  file.insert(file.end(), bytes, bytes + 4 * words.size());
  return file;
}

}  // namespace

ToolkitTest::ToolkitTest() {
  gFakeHost = {};
  struct Thunks {
    static EFI_STATUS EFIAPI GetImage(IMAGE_PACKAGE_PROTOCOL* self, const EFI_GUID*, uint32_t id,
                                      const uint8_t** data, size_t* size) {
      // The cast holds because these functions are installed only on package_, which is an
      // ImagePackage.
      const auto& images = static_cast<ImagePackage*>(self)->images;
      // An unknown id leaves the caller's data and size as they were.
      if (!images.contains(id)) return EFI_NOT_FOUND;
      *data = images.at(id).data();
      *size = images.at(id).size();
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetImageFrame(IMAGE_PACKAGE_PROTOCOL* self, const EFI_GUID* package,
                                           uint32_t id, uint32_t, int32_t, const uint8_t** data,
                                           size_t* size) {
      return GetImage(self, package, id, data, size);
    }
  };
  package_.GetImage = Thunks::GetImage;
  package_.GetImageFrame = Thunks::GetImageFrame;
  InstallProtocol<IMAGE_PACKAGE_PROTOCOL>(&package_);

  GetScreenBlitter().SetOutput(firmware.display().protocol());
  CreateRootControl(firmware.display().width(), firmware.display().height());
  GetEventLoop().SetPointerDevice(this);
  // The output, the root control and the pointer device are set by now, since the loop may use
  // them from its first turn, which the Settle below allows it.
  firmware.Start([] { GetEventLoop().Run(); });
  Settle();
}

ToolkitTest::~ToolkitTest() {
  GetEventLoop().RequestModalExit();
  GetEventLoop().RequestExit();
  // The loop only sees the exit requests when time passes, and it must be done with the controls
  // before they are destroyed.
  Settle();
  DestroyRootControl();
  gFakeHost = {};
}

CWidget* ToolkitTest::Page() { return GetRootControl()->GetPageArea(); }

void ToolkitTest::Configure(CBaseControl& control, Place place,
                            std::vector<AttributeListEntry> attributes) {
  // The geometry goes ahead of the test's own attributes in the list.
  attributes.insert(attributes.begin(), {{AttributeId::kX, place.x},
                                         {AttributeId::kY, place.y},
                                         {AttributeId::kWidth, place.width},
                                         {AttributeId::kHeight, place.height}});
  control.ApplyAttributes(attributes);
  control.SetState(ControlState::kNormal);
  control.RefreshFocusable();
}

CWidget* ToolkitTest::AddPatch(CWidget* parent, Place place, Argb color) {
  CWidget* patch = parent->CreateChild();
  patch->SetPosition({place.x, place.y});
  patch->SetSize(place.width, place.height);
  patch->SetBackgroundColor(color);
  return patch;
}

void ToolkitTest::Listen(CBaseControl* control, std::function<void(OwnerEvent, void*)> then) {
  control->SetCallbackUser(control);
  // The event is recorded before `then` runs, so `then` finds it at the end of `events`. The
  // callback keeps `this`, so the control must not call it once the fixture is gone.
  control->SetCallback([this, then](void*, OwnerEvent event, void* parameter) {
    events.push_back(event);
    if (then) then(event, parameter);
  });
}

void ToolkitTest::AddImage(uint16_t id, Argb color, int width, int height) {
  // A second picture under the same id replaces the first, and pointers that GetImage gave out for
  // the first no longer hold.
  package_.images[id] = SolidBmp(color, width, height);
}

void ToolkitTest::Settle(sim::Duration duration) { firmware.RunFor(duration); }

void ToolkitTest::Press(Key key, int times) {
  for (int i = 0; i < times; ++i) {
    firmware.keyboard().Queue(key);
    // Each key gets its own turns of the loop, so the next one meets the state that this one left.
    Settle();
  }
}

void ToolkitTest::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

// Gives each state once, in the order sent, and nothing when the queue is empty.
std::optional<PointerState> ToolkitTest::ReadState() {
  if (unread_.empty()) return std::nullopt;
  const PointerState state = unread_.front();
  unread_.pop_front();
  return state;
}

void ToolkitTest::SendPointer(const PointerState& state) {
  // Kept so that the next move can repeat the button and the next press or release the position.
  pointer_ = state;
  unread_.push_back(state);
  Settle();
}

void ToolkitTest::MoveTo(PixelPoint at) { SendPointer({at.x, at.y, pointer_.left}); }

void ToolkitTest::PressButton() { SendPointer({pointer_.x, pointer_.y, true}); }

void ToolkitTest::ReleaseButton() { SendPointer({pointer_.x, pointer_.y}); }

void ToolkitTest::Click(PixelPoint at) {
  MoveTo(at);
  PressButton();
  ReleaseButton();
}

void ToolkitTest::Drag(PixelPoint from, PixelPoint to) {
  MoveTo(from);
  PressButton();
  // Steps 1 to 10 go from 0.1 to 1.0 of the way. Steps 11 to 15 are held at 1.0 and send the end
  // point again, so the button is released at rest. The double keeps the division from rounding
  // down to 0.
  for (int step = 1; step <= kDragSteps + kRestingMoves; ++step) {
    MoveTo(Interpolate(from, to, std::min(step, kDragSteps) / double{kDragSteps}));
  }
  ReleaseButton();
}

void ToolkitTest::Focus(const CControl* control) {
  GetEventLoop().SetFocus(control->GetWidget());
  Settle();
}

PixelPoint ToolkitTest::CenterOf(const CControl* control) {
  const PixelRect bounds = control->GetWidget()->GetBounds();
  return {bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2};
}

bool ToolkitTest::HasFocus(const CControl* control) {
  return GetEventLoop().FocusListQuery(FocusQuery::kFocused) == control->GetWidget();
}

Argb ToolkitTest::Pixel(int x, int y) {
  Settle();
  return kOpaqueBlack | firmware.display().Pixel(x, y);
}

size_t ToolkitTest::CountPixels(const PixelRect& area, Argb color) {
  Settle();
  size_t count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // The opaque bits are set on the screen's side only, so the colour asked for must be opaque
      // to match.
      count += (kOpaqueBlack | firmware.display().Pixel(x, y)) == color;
    }
  }
  return count;
}

PixelRect ToolkitTest::InkIn(const PixelRect& area) {
  Settle();
  PixelRect ink;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // The raw pixel is compared, since with the opaque bits set black would not be 0. An area
      // with no ink gives a default rectangle.
      if (firmware.display().Pixel(x, y) != 0) ink = ink.Union(PixelRect::FromSize(x, y, 1, 1));
    }
  }
  return ink;
}

void ToolkitTest::Screenshot(const std::string& name) {
  Settle();
  std::filesystem::create_directories(InBuildFolder("screenshots"));
  EXPECT_TRUE(firmware.display().SavePng(InBuildFolder("screenshots/" + name + ".png")));
}
