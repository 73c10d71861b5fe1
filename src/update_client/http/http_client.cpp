#include "update_client/http/http_client.h"

#include "update_client/http/chunked_coding.h"
#include "update_client/http/message.h"
#include "update_client/transport/scanner.h"

DownloadProgress gUpdateDownloadProgress;

namespace {

// Far more than any flash part holds.
constexpr uint64_t kLargestBody = 256 << 20;
constexpr uint64_t kUnknownSize = TavoDownloadProtocol::kUnknownSize;

void SetProgress(uint64_t expected, uint64_t received) {
  gUpdateDownloadProgress.expected = expected;
  gUpdateDownloadProgress.received = received;
}

// Sends the request and waits for the first bytes of the reply. `sent` tells whether the request
// went out.
EFI_STATUS Ask(Tcp4pack& session, const std::string& request, ConstByteSpan& chunk, bool& sent) {
  EFI_STATUS status = session.Transmit(request);
  sent = !LogFailure(status, "GET Fail\n");
  if (!sent) return status;
  DebugPrint("HTTP ReceiveFile1\n");
  status = session.Receive(chunk);
  LogFailure(status, "HTTP Receive Fail: %r\n");
  return status;
}

// Servers close a connection that lies idle, or after every reply.
EFI_STATUS AskAgainIfClosed(Tcp4pack& session, const std::string& request, ConstByteSpan& chunk,
                            bool& sent) {
  EFI_STATUS status = Ask(session, request, chunk, sent);
  if (!EFI_ERROR(status) || status == EFI_TIMEOUT) return status;
  status = session.Reconnect();
  return EFI_ERROR(status) ? status : Ask(session, request, chunk, sent);
}

// The three digits after "HTTP/1.1 ".
void LogStatusDigits(std::string_view head) {
  constexpr size_t kFirstDigit = 9;
  constexpr size_t kDigits = 3;
  const size_t start = head.find("HTTP/");
  if (start == std::string_view::npos) return;
  const std::string_view digits = head.substr(start).substr(kFirstDigit, kDigits);
  for (size_t i = 0; i < digits.size(); ++i) DebugPrint("code[%d] = %c\n", i, digits[i]);
}

void LogFirstBodyBytes(ConstByteSpan body) {
  constexpr size_t kLogged = 4;
  LogBytes("", body.first(std::min(body.size(), kLogged)));
}

// Leaves in `chunk` the bytes that came behind the head.
EFI_STATUS ReceiveHead(Tcp4pack& session, ConstByteSpan& chunk, HttpReplyHead& head) {
  std::string text(AsText(chunk));
  while (text.find(kEndOfHttpHead) == std::string::npos) {
    if (text.size() >= kLongestHttpHead) {
      DebugPrint("HTTP reply refused: its head is over %d bytes\n", kLongestHttpHead);
      return kHttpFailed;
    }
    if (const EFI_STATUS status = session.Receive(chunk); EFI_ERROR(status)) return status;
    text += AsText(chunk);
  }
  const size_t head_size = text.find(kEndOfHttpHead) + kEndOfHttpHead.size();
  chunk = chunk.last(text.size() - head_size);
  text.resize(head_size);
  head = HttpReplyHead::Parse(text);

  const std::string rule(55, '~');
  DebugPrint("%a\n%a%a\n", rule, text, rule);
  LogStatusDigits(text);
  DebugPrint("GetResponseCode 2 code = %d\nMediaDataSize = %d\n", head.status,
             static_cast<int64_t>(head.content_length.value_or(UINT64_MAX)));
  if (head.content_length.value_or(0) > 0) LogFirstBodyBytes(chunk);
  if (head.status != HttpReplyHead::kOk) {
    DebugPrint("HTTP reply refused: status %d\n", head.status);
    return kHttpFailed;
  }
  if (head.is_encoded) {
    DebugPrint("HTTP reply refused: its body is encoded\n");
    return kHttpFailed;
  }
  return EFI_SUCCESS;
}

// The next chunk of a body. The end of the stream is no failure of its own.
EFI_STATUS ReceiveMore(Tcp4pack& session, ConstByteSpan& chunk) {
  const EFI_STATUS status = session.Receive(chunk);
  if (EFI_ERROR(status) && status != EFI_CONNECTION_FIN) DebugPrint("Fail6\n");
  return status;
}

// Without a length nothing tells a whole file from a cut one, so none is kept. What comes is
// counted still: the progress box shows it until the server closes.
EFI_STATUS DiscardBody(Tcp4pack& session, ConstByteSpan chunk) {
  DebugPrint("HTTP reply refused: it has no Content-Length\n");
  for (uint64_t discarded = chunk.size(); discarded <= kLargestBody; discarded += chunk.size()) {
    SetProgress(kUnknownSize, discarded);
    if (const EFI_STATUS status = ReceiveMore(session, chunk); EFI_ERROR(status)) return status;
  }
  return kHttpFailed;
}

EFI_STATUS ReceiveBody(Tcp4pack& session, ConstByteSpan chunk, uint64_t size, PoolBuffer& body) {
  if (size > kLargestBody) {
    DebugPrint("HTTP reply refused: a body of %ld bytes is too large\n", size);
    return EFI_OUT_OF_RESOURCES;
  }
  if (!body.Allocate(size)) {
    DebugPrint("Allocate memory fail\n");
    return EFI_OUT_OF_RESOURCES;
  }
  for (size_t received = 0;;) {
    received += CopyInto(body.bytes().subspan(received), chunk);
    SetProgress(size, received);
    if (received == size) return EFI_SUCCESS;
    if (const EFI_STATUS status = ReceiveMore(session, chunk); EFI_ERROR(status)) {
      DebugPrint("HTTP body cut short: %ld of %ld bytes, %r\n", received, size, status);
      body.Shorten(received);
      return status;
    }
  }
}

// A body whose size is known only at its end, in a block that grows by doubling.
class GrowingBody {
 public:
  bool Append(ConstByteSpan data) {
    if (data.size() > block_.size() - size_) {
      constexpr size_t kFirstSize = 64 << 10;
      const size_t needed = size_ + data.size();
      PoolBuffer larger;
      if (!larger.Allocate(std::max(
              needed, std::min<size_t>(std::max(2 * block_.size(), kFirstSize), kLargestBody))))
        return false;
      CopyInto(larger.bytes(), block_.bytes().first(size_));
      block_ = std::move(larger);
    }
    size_ += CopyInto(block_.bytes().subspan(size_), data);
    return true;
  }

