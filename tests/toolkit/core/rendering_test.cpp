/*
 * Paints coloured patches on a page of 1024 by 768 and checks which rectangles were sent to the
 * simulated display and which colours the screen then shows. Blits settles the loop and takes the
 * recorded rectangles, so a call whose result is dropped clears away the set-up and the next one
 * shows only the step under test. Where memory matters, gSurfaceBytes is compared before and after
 * a change.
 */
#include "tests/toolkit/images/samples.h"
#include "tests/toolkit/probe.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/input/mouse_cursor.h"
#include "toolkit/rendering/box_blur.h"
#include "toolkit/rendering/dirty_region.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/rendering/window_manager.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;
using Blit = sim::Rectangle;

constexpr Argb kRed = 0xffff0000;
constexpr Argb kBlue = 0xff0000ff;

class Rendering : public ToolkitTest {
 protected:
  std::vector<Blit> Blits() {
    Settle();
    return firmware.display().TakeBlits();
  }
  std::vector<Blit> BlitsFor(const std::vector<PixelRect>& areas) {
    Blits();
    // All the areas are marked before the one settle, so they meet in the same frame and can be
    // merged.
    for (const PixelRect& area : areas) GetWindowManager().InvalidateRect(area);
    return Blits();
  }
};

TEST_F(Rendering, BlitsOnlyWhatChanged) {
  AddPatch(Page(), {0, 0, 1024, 768}, kBlue);
  CWidget* patch = AddPatch(Page(), {10, 20, 30, 40}, kRed);
  Blits();
  Settle(1s);
  EXPECT_THAT(Blits(), IsEmpty());
  patch->SetBackgroundColor(kOpaqueWhite);
  EXPECT_THAT(Blits(), ElementsAre(Blit{10, 20, 30, 40}));

  patch->SetClipChildren(true);
  CWidget* content = AddPatch(patch, {0, 0, 30, 500}, kRed);
  Blits();
  // The content is 500 high, but its parent clips it, so no more than the parent's 30 by 40 is
  // sent.
  content->SetY(-5);
  EXPECT_THAT(Blits(), ElementsAre(Blit{10, 20, 30, 40}));
  patch->SetVisible(false);
  Blits();
  // Moving a child of a hidden parent changes nothing on the screen and must send nothing.
  content->SetY(-10);
  EXPECT_THAT(Blits(), IsEmpty());
}

TEST_F(Rendering, MergesDirtyAreasUntilNoneOverlap) {
  EXPECT_THAT(BlitsFor({{0, 0, 10, 10}, {5, 5, 20, 20}}), ElementsAre(Blit{0, 0, 20, 20}));
  // These two share only the edge x = 10. The right and bottom edges are exclusive, so they do not
  // overlap and stay apart.
  EXPECT_THAT(BlitsFor({{0, 0, 10, 10}, {10, 0, 20, 10}}), testing::SizeIs(2));
  // The first area ends at x = 0 and vanishes; the second is cut at the screen's edges, leaving
  // 1024 - 1020 = 4 by 768 - 760 = 8.
  EXPECT_THAT(BlitsFor({{-20, 0, 0, 10}, {1020, 760, 1100, 800}}),
              ElementsAre(Blit{1020, 760, 4, 8}));
  // The union of the last two reaches the first, which neither touches.
  EXPECT_THAT(BlitsFor({{30, 0, 60, 10}, {0, 0, 10, 40}, {5, 30, 40, 40}}),
              ElementsAre(Blit{0, 0, 60, 40}));

  std::vector<PixelRect> many;
  // The <= makes one area more than the region can hold, and the gaps of ten pixels keep them from
  // merging. Running out of room falls back to the whole screen.
  for (int i = 0; i <= static_cast<int>(DirtyRegion::kMostAreas); ++i) {
    many.push_back(PixelRect::FromSize(20 * i, 0, 10, 10));
  }
  EXPECT_THAT(BlitsFor(many), ElementsAre(Blit{0, 0, 1024, 768}));
}

