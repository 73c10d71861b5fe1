#include "toolkit/images/image_decoder.h"

#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <random>

#include "tests/toolkit/images/samples.h"

namespace {

// The fixed-point transform rounds down at every step.
constexpr int kJpegTolerance = 14;
// The colour conversion's factors are not quite those of the usual decoder.
constexpr int kDjpegTolerance = 8;

int LargestChannelError(const SkBitmap& bitmap) {
  int largest = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const SkColor color = bitmap.getColor(x, y);
      for (const int error :
           {int(SkColorGetR(color)) - 2 * x, int(SkColorGetG(color)) - 4 * y,
            int(SkColorGetB(color)) - (200 - x - y), int(SkColorGetA(color)) - 255}) {
        largest = std::max(largest, std::abs(error));
      }
    }
  }
  return largest;
}

Bytes::iterator FindMarker(Bytes& file, uint8_t marker) {
  const uint8_t pattern[] = {0xFF, marker};
  return std::search(file.begin(), file.end(), std::begin(pattern), std::end(pattern));
}

// Joins the segments that follow the first one with this marker to it.
void MergeSegments(Bytes& file, uint8_t marker) {
  const auto first = FindMarker(file, marker);
  for (size_t length = first[2] << 8 | first[3]; first[2 + length + 1] == marker;) {
    const auto next = first + 2 + length;
    length += (next[2] << 8 | next[3]) - 2;
    file.erase(next, next + 4);
    first[2] = length >> 8;
    first[3] = length;
  }
}

TEST(ImageDecoder, DecodesEachFormatToTheSamePicture) {
  const std::pair<const char*, int> cases[] = {{"opaque.png", 0},
                                               {"opaque.bmp", 0},
                                               {"444.jpg", kJpegTolerance},
                                               {"420.jpg", kJpegTolerance},
                                               {"marker_in_table.jpg", kJpegTolerance},
                                               // As Debian's JPEG tools write them.
                                               {"exif_thumbnail.jpg", kJpegTolerance},
                                               {"comment_with_markers.jpg", kJpegTolerance},
                                               {"cr_on_table_0.jpg", kJpegTolerance}};
  for (const auto& [name, tolerance] : cases) {
    const auto bitmap = DecodeImage(Sample(name));
    ASSERT_TRUE(bitmap) << name;
    EXPECT_EQ(bitmap->dimensions(), SkISize::Make(100, 50)) << name;
    EXPECT_TRUE(bitmap->isOpaque()) << name;
    EXPECT_LE(LargestChannelError(*bitmap), tolerance) << name;
  }
  EXPECT_EQ(*DecodeImage(Sample("translucent.png"))->getAddr32(0, 0), 0x80800000);
}

TEST(ImageDecoder, ReadsJpegsAsDebiansDecoderDoes) {
  // Luma on Huffman tables 1 and chroma on 0, and ringing past white beside saturated colours.
  for (const std::string name : {"luma_on_table_1.jpg", "ringing.jpg"}) {
    const SkBitmap bitmap = DecodeImage(Sample(name)).value();
    const Bytes expected = Sample(name + ".bgrx");
    ASSERT_EQ(expected.size(), size_t{4} * bitmap.width() * bitmap.height()) << name;
    int worst = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        const SkColor pixel = bitmap.getColor(x, y);
        const uint8_t* wanted = &expected[4 * (y * bitmap.width() + x)];
        for (const int error :
             {int(SkColorGetB(pixel)) - wanted[0], int(SkColorGetG(pixel)) - wanted[1],
              int(SkColorGetR(pixel)) - wanted[2]}) {
          worst = std::max(worst, std::abs(error));
        }
      }
    }
    EXPECT_LE(worst, kDjpegTolerance) << name;
  }
}