  size_t size() const { return size_; }

  // In a block of its own size, where there is room for the copy: a body of some MiB would
  // otherwise keep as much again unused.
  PoolBuffer Take() {
    PoolBuffer body;
    if (size_ < block_.size() && body.Allocate(size_)) {
      CopyInto(body.bytes(), block_.bytes().first(size_));
      block_ = {};
    } else {
      block_.Shorten(size_);
      body = std::move(block_);
    }
    size_ = 0;
    return body;
  }

 private:
  PoolBuffer block_;
  size_t size_ = 0;
};

// What servers send when they do not know the length in advance: a body in chunks, each with its
// size, which ends with a chunk of none.
EFI_STATUS ReceiveChunkedBody(Tcp4pack& session, ConstByteSpan chunk, PoolBuffer& body) {
  ChunkedDecoder decoder(kLargestBody);
  GrowingBody growing;
  SetProgress(kUnknownSize, 0);
  for (;;) {
    while (!chunk.empty()) {
      ConstByteSpan data;
      const ChunkedDecoder::Step step = decoder.Take(chunk, data);
      if (!growing.Append(data)) {
        DebugPrint("Allocate memory fail\n");
        return EFI_OUT_OF_RESOURCES;
      }
      SetProgress(kUnknownSize, growing.size());
      switch (step) {
        case ChunkedDecoder::Step::kMore:
          break;
        case ChunkedDecoder::Step::kEnd:
          body = growing.Take();
          return EFI_SUCCESS;
        case ChunkedDecoder::Step::kMalformed:
          DebugPrint("HTTP reply refused: its chunks are malformed after %ld bytes\n",
                     decoder.decoded());
          return kHttpFailed;
        case ChunkedDecoder::Step::kTooLarge:
          DebugPrint("HTTP reply refused: a body of over %ld bytes is too large\n", kLargestBody);
          return EFI_OUT_OF_RESOURCES;
      }
    }
    if (const EFI_STATUS status = ReceiveMore(session, chunk); EFI_ERROR(status)) {
      DebugPrint("HTTP body cut short: %ld bytes came in chunks before the last, %r\n",
                 growing.size(), status);
      body = growing.Take();
      return status;
    }
  }
}

// The coding decides over the length.
EFI_STATUS ReceiveBodyOf(const HttpReplyHead& head, Tcp4pack& session, ConstByteSpan chunk,
                         PoolBuffer& body) {
  if (head.is_chunked) return ReceiveChunkedBody(session, chunk, body);
  if (head.content_length) return ReceiveBody(session, chunk, *head.content_length, body);
  return DiscardBody(session, chunk);
}

EFI_STATUS Exchange(Tcp4pack& session, const std::string& request, const HttpGetTexts& texts,
                    PoolBuffer& body) {
  ConstByteSpan chunk;
  bool sent = false;
  const EFI_STATUS asked = AskAgainIfClosed(session, request, chunk, sent);
  if (texts.sent) DebugPrint(texts.sent, sent ? EFI_SUCCESS : asked);
  if (!sent) DebugWrite(texts.not_sent);
  if (EFI_ERROR(asked)) return kHttpFailed;
  HttpReplyHead head;
  EFI_STATUS status = ReceiveHead(session, chunk, head);
  if (!EFI_ERROR(status)) status = ReceiveBodyOf(head, session, chunk, body);
  const bool passes_on =
      !EFI_ERROR(status) || status == EFI_CONNECTION_FIN || status == EFI_OUT_OF_RESOURCES;
  return passes_on ? status : kHttpFailed;
}

}  // namespace

EFI_STATUS HTTP_GET(Tcp4pack& session, std::string_view host, std::string_view path,
                    const HttpGetTexts& texts, PoolBuffer& body) {
  body = {};
  const auto request = BuildHttpGet(host, path);
  if (!request) {
    DebugWrite(texts.not_sent);
    return kHttpFailed;
  }
  const EFI_STATUS status = Exchange(session, *request, texts, body);
  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  SetProgress(0, 0);
  // What is left of this reply would be taken for the next one.
  if (EFI_ERROR(status)) session.Abort();
  return status;
}