TEST_F(Rendering, TheCursorLeavesNoTrail) {
  AddImage(static_cast<uint16_t>(CursorShape::kArrow), kOpaqueWhite);
  SetCursorShape(CursorShape::kArrow);
  AddPatch(Page(), {0, 0, 1024, 768}, kBlue);
  EXPECT_EQ(Pixel(512, 384), kOpaqueWhite);
  Blits();
  MoveTo({100, 200});
  // Both the place that the cursor left and the one it reached have to be sent; without the first,
  // the old picture would stay behind.
  EXPECT_THAT(Blits(), UnorderedElementsAre(Blit{512, 384, 32, 32}, Blit{100, 200, 32, 32}));
  EXPECT_EQ(CountPixels({0, 0, 1024, 768}, kOpaqueWhite), 32 * 32);
}

TEST_F(Rendering, HidingOrRemovingRestoresWhatWasBehindAndFreesTheSurfaces) {
  AddPatch(Page(), {0, 0, 200, 200}, kBlue);
  Settle();
  const int64_t bytes = gSurfaceBytes;
  CWidget* patch = AddPatch(Page(), {10, 10, 20, 20}, kRed);
  AddPatch(patch, {50, 50, 10, 10}, kRed);  // It sticks out of its parent.
  const auto red_pixels = [&] { return CountPixels({0, 0, 200, 200}, kRed); };

  // The patch gives 20 x 20 = 400 pixels and the child, which lies wholly outside it, 10 x 10 =
  // 100.
  EXPECT_EQ(red_pixels(), 500);
  patch->SetVisible(false);
  EXPECT_EQ(red_pixels(), 0);
  EXPECT_EQ(gSurfaceBytes, bytes);
  patch->SetVisible(true);
  EXPECT_EQ(red_pixels(), 500);
  patch->SetX(-300);
  EXPECT_EQ(red_pixels(), 0);
  // This redraw happens while both are left of the screen, and they must still come back complete
  // when they are moved into view.
  patch->QueueRedraw();
  Settle();
  patch->SetX(20);
  EXPECT_EQ(red_pixels(), 500);
  // Clipping takes away the child's 100 pixels, as none of them lie inside the patch.
  patch->SetClipChildren(true);
  EXPECT_EQ(red_pixels(), 400);
  Page()->RemoveChild(patch);
  EXPECT_EQ(red_pixels(), 0);
}

TEST_F(Rendering, AControlWithoutABoxKeepsNoSurfaceAndOneWithABoxPaintsIt) {
  Settle();
  const int64_t bytes = gSurfaceBytes;
  Probe* panel = Add<Probe>(Page(), {0, 0, 1024, 768});
  Settle();
  // The panel covers the whole screen but has nothing to paint, so it must not cost a screenful of
  // memory.
  EXPECT_EQ(gSurfaceBytes, bytes);

  panel->Box().fill = kRed;
  panel->GetWidget()->SetDrawFill(true);
  EXPECT_EQ(Pixel(512, 384), kRed);
  EXPECT_GT(gSurfaceBytes, bytes);
  panel->GetWidget()->SetDrawFill(false);
  EXPECT_NE(Pixel(512, 384), kRed);
  EXPECT_EQ(gSurfaceBytes, bytes);
}

TEST_F(Rendering, FollowsTheOrderAndTheAlphaOfTheTree) {
  CWidget* back = AddPatch(Page(), {0, 0, 50, 50}, kRed);
  CWidget* front = AddPatch(Page(), {0, 0, 50, 50}, kBlue);
  EXPECT_EQ(Pixel(5, 5), kBlue);
  back->BringToFront();
  EXPECT_EQ(Pixel(5, 5), kRed);
  back->SendToBack();
  front->SetAlpha(0);
  EXPECT_EQ(Pixel(5, 5), kRed);
  Page()->SetAlpha(128);
  // The shift picks out the red channel. At alpha 128 the page lets about half of 255 through over
  // black, and the tolerance allows for rounding.
  EXPECT_NEAR(Pixel(5, 5) >> 16 & 0xff, 128, 1);
}

