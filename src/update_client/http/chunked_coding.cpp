#include "update_client/http/chunked_coding.h"

#include <algorithm>
#include <string_view>

#include "support/text.h"
#include "update_client/http/message.h"
#include "update_client/transport/scanner.h"

ChunkedDecoder::Line ChunkedDecoder::TakeLine(ConstByteSpan& input) {
  if (line_complete_) line_.clear();
  const auto end = std::find(input.begin(), input.end(), uint8_t{'\n'});
  line_complete_ = end != input.end();
  const auto taken = static_cast<size_t>(end - input.begin());
  line_.append(reinterpret_cast<const char*>(input.data()), taken);
  input = input.subspan(taken + (line_complete_ ? 1 : 0));
  if (line_.size() > kLongestHttpHead) return Line::kTooLong;
  if (!line_complete_) return Line::kPartial;
  if (line_.ends_with('\r')) line_.pop_back();
  return Line::kWhole;
}

// A size in hexadecimal digits, then perhaps blanks and extensions, each after a ";".
ChunkedDecoder::Step ChunkedDecoder::OnSizeLine() {
  std::string_view line = line_;
  if (line.empty() || !HexDigitValue(line.front())) return Step::kMalformed;
  uint64_t size = 0;
  for (; !line.empty() && HexDigitValue(line.front()); line.remove_prefix(1)) {
    if (size > (UINT64_MAX >> 4)) return Step::kTooLarge;
    size = size << 4 | *HexDigitValue(line.front());
  }
  SkipAnyOf(line, kHttpBlanks);
  if (!line.empty() && line.front() != ';') return Step::kMalformed;
  if (size > largest_ - decoded_) return Step::kTooLarge;
  left_in_chunk_ = size;
  part_ = size == 0 ? Part::kTrailer : Part::kData;
  return Step::kMore;
}

// Steps over framing until data or the end comes, or the input runs out.
ChunkedDecoder::Step ChunkedDecoder::Advance(ConstByteSpan& input, ConstByteSpan& data) {
  while (!input.empty() && part_ != Part::kEnd) {
    if (part_ == Part::kData) {
      data = input.first(static_cast<size_t>(std::min<uint64_t>(left_in_chunk_, input.size())));
      input = input.subspan(data.size());
      left_in_chunk_ -= data.size();
      decoded_ += data.size();
      if (left_in_chunk_ == 0) part_ = Part::kDataEnd;
      return Step::kMore;
    }
    const size_t before = input.size();
    const Line line = TakeLine(input);
    if (part_ == Part::kTrailer) trailer_size_ += before - input.size();
    if (line == Line::kTooLong || trailer_size_ > kLongestHttpHead) return Step::kMalformed;
    if (line == Line::kPartial) continue;
    if (part_ == Part::kSizeLine) {
      if (const Step step = OnSizeLine(); step != Step::kMore) return step;
    } else if (part_ == Part::kDataEnd) {
      if (!line_.empty()) return Step::kMalformed;
      part_ = Part::kSizeLine;
    } else if (line_.empty()) {
      part_ = Part::kEnd;  // The empty line after the trailer's fields.
    }
  }
  return part_ == Part::kEnd ? Step::kEnd : Step::kMore;
}

ChunkedDecoder::Step ChunkedDecoder::Take(ConstByteSpan& input, ConstByteSpan& data) {
  data = {};
  if (failure_ != Step::kMore) return failure_;
  const Step step = Advance(input, data);
  if (step == Step::kMalformed || step == Step::kTooLarge) failure_ = step;
  return step;
}
