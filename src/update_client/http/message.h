// The text of HTTP/1.1 requests and of the heads of their replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kEndOfHttpHead = "\r\n\r\n";
inline constexpr std::string_view kHttpBlanks = " \t";
// The longest head of a reply taken; also the longest chunk size line, and the longest trailer.
inline constexpr size_t kLongestHttpHead = 4096;

// Nothing when the path is over 127 characters, or the path or host has a blank or a control
// character: the path comes from the index, and must not be able to add to the request.
std::optional<std::string> BuildHttpGet(std::string_view host, std::string_view path);

struct HttpReplyHead {
  static constexpr int kOk = 200;

  // `text` is the head up to and including its empty line.
  static HttpReplyHead Parse(std::string_view text);

  int status = 0;  // 0 without a status line.
  std::optional<uint64_t> content_length;
  // In chunks; then the length, if any, does not count.
  bool is_chunked = false;
  // Compressed, or coded in some other way that is not undone here.
  bool is_encoded = false;
};