TEST(ImageDecoder, SamplesEveryFormatFromTheMiddleOfEachSquare) {
  for (const char* name : {"opaque.png", "opaque.bmp", "444.jpg", "420.jpg"}) {
    const SkBitmap full = DecodeImage(Sample(name)).value();
    const SkBitmap sampled = DecodeImage(Sample(name), 3).value();
    ASSERT_EQ(sampled.dimensions(), SkISize::Make(33, 16)) << name;
    EXPECT_EQ(sampled.getColor(0, 0), full.getColor(1, 1)) << name;
    EXPECT_EQ(sampled.getColor(32, 15), full.getColor(97, 46)) << name;
  }
  EXPECT_EQ(DecodeImage(Sample("444.jpg"), 64)->dimensions(), SkISize::Make(1, 1));
}

// A format of its own, known to a factory by its first byte: a one-pixel picture of that colour.
constexpr uint8_t kOwnFormat = 0xA5;

ImageDecoder KnowsTheOwnFormat(std::span<const uint8_t> file) {
  if (file.empty() || file[0] != kOwnFormat) return nullptr;
  return [](std::span<const uint8_t> picture) -> std::optional<SkBitmap> {
    SkBitmap bitmap;
    bitmap.allocN32Pixels(1, 1);
    bitmap.eraseColor(SkColorSetRGB(picture[0], 0, 0));
    return bitmap;
  };
}

TEST(ImageDecoder, AsksTheRegisteredFactoriesFirst) {
  RegisterImageDecoderFactory(KnowsTheOwnFormat);
  EXPECT_EQ(DecodeImage(Bytes{kOwnFormat})->getColor(0, 0), SkColorSetRGB(kOwnFormat, 0, 0));
  EXPECT_EQ(DecodeImage(Sample("opaque.png"))->dimensions(), SkISize::Make(100, 50));
}

TEST(ImageDecoder, ReadsJpegTablesThatShareASegment) {
  Bytes file = Sample("444.jpg");
  MergeSegments(file, 0xDB);
  MergeSegments(file, 0xC4);
  ASSERT_EQ(file.size(), Sample("444.jpg").size() - 4 * 4);
  EXPECT_LE(LargestChannelError(DecodeImage(file).value()), kJpegTolerance);
}

TEST(ImageDecoder, ConvertsFlatColoursToWithinALevel) {
  const std::pair<const char*, SkColor> cases[] = {
      {"flat_white.jpg", SK_ColorWHITE}, {"flat_blueish.jpg", SkColorSetRGB(32, 96, 224)}};
  for (const auto& [name, colour] : cases) {
    const SkBitmap bitmap = DecodeImage(Sample(name)).value();
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        const SkColor pixel = bitmap.getColor(x, y);
        ASSERT_NEAR(int(SkColorGetR(pixel)), int(SkColorGetR(colour)), 1) << name;
        ASSERT_NEAR(int(SkColorGetG(pixel)), int(SkColorGetG(colour)), 1) << name;
        ASSERT_NEAR(int(SkColorGetB(pixel)), int(SkColorGetB(colour)), 1) << name;
      }
    }
  }
  EXPECT_EQ(DecodeImage(Sample("flat_white.jpg"))->getColor(7, 7), SK_ColorWHITE);
}

// The largest block that the program allocates while `gWatching` is set.
bool gWatching = false;
size_t gLargestBlock = 0;

void NoteBlock(const volatile void*, size_t size) {
  if (gWatching) gLargestBlock = std::max(gLargestBlock, size);
}

TEST(ImageDecoder, SpendsLittleOnAPngThatAnnouncesAHugeChunk) {
  __sanitizer_install_malloc_and_free_hooks(NoteBlock, [](const volatile void*) {});
  for (const char* kind : {"iTXt", "tEXt", "zTXt", "pCAL", "sCAL", "sPLT"}) {
    const Bytes file = Sample(std::string("huge_") + kind + ".png");
    gLargestBlock = 0;
    gWatching = true;
    const auto bitmap = DecodeImage(file);
    gWatching = false;
    EXPECT_LT(gLargestBlock, size_t{1} << 20) << kind;
    EXPECT_FALSE(bitmap) << kind;
  }
}