TEST_F(Rendering, RotatesScalesAndRecolours) {
  CWidget* needle = AddPatch(Page(), {100, 100, 40, 10}, kRed);
  needle->SetRotation(90);
  // The turn is clockwise about the top left corner (100, 100): the length of 40 now runs down to
  // y = 140 and the thickness of 10 lies to the left, from x = 90.
  EXPECT_EQ(InkIn({0, 0, 200, 200}), (PixelRect{90, 100, 100, 140}));
  needle->SetRotation(0);
  // Four rows of five, for red, green, blue and alpha: the third row takes blue from the red input
  // and the fourth keeps alpha, so pure red comes out as pure blue.
  needle->SetColorMatrix({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  needle->SetColorMatrixEnabled(true);
  EXPECT_EQ(Pixel(110, 105), kBlue);

  AddImage(7, kRed);
  CWidget* picture = AddPatch(Page(), {300, 0, 40, 40}, kNoColor);
  picture->SetImage(kToolkitImagePackageGuid, 7);
  picture->SetImageAsBackground(true);
  picture->SetScale(0.5f);
  EXPECT_EQ(InkIn({300, 0, 400, 100}), (PixelRect{300, 0, 320, 20}));
}

TEST_F(Rendering, ShowsAPictureFromADriveByItsPath) {
  firmware.AddDrive({.files = {{u"\\pictures\\one.bmp", Sample("opaque.bmp")}}});
  CWidget* picture = AddPatch(Page(), {200, 100, 100, 50}, kNoColor);
  picture->SetImageAsBackground(true);
  picture->SetImageByPath("file://pictures\\one.bmp");
  EXPECT_EQ(picture->GetImageWidth(), 100);
  EXPECT_EQ(picture->GetImageHeight(), 50);
  // This is the picture's pixel (10, 20): red 2 x 10 = 0x14, green 4 x 20 = 0x50, blue 200 - 10 -
  // 20 = 170 = 0xAA.
  EXPECT_EQ(Pixel(210, 120), Argb{0xFF1450AA});  // red 2x, green 4y, blue 200 - x - y

  // A path that leads nowhere must also drop the picture shown before, not leave it standing.
  picture->SetImageByPath("file://pictures\\absent.bmp");
  EXPECT_EQ(picture->GetImageWidth(), 0);
  EXPECT_EQ(Pixel(210, 120), kOpaqueBlack);
}

TEST_F(Rendering, ASnapshotFollowsItsSubtree) {
  CWidget* outer = AddPatch(Page(), {100, 100, 100, 100}, kBlue);
  CWidget* inner = AddPatch(outer, {20, 20, 50, 50}, kBlue);
  CWidget* dot = AddPatch(inner, {5, 5, 2, 2}, kRed);
  outer->SetCacheAsSnapshot(true);
  inner->SetCacheAsSnapshot(true);
  EXPECT_EQ(Pixel(125, 125), kRed);
  // The dot goes from 100 + 20 + 5 = 125 to 150 on the screen. It lies in two nested snapshots,
  // and both must be drawn anew; a stale one at either level would still show it at 125.
  dot->SetX(30);
  EXPECT_EQ(Pixel(125, 125), kBlue);
  EXPECT_EQ(Pixel(150, 125), kRed);
  dot->SetVisible(false);
  EXPECT_EQ(Pixel(150, 125), kBlue);
}

TEST_F(Rendering, ABlurredBackdropTakesTheWholeScreenAndDoesNotAccumulate) {
  AddPatch(Page(), {0, 0, 100, 768}, kOpaqueWhite);
  CWidget* dialog = AddPatch(Page(), {400, 300, 50, 50}, kRed);
  dialog->SetBlurBackdrop(true);
  // The window spans columns 90 to 110, of which 90 to 99 are white: 255 x 10 / 21 is about 121,
  // or 0x79.
  EXPECT_EQ(Pixel(100, 50), 0xff797979);  // Ten of the 21 columns are white.
  Blits();
  dialog->Invalidate();
  EXPECT_THAT(Blits(), ElementsAre(Blit{0, 0, 1024, 768}));
  // The window here spans columns 100 to 120 and holds no white. Blurring the already blurred
  // screen once more would carry grey this far.
  EXPECT_EQ(Pixel(110, 50), kOpaqueBlack);
  EXPECT_EQ(Pixel(400, 300), kRed);

  std::vector<uint32_t> small(3 * 2, 0x00123456);
  // The picture is smaller than the blur window in both directions. An even colour has to stay as
  // it is, and alpha comes out opaque.
  BlurSurface(small, 3, 2);
  EXPECT_THAT(small, Each(0xff123456));
}

TEST_F(Rendering, SavesAndRestoresTheScreen) {
  AddPatch(Page(), {1000, 700, 24, 68}, kRed);
  Settle();
  GetScreenBlitter().SaveScreen();
  firmware.display().Clear();
  GetScreenBlitter().RestoreScreen();
  EXPECT_EQ(Pixel(1023, 767), kRed);
}

TEST_F(Rendering, GivesUpThePicturesOfTheScreenAndOfSnapshotsAndDrawsThemAgain) {
  CWidget* patch = AddPatch(Page(), {1000, 700, 24, 68}, kRed);
  patch->SetCacheAsSnapshot(true);
  Blits();
  GetWindowManager().GetRootWidget()->ReleaseSurfaces();
  GetWindowManager().ReleaseScreen();
  // It takes both calls to reach zero, as the snapshots and the screen each hold memory of their
  // own.
  EXPECT_EQ(gSurfaceBytes, 0);
  firmware.display().Clear();
  // Clearing the display marks nothing as dirty, so it stays empty until the redraw is asked for.
  EXPECT_THAT(Blits(), IsEmpty());

  ASSERT_TRUE(GetWindowManager().RedrawScreen());
  EXPECT_THAT(Blits(), ElementsAre(Blit{0, 0, 1024, 768}));
  EXPECT_EQ(Pixel(1023, 767), kRed);
}

// A box that the setup shows while an option it booted runs, with the screen given up.
TEST_F(Rendering, DrawsWhatChangesWhileTheScreenIsGivenUp) {
  AddPatch(Page(), {0, 0, 1024, 768}, kBlue);
  Blits();
  GetWindowManager().GetRootWidget()->ReleaseSurfaces();
  GetWindowManager().ReleaseScreen();
  firmware.display().Clear();
  AddPatch(Page(), {300, 250, 400, 100}, kRed);
  EXPECT_THAT(Blits(), Not(IsEmpty()));
  EXPECT_EQ(Pixel(310, 260), kRed);
}

TEST_F(Rendering, AKeptSurfaceShowsWhatItsOwnerWroteIntoIt) {
  CWidget* canvas = Page()->CreateChild();
  canvas->SetSize(4, 4);
  canvas->SetKeepSurface(true);
  // These are the first and last of 16 pixels. The first must outlast the second redraw, or only
  // one would be counted.
  for (const size_t index : {0, 15}) {
    canvas->GetSurfacePixels()[index] = kRed;
    canvas->QueueRedraw();
    Settle();
  }
  EXPECT_EQ(CountPixels({0, 0, 4, 4}, kRed), 2);

  canvas->SetKeepSurface(false);
  // With the surface no longer kept, the next redraw begins empty and the owner's pixels are lost.
  canvas->QueueRedraw();
  EXPECT_EQ(CountPixels({0, 0, 4, 4}, kRed), 0);
}

}  // namespace
