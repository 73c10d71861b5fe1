// The decoders, the logo screen and the boot-graphics table.

#include <numeric>

#include "platform/pool.h"
#include "platform/protocols/boot_image.h"
#include "platform/protocols/oem_badging.h"
#include "post_boot/images/bmp.h"
#include "post_boot/images/jpeg.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/graphics_mode.h"
#include "post_boot/screen/logo_canvas.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "tests/harness/build_folder.h"
#include "tests/post_boot/post_machine.h"

namespace {

Bytes Sample(const std::string& name) {
  return ReadHostFile(InBuildFolder("logo_samples/" + name));
}

// The toolkit's test pictures: its gradient, 100 x 50, as Debian's JPEG tools and others write it.
Bytes ToolkitSample(const std::string& name) {
  return ReadHostFile(InBuildFolder("image_samples/" + name));
}

// The colour conversion's factors are not quite those of the usual decoder.
constexpr int kDjpegTolerance = 8;

int LargestGradientError(const Image& image) {
  int largest = 0;
  for (size_t y = 0; y < image.height(); ++y) {
    for (size_t x = 0; x < image.width(); ++x) {
      const uint32_t pixel = image.row(y)[x];
      for (const auto& [channel, expected] : {std::pair(16, 2 * x), {8, 4 * y}, {0, 200 - x - y}}) {
        largest = std::max(largest, std::abs(int(pixel >> channel & 0xFF) - int(expected)));
      }
    }
  }
  return largest;
}

EFI_STATUS Decode(const std::string& name, ConstByteSpan file, Image& image) {
  return name.ends_with(".jpg") ? DecodeJpegImage(file, image) : DecodeBmpImage(file, image);
}

// The largest difference in a colour channel from a real decoder's pixels, 4 bytes each.
int WorstError(const Image& image, ConstByteSpan expected) {
  const ConstByteSpan actual = ElementBytes(image.pixels());
  EXPECT_EQ(actual.size(), expected.size());
  int worst = 0;
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (i % 4 != 3) worst = std::max(worst, std::abs(actual[i] - expected[i]));
  }
  return worst;
}

TEST(LogoDecoders, AgreeWithARealDecoder) {
  const std::pair<std::string, int> tolerances[] = {
      {"1.bmp", 0},    {"8.bmp", 0},    {"24.bmp", 0},       {"32.bmp", 0},
      {"444.jpg", 10}, {"420.jpg", 12}, {"restarts.jpg", 12}};
  for (const auto& [name, tolerance] : tolerances) {
    Image image;
    ASSERT_EQ(Decode(name, Sample(name), image), EFI_SUCCESS) << name;
    ASSERT_EQ(std::pair(image.width(), image.height()), std::pair(101ul, 75ul));
    EXPECT_LE(WorstError(image, Sample(name + ".bgrx")), tolerance) << name;
  }
}

TEST(LogoDecoders, ReadJpegsAsDebiansDecoderDoes) {
  // Luma on Huffman tables 1 and chroma on 0; red, green and blue as they are, which an Adobe
  // segment announces; and ringing past white beside saturated colours.
  for (const std::string name : {"luma_on_table_1.jpg", "adobe_rgb.jpg", "ringing.jpg"}) {
    Image image;
    ASSERT_EQ(DecodeJpegImage(ToolkitSample(name), image), EFI_SUCCESS) << name;
    EXPECT_LE(WorstError(image, ToolkitSample(name + ".bgrx")), kDjpegTolerance) << name;
  }
}

TEST(LogoDecoders, ReadWhatDebiansJpegToolsWrite) {
  // A comment holding FF D9 and FF DD, an Exif thumbnail, and Cr quantised with the luma table.
  for (const std::string name :
       {"comment_with_markers.jpg", "exif_thumbnail.jpg", "cr_on_table_0.jpg"}) {
    Image image;
    ASSERT_EQ(DecodeJpegImage(ToolkitSample(name), image), EFI_SUCCESS) << name;
    ASSERT_EQ(std::pair(image.width(), image.height()), std::pair(100ul, 50ul)) << name;
    EXPECT_LE(LargestGradientError(image), 14) << name;
  }
}

TEST(LogoDecoders, ConvertFlatColoursToWithinALevel) {
  const std::pair<std::string, uint32_t> cases[] = {{"flat_white.jpg", 0xFFFFFF},
                                                    {"flat_blueish.jpg", 0x2060E0}};
  for (const auto& [name, colour] : cases) {
    Image image;
    ASSERT_EQ(DecodeJpegImage(ToolkitSample(name), image), EFI_SUCCESS) << name;
    for (const int channel : {0, 8, 16}) {
      const int expected = colour >> channel & 0xFF;
      for (const uint32_t pixel : image.pixels()) {
        ASSERT_NEAR(int(pixel >> channel & 0xFF), expected, 1) << name << " " << channel;
      }
    }
    if (colour == 0xFFFFFF) EXPECT_EQ(std::ranges::count(image.pixels(), colour), 16 * 16);
  }
}

