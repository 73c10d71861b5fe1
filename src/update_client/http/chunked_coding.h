// The chunked transfer coding of HTTP/1.1, undone as the bytes come in.
#pragma once

#include <cstdint>
#include <string>

#include "support/bytes.h"

class ChunkedDecoder {
 public:
  enum class Step : uint8_t {
    kMore,       // The body goes on.
    kEnd,        // The last chunk and the trailer have come; what follows is not the body's.
    kMalformed,  // Not the chunked coding, or a size line or trailer over 4096 bytes.
    kTooLarge,   // The chunks add up to more than the limit.
  };

  // `largest` is what the chunks may add up to.
  explicit ChunkedDecoder(uint64_t largest) : largest_(largest) {}

  // Consumes bytes of `input` up to and including the next data of a chunk, which `data` then
  // shows (a part of `input`); `data` is empty when no data came. Call again while `input` is not
  // empty and the step is kMore. Chunk extensions and trailer fields are skipped.
  Step Take(ConstByteSpan& input, ConstByteSpan& data);

  uint64_t decoded() const { return decoded_; }

 private:
  enum class Part : uint8_t { kSizeLine, kData, kDataEnd, kTrailer, kEnd };
  enum class Line : uint8_t { kPartial, kWhole, kTooLong };

  Step Advance(ConstByteSpan& input, ConstByteSpan& data);
  // Collects one line into `line_`, which holds it without its LF or CR LF once it is whole.
  Line TakeLine(ConstByteSpan& input);
  Step OnSizeLine();

  const uint64_t largest_;
  Part part_ = Part::kSizeLine;
  std::string line_;
  bool line_complete_ = false;
  size_t trailer_size_ = 0;
  uint64_t left_in_chunk_ = 0;
  uint64_t decoded_ = 0;
  Step failure_ = Step::kMore;  // Or the failure, which every later call repeats.
};
