#include "update_client/http/message.h"

#include "platform/format.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr size_t kLongestPath = 127;
constexpr size_t kLongestRequest = 1023;
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kStatusDigits = 3;

bool IsOneWord(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return c != ' ' && IsPrintableAscii(c); });
}

int ParseStatusLine(std::string_view line) {
  if (!TakeUntil(line, "HTTP/") || !TakeUntil(line, " ")) return 0;
  line = line.substr(0, kStatusDigits);
  return static_cast<int>(TakeDecimal(line).value_or(0));
}

// A list of codings, applied in its order. Only chunked can be undone, and only as the last.
void ReadCodings(std::string_view list, HttpReplyHead& head, bool may_be_chunked) {
  while (!list.empty()) {
    std::string_view coding = list.substr(0, list.find(','));
    list.remove_prefix(std::min(coding.size() + 1, list.size()));
    SkipAnyOf(coding, kHttpBlanks);
    coding = coding.substr(0, coding.find_last_not_of(kHttpBlanks) + 1);
    if (coding.empty() || EqualsIgnoringCase(coding, "identity")) continue;
    if (!may_be_chunked) {
      head.is_encoded = true;
      continue;
    }
    // A coding after chunked would hide where the body ends.
    head.is_encoded |= head.is_chunked;
    head.is_chunked = EqualsIgnoringCase(coding, "chunked");
    head.is_encoded |= !head.is_chunked;
  }
}

}  // namespace

std::optional<std::string> BuildHttpGet(std::string_view host, std::string_view path) {
  if (!IsOneWord(host) || !IsOneWord(path) || path.size() > kLongestPath) return std::nullopt;
  // Asks for the body as it is stored: a coded one is refused, and a server that may compress
  // will do so unless told not to.
  std::string request = Format(
      "GET %a HTTP/1.1\r\n"
      "Accept: */*\r\n"
      "Accept-Encoding: identity\r\n"
      "Host: %a\r\n"
      "Connection: Keep-Alive\r\n"
      "\r\n",
      path, host);
  if (request.size() > kLongestRequest) return std::nullopt;
  return request;
}

HttpReplyHead HttpReplyHead::Parse(std::string_view text) {
  HttpReplyHead head{ParseStatusLine(TakeUntil(text, kLineEnd).value_or(""))};
  while (auto value = TakeUntil(text, kLineEnd)) {
    const std::string_view name = TakeUntil(*value, ":").value_or("");
    SkipAnyOf(*value, kHttpBlanks);
    if (EqualsIgnoringCase(name, "Content-Length")) {
      head.content_length = TakeDecimal(*value);
    } else if (EqualsIgnoringCase(name, "Content-Encoding")) {
      ReadCodings(*value, head, /*may_be_chunked=*/false);
    } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
      ReadCodings(*value, head, /*may_be_chunked=*/true);
    }
  }
  return head;
}