TEST(LogoDecoders, ReadTheOs2HeaderAndCheckThePalette) {
  Image image;
  ASSERT_EQ(DecodeBmpImage(ToolkitSample("os2.bmp"), image), EFI_SUCCESS);
  EXPECT_EQ(CopyBytes(ElementBytes(image.pixels())), ToolkitSample("os2.bmp.bgrx"));

  constexpr size_t kPixelOffset = offsetof(BMP_HEADER, pixel_offset);
  constexpr size_t kColourCount = offsetof(BMP_HEADER, resolution_and_colour_counts) + 8;
  const Bytes sound = ToolkitSample("four_colours.bmp");
  const auto with = [&](size_t field, uint32_t value) {
    Bytes file = sound;
    CopyInto(ByteSpan(file).subspan(field), BytesOf(value));
    return file;
  };
  const uint32_t pixels_at = ByteReader(sound).Read<BMP_HEADER>().pixel_offset;
  for (const uint32_t offset : {pixels_at - 8, uint32_t{20}}) {
    EXPECT_EQ(DecodeBmpImage(with(kPixelOffset, offset), image), EFI_UNSUPPORTED) << offset;
  }
  // With two colours counted, the pixels of the other two are black.
  ASSERT_EQ(DecodeBmpImage(with(kColourCount, 2), image), EFI_SUCCESS);
  Image full;
  ASSERT_EQ(DecodeBmpImage(sound, full), EFI_SUCCESS);
  const ConstByteSpan palette = ConstByteSpan(sound).subspan(sizeof(BMP_HEADER), 8);
  size_t blacks = 0;
  for (size_t i = 0; i < full.pixels().size(); ++i) {
    const uint32_t colour = full.pixels()[i];
    const bool listed =
        colour == ByteReader(palette).Le32() || colour == ByteReader(palette.subspan(4)).Le32();
    EXPECT_EQ(image.pixels()[i], listed ? colour : 0u) << i;
    blacks += !listed;
  }
  EXPECT_GT(blacks, 0u);
}

TEST(LogoDecoders, TakeTheHighNibbleFirst) {
  BMP_HEADER header{.signature = BMP_HEADER::kSignature,
                    .pixel_offset = 62,
                    .info_size = 40,
                    .width = 3,
                    .height = 1,
                    .bits_per_pixel = 4};
  const Bytes file =
      ByteWriter().Write(header).Le32(0x112233).Le32(0x445566).Be32(0x01100000).Take();
  Image image;
  ASSERT_EQ(DecodeBmpImage(file, image), EFI_SUCCESS);
  EXPECT_EQ(std::vector(image.pixels().begin(), image.pixels().end()),
            (std::vector<uint32_t>{0x112233, 0x445566, 0x445566}));
}

TEST(LogoDecoders, RefuseWhatTheyCannotReadWhole) {
  Image image;
  for (const std::string name : {"progressive.jpg", "grey.jpg", "422.jpg"}) {
    EXPECT_EQ(Decode(name, Sample(name), image), EFI_UNSUPPORTED) << name;
  }
  // Samplings other than 4:4:4 and 4:2:0, a sequential file with a scan for each component, and
  // 12-bit samples.
  for (const std::string name :
       {"sampled_440.jpg", "sampled_411.jpg", "scan_per_component.jpg", "precision_12.jpg"}) {
    EXPECT_EQ(DecodeJpegImage(ToolkitSample(name), image), EFI_UNSUPPORTED) << name;
  }
  for (const std::string name : {"8.bmp", "420.jpg"}) {
    const Bytes file = Sample(name);
    for (size_t size = 0; size < file.size(); size += 7) {
      ASSERT_EQ(Decode(name, Bytes(file.begin(), file.begin() + size), image), EFI_UNSUPPORTED);
    }
  }
  // Cut short in the coded data and closed with an end marker, or holding a code that matches no
  // entry of its table; with and without restart intervals.
  for (const auto& [kind, places] : {std::pair("cut_", 17), {"damaged_", 5}}) {
    for (const std::string intervals : {"420_", "restarts_"}) {
      for (int place = 0; place < places; ++place) {
        const std::string name = kind + intervals + std::to_string(place) + ".jpg";
        EXPECT_EQ(DecodeJpegImage(ToolkitSample(name), image), EFI_UNSUPPORTED) << name;
      }
    }
  }
}