TEST(ImageDecoder, RefusesWhatItCannotShow) {
  const std::pair<const char*, void (*)(Bytes&)> damages[] = {
      {"no JFIF mark", [](Bytes& file) { FindMarker(file, 0xE0)[4] = 'E'; }},
      {"no end", [](Bytes& file) { file.pop_back(); }},
      {"no scan", [](Bytes& file) { FindMarker(file, 0xDA)[1] = 0xFE; }},
      {"no DC table", [](Bytes& file) { FindMarker(file, 0xC4)[4] = 0x02; }},
      {"16-bit table", [](Bytes& file) { FindMarker(file, 0xDB)[4] = 0x10; }},
      {"too many symbols", [](Bytes& file) { FindMarker(file, 0xC4)[20] = 0xFE; }},
      {"too large", [](Bytes& file) { std::fill_n(FindMarker(file, 0xC0) + 5, 4, 0xF0); }},
      {"restarts",
       [](Bytes& file) {
         file.insert(FindMarker(file, 0xDA), {0xFF, 0xDD, 0, 4, 0, 1});
       }},
  };
  for (const auto& [name, damage] : damages) {
    Bytes file = Sample("444.jpg");
    damage(file);
    EXPECT_FALSE(DecodeImage(file)) << name;
  }
  // Samplings that would come out black, a sequential file with a scan for each component, red,
  // green and blue without the JFIF mark, which would come out in wrong colours as Y, Cb and Cr,
  // and 12-bit samples, which would be drawn as 8-bit ones.
  for (const char* name : {"progressive.jpg", "422.jpg", "sampled_440.jpg", "sampled_411.jpg",
                           "scan_per_component.jpg", "adobe_rgb.jpg", "precision_12.jpg"}) {
    EXPECT_FALSE(DecodeImage(Sample(name))) << name;
  }
  // Cut short in the coded data and closed with an end marker, or holding a code that matches no
  // entry of its table. (A file with restart intervals is refused for those.)
  for (const auto& [kind, places] : {std::pair("cut_420_", 17), {"damaged_420_", 5}}) {
    for (int place = 0; place < places; ++place) {
      const std::string name = kind + std::to_string(place) + ".jpg";
      EXPECT_FALSE(DecodeImage(Sample(name))) << name;
    }
  }
  EXPECT_FALSE(DecodeImage(Sample("icon.ico")));
  EXPECT_FALSE(DecodeImage({}));
}

TEST(ImageDecoder, RefusesABmpWhoseHeaderAsksForGigabytes) {
  constexpr size_t kFileSize = 2, kHeaderSize = 14, kWidth = 18, kCompression = 30;
  constexpr uint8_t kRunLengths = 1;
  for (const size_t field : {kFileSize, kHeaderSize, kWidth}) {
    Bytes file = Sample("opaque.bmp");
    file[field + 3] = 0x7F;
    if (field == kFileSize) file[kCompression] = kRunLengths;
    EXPECT_FALSE(DecodeImage(file)) << field;
  }
}

// Any drive can supply the fallback picture. The sanitizers are the judge here.
TEST(ImageDecoder, SurvivesCutAndScrambledFiles) {
  std::mt19937 random(1);
  for (const char* name : {"420.jpg", "444.jpg", "opaque.png", "opaque.bmp"}) {
    const Bytes sound = Sample(name);
    for (int round = 0; round < 150; ++round) {
      EXPECT_FALSE(
          DecodeImage(Bytes(sound.begin(), sound.begin() + random() % (sound.size() / 2))));
      Bytes file = sound;
      for (int i = 0; i < 3; ++i)
        file[random() % std::min<size_t>(file.size(), 900)] ^= 1 << random() % 4;
      DecodeImage(file);
    }
  }
}

}  // namespace
