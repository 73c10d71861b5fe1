#include "toolkit/images/image_cache.h"

#include <gtest/gtest.h>

#include "SkBitmap.h"
#include "platform/protocol.h"
#include "simulator/firmware.h"
#include "tests/toolkit/images/samples.h"

namespace {

constexpr EFI_GUID kFile = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint32_t kMissingId = 9;
constexpr uint32_t kIdWithoutData = 10;

// Serves one picture for nearly every id, and notes each request as {id, frame count, index}.
struct Provider : IMAGE_PACKAGE_PROTOCOL {
  Provider() : IMAGE_PACKAGE_PROTOCOL{.GetImage = Whole, .GetImageFrame = Frame} {
    InstallProtocol<IMAGE_PACKAGE_PROTOCOL>(this);
  }

  static EFI_STATUS EFIAPI Whole(IMAGE_PACKAGE_PROTOCOL* self, const EFI_GUID* package, uint32_t id,
                                 const uint8_t** data, size_t* size) {
    return Frame(self, package, id, 0, 0, data, size);
  }

  static EFI_STATUS EFIAPI Frame(IMAGE_PACKAGE_PROTOCOL* self, const EFI_GUID*, uint32_t id,
                                 uint32_t count, int32_t index, const uint8_t** data,
                                 size_t* size) {
    auto& provider = static_cast<Provider&>(*self);
    provider.requests.emplace_back(id, count, index);
    *data = id == kIdWithoutData ? nullptr : provider.file.data();
    *size = provider.file.size();
    return id == kMissingId || index < 0 ? EFI_NOT_FOUND : EFI_SUCCESS;
  }

  Bytes file = Sample("opaque.png");
  std::vector<std::tuple<int, int, int>> requests;
};

class ImageCache : public testing::Test {
 protected:
  sim::Firmware firmware_;
  Provider provider_;
};

TEST_F(ImageCache, DecodesAPictureOnceWhereverItIsKept) {
  sim::Drive& drive = firmware_.AddDrive({.files = {{u"\\a.png", provider_.file}}});
  firmware_.volume().AddSection(kFile, EFI_SECTION_RAW, provider_.file);
  CImageCache cache;

  const SkBitmap* const pictures[] = {cache.GetImageByPath("file://a.png"),
                                      cache.GetPackageImage(kFile, 0),
                                      cache.GetPackageImage(kToolkitImagePackageGuid, 7)};
  for (const SkBitmap* picture : pictures) {
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getColor(10, 20), SkColorSetRGB(20, 80, 170));
  }
  firmware_.Unplug(drive);
  EXPECT_EQ(cache.GetImageByPath("file://a.png"), pictures[0]);
  EXPECT_EQ(cache.GetPackageImage(kFile, 0), pictures[1]);
  EXPECT_EQ(cache.GetPackageImage(kFile, 7), pictures[2]);
  EXPECT_EQ(provider_.requests.size(), 1u);
}

TEST_F(ImageCache, AsksForAnimationsFrameByFrame) {
  CImageCache cache;
  for (const int id : {2383, 2384, 2385, 2414, 2415, 2444, 2445}) cache.GetPackageImage(kFile, id);
  const decltype(provider_.requests) expected = {{2383, 0, 0},   {2384, 28, -1}, {2385, 28, 0},
                                                 {2414, 28, 29}, {2415, 28, 0},  {2444, 28, 29},
                                                 {2445, 0, 0}};
  EXPECT_EQ(provider_.requests, expected);
}

TEST_F(ImageCache, AnswersEveryFailureWithTheFallbackAndTriesAgain) {
  EXPECT_FALSE(CImageCache().GetPackageImage(kFile, kMissingId));

  firmware_.AddDrive({.files = {{u"\\invalid.png", Sample("420.jpg")}, {u"\\bad.png", {1, 2}}}});
  CImageCache cache;
  const SkBitmap* fallback = cache.GetPackageImage(kFile, kMissingId);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(cache.GetPackageImage(kFile, kMissingId), fallback);
  EXPECT_EQ(provider_.requests.size(), 3u);
  EXPECT_EQ(cache.GetPackageImage(kFile, kIdWithoutData), fallback);
  EXPECT_EQ(cache.GetPackageImage(kFile, 0), fallback);
  EXPECT_EQ(cache.GetImageByPath("file://bad.png"), fallback);
  EXPECT_EQ(cache.GetImageFromMemory({}, 1, 1, kFile), fallback);
}

// An entry holds a short name itself and a long one in a block of its own.
TEST_F(ImageCache, TellsApartNamesLongerThanAnEntryHolds) {
  const std::string stem(70, 'n');
  const auto file = [&](char last) {
    const std::string name = stem + last + ".png";
    return std::pair{u"\\" + std::u16string(name.begin(), name.end()), "file://" + name};
  };
  const auto [first_file, first_path] = file('a');
  const auto [second_file, second_path] = file('b');
  firmware_.AddDrive({.files = {{first_file, provider_.file}, {second_file, provider_.file}}});
  CImageCache cache;
  const SkBitmap* first = cache.GetImageByPath(first_path);
  const SkBitmap* second = cache.GetImageByPath(second_path);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, cache.GetImageByPath("file://missing.png"));
  EXPECT_EQ(cache.GetImageByPath(first_path), first);
  EXPECT_EQ(cache.GetImageByPath(second_path), second);
}

TEST_F(ImageCache, ReplacesAMemoryPictureWithAsManyPixelsAsFit) {
  CImageCache cache;
  const SkBitmap* first = cache.GetImageFromMemory(Bytes(4096, 0xFF), 2, 2, kFile);
  EXPECT_EQ(first->getColor(1, 1), SK_ColorWHITE);

  EXPECT_EQ(cache.GetImageFromMemory(Bytes{0xFF, 0, 0, 0xFF}, 3, 1, kFile), first);
  EXPECT_EQ(first->getColor(0, 0), SK_ColorBLUE);
  EXPECT_EQ(first->getColor(2, 0), SK_ColorTRANSPARENT);
}

TEST_F(ImageCache, IsFreedWholeAndMadeAnewWhenNextAskedFor) {
  firmware_.AddDrive({.files = {{u"\\a.png", provider_.file}}});
  GetImageCache().GetImageByPath("file://a.png");
  GetImageCache().GetImageFromMemory(Bytes(16, 0xFF), 2, 2, kFile);
  ASSERT_GT(GetImageCache().DecodedBytes(), 0u);

  ForgetImageCache();
  EXPECT_FALSE(ImageCacheExists());
  const SkBitmap* package = GetImageCache().GetPackageImage(kToolkitImagePackageGuid, 7);
  EXPECT_TRUE(ImageCacheExists());
  EXPECT_EQ(GetImageCache().DecodedBytes(), package->getSize());
  EXPECT_EQ(package->getColor(10, 20), SkColorSetRGB(20, 80, 170));
  ForgetImageCache();
}

}  // namespace