TEST(LogoScaling, InterpolatesAndRepeatsTheEdge) {
  Image source, target;
  source.Allocate(2, 1);
  target.Allocate(4, 1);
  source.pixels()[1] = 0xC86400;
  ScaleImageBilinear(source, target);
  EXPECT_EQ(std::vector(target.pixels().begin(), target.pixels().end()),
            (std::vector<uint32_t>{0, 0x643200, 0xC86400, 0xC86400}));
}

TEST(LogoPlacement, FollowsThePositionAndIsClipped) {
  PostMachine machine;
  machine.PowerOnAndWait();
  Image image;
  image.Allocate(100, 50);
  const std::pair<Placement, std::vector<int64_t>> cases[] = {
      {{ScreenPosition::kRightTop, 10, 5}, {914, 5, 1014, 55}},
      {{ScreenPosition::kCenterBottom, 0, 60}, {462, 658, 562, 708}},
      {{ScreenPosition::kCenter}, {462, 268, 562, 318}},
      {{ScreenPosition::kLeftTop, -50, 750}, {0, 750, 50, 768}},
      {{ScreenPosition::kCustom, 1024, 0}, {0, 0, 0, 0}},
  };
  for (const auto& [placement, expected] : cases) {
    const ScreenRectangle drawn = BlitImageAtPosition(image, placement);
    EXPECT_EQ((std::vector{drawn.left, drawn.top, drawn.right, drawn.bottom}), expected);
  }
}

TEST(LogoPlacement, AScaledLogoTakesTwoFifthsOfTheScreen) {
  PostMachine machine;
  machine.PowerOnAndWait();
  const std::tuple<size_t, size_t, std::vector<int64_t>> cases[] = {
      {400, 200, {307, 191, 716, 395}}, {100, 300, {461, 140, 563, 447}}, {2000, 1, {0, 0, 0, 0}}};
  for (const auto& [width, height, expected] : cases) {
    Image logo;
    logo.Allocate(width, height);
    Bytes file(BmpFileSize(logo));
    EncodeBmpImage(logo, file);
    LogoCanvas canvas(/*scaling=*/true);
    EXPECT_EQ(canvas.DrawLogoImage(file, {ScreenPosition::kCenterTop}, /*fit=*/true), EFI_SUCCESS);
    const ScreenRectangle& drawn = canvas.bounds();
    EXPECT_EQ((std::vector{drawn.left, drawn.top, drawn.right, drawn.bottom}), expected);
  }
}

BGRT_TABLE TheOnlyTable(PostMachine& machine) {
  const std::vector<Bytes> tables = machine.acpi().Find("BGRT");
  EXPECT_EQ(tables.size(), 1u);
  EXPECT_EQ(std::accumulate(tables.at(0).begin(), tables.at(0).end(), 0) % 256, 0);
  return ByteReader(tables[0]).Read<BGRT_TABLE>();
}

TEST(BootGraphicsTable, HoldsWhatTheScreenShowsUntilThatIsDrawnOver) {
  PostMachine machine;
  machine.PowerOnAndWait();
  const BGRT_TABLE table = TheOnlyTable(machine);
  EXPECT_EQ(table.status, 1);
  // The picture is all that the table's buffer holds.
  const auto* bmp = reinterpret_cast<const uint8_t*>(table.image_address);
  ByteReader header({bmp, 6});
  header.Skip(2);
  const size_t file_size = header.Le32();
  Image published;
  ASSERT_EQ(DecodeBmpImage({bmp, file_size}, published), EFI_SUCCESS);
  ASSERT_EQ(published.width(), 409u);
  EXPECT_EQ(machine.memory().PoolBlockSize(bmp), file_size);
  EXPECT_EQ(std::vector(published.pixels().begin(), published.pixels().end()),
            machine.display().Pixels({table.image_x, table.image_y, 409, published.height()}));

  machine.Press(Key::kTab);
  LocateProtocol<LOGO_INVALIDATE_PROTOCOL>()->InvalidateBootLogo();
  EXPECT_EQ(TheOnlyTable(machine).status, 0);
}

Bytes gBadge;
EFI_STATUS EFIAPI GetBadge(EFI_OEM_BADGING_PROTOCOL*, uint32_t* instance, uint32_t*, uint8_t** data,
                           size_t* size, ScreenPosition* position, int64_t* x, int64_t* y) {
  if ((*instance)++ != 0) return EFI_NOT_FOUND;
  *data = static_cast<uint8_t*>(AllocateCopyPool(gBadge));
  *size = gBadge.size();
  *position = ScreenPosition::kLeftTop;
  *x = *y = 8;
  return EFI_SUCCESS;
}

