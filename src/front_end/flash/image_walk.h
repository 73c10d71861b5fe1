// Finds files and sections in a firmware image that lies in memory. The image is not trusted: every
// header and size must fit what contains it, or the search ends with EFI_NOT_FOUND.
#pragma once

#include <vector>

#include "platform/pool_buffer.h"

// What is found lies in the image or in a buffer that the walk has unpacked, and so lasts as long
// as both the image and the walk do.
class ImageWalk {
 public:
  struct File {
    uint8_t type = 0;
    ConstByteSpan data;  // Behind the header.
  };

  struct Section {
    uint8_t type = 0;
    ConstByteSpan whole;
    ConstByteSpan data;  // Behind the header.
  };

  // Volumes start at multiples of 4 KB; those inside volume-image files are searched too.
  EFI_STATUS FindFfsFileInImage(ConstByteSpan image, const EFI_GUID& name, File& file);

  // The first section of that type in the named file. Without a name, `image` is a list of
  // sections. Compression and GUID-defined sections are opened on the way.
  EFI_STATUS FindSectionInImage(ConstByteSpan image, const EFI_GUID* name, uint8_t type,
                                Section& section);

  // Unpacks a compression section and searches its content.
  EFI_STATUS ExtractCompressedSection(const Section& packed, uint8_t type, Section& section);

 private:
  class Descent;

  EFI_STATUS FindInVolume(ConstByteSpan volume, const EFI_GUID& name, File& file);
  EFI_STATUS FindInSections(ConstByteSpan sections, uint8_t type, Section& section);

  // Each gives the content, or false or an error when the section cannot be opened.
  bool ExtractGuidedSection(const Section& packed, ConstByteSpan& content);
  EFI_STATUS DecompressStandard(ConstByteSpan data, ConstByteSpan& content);
  EFI_STATUS DecompressLzma(ConstByteSpan data, ConstByteSpan& content);

  // Empty when there is no memory, or the walk has unpacked more than any real image holds.
  ByteSpan NewBuffer(size_t size);

  std::vector<PoolPtr<void>> buffers_;
  size_t unpacked_size_ = 0;
  int depth_ = 0;
};