TEST(BootGraphicsTable, CoversTheBadgesAndNeedsEveryPictureAndTheScaledLogo) {
  static EFI_OEM_BADGING_PROTOCOL badging = {GetBadge};
  PostMachine machine;
  const auto start_with = [&](const std::string& badge) {
    gBadge = Sample(badge);
    machine.PowerOnAndWait([] { InstallProtocol(&badging); });
  };
  start_with("420.jpg");
  EXPECT_EQ(uint32_t{TheOnlyTable(machine).image_x}, 8u);
  start_with("progressive.jpg");
  EXPECT_THAT(machine.acpi().Find("BGRT"), IsEmpty());
  machine.SetPasswords(u"", u"", QuietBoot::kLogo);
  start_with("420.jpg");
  EXPECT_THAT(machine.acpi().Find("BGRT"), IsEmpty());
}

TEST(LogoScreen, RefusesAPictureWithNoPixels) {
  PostMachine machine;
  machine.PowerOnAndWait();
  for (const std::string name :
       {"no_width.bmp", "no_height.bmp", "no_width.jpg", "no_height.jpg"}) {
    LogoCanvas canvas(/*scaling=*/false);
    EXPECT_EQ(canvas.DrawLogoImage(ToolkitSample(name), {ScreenPosition::kCenter}, /*fit=*/true),
              EFI_UNSUPPORTED)
        << name;
  }
}

TEST(LogoScreen, LeavesOutALogoOfAbsurdSizeBeforeDecodingIt) {
  static EFI_OEM_BADGING_PROTOCOL badging = {GetBadge};
  gBadge = Sample("420.jpg");
  const uint8_t frame_marker[] = {0xFF, 0xC0};
  const auto frame =
      std::search(gBadge.begin(), gBadge.end(), std::begin(frame_marker), std::end(frame_marker));
  // 16384 across and 65535 down: 4 GiB of pixels.
  const uint8_t sides[] = {0xFF, 0xFF, 0x40, 0x00};
  std::copy(std::begin(sides), std::end(sides), frame + 5);
  PostMachine machine;
  machine.PowerOnAndWait([] { InstallProtocol(&badging); });
  EXPECT_THAT(machine.status_codes().debug_text(),
              testing::HasSubstr("a logo with a side over 4096 pixels is left out"));
  EXPECT_THAT(machine.acpi().Find("BGRT"), IsEmpty());
}

TEST(GraphicsMode, IsThePanelsOwnOrOfItsShape) {
  static uint8_t block[128] = {};
  block[0x18] = 0x02;
  std::tie(block[0x38], block[0x3A], block[0x3B], block[0x3D]) = std::tuple(0x80, 0x70, 0x38, 0x40);
  static EFI_EDID_ACTIVE_PROTOCOL full_hd = {sizeof(block), block};

  const std::pair<std::vector<sim::Resolution>, uint32_t> cases[] = {
      {{{1920, 1080}, {1280, 720}, {1024, 768}}, 1920},
      {{{1280, 720}, {1024, 768}}, 1280},
      {{{1024, 768}, {800, 600}}, 1024},
  };
  for (const auto& [modes, width] : cases) {
    PostMachine machine;
    machine.display_modes = modes;
    machine.PowerOnAndWait([] {
      for (EFI_HANDLE display : LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
        InstallProtocol(display, &full_hd);
      }
    });
    EXPECT_EQ(machine.display().width(), width);
  }
}

TEST(SetupKeyHint, IsAPictureOnALargeScreen) {
  for (const uint8_t wanted : {0, 1}) {
    PostMachine machine;
    machine.SetPasswords(u"", u"", QuietBoot::kLogo);
    machine.ChangeSetup([&](SETUP_VARIABLE& setup) { setup.show_key_hint = wanted; });
    machine.display_modes = {{3840, 2160}};
    machine.PowerOnAndWait();
    const std::vector<uint32_t> bottom = machine.display().Pixels({1720, 1860, 400, 300});
    EXPECT_EQ(std::ranges::max(bottom) != 0, wanted == 1);
  }
}

uint32_t gPixelWhenProceeding;

TEST(ProvidedImage, IsOnTheScreenWhenItsDriverGoesOn) {
  static Bytes file;
  static BOOT_IMAGE_PROTOCOL provider = {
      .Proceed =
          []() EFIAPI {
            auto* screen = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
            auto* pixel = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(&gPixelWhenProceeding);
            return screen->Blt(screen, pixel, EfiBltVideoToBltBuffer, 31, 42, 0, 0, 1, 1, 0);
          },
      .GetImage =
          [](size_t* x, size_t* y, const uint8_t** bmp) EFIAPI {
            std::tie(*x, *y, *bmp) = std::tuple(30, 40, file.data());
            return EFI_SUCCESS;
          }};
  file = Sample("24.bmp");
  PostMachine machine;
  machine.PowerOn();
  machine.SetBootFlow(BootFlow::kProvidedImage);
  InstallProtocol(&provider);
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_EQ(gPixelWhenProceeding, 0x0206C5u);
}

}  // namespace
