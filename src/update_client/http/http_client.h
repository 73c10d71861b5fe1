#pragma once

#include "platform/pool_buffer.h"
#include "update_client/transport/tcp_session.h"

struct DownloadProgress {
  volatile uint64_t expected;  // All ones for a reply that does not say.
  volatile uint64_t received;
};

// Of the body being received; zeros between requests.
extern DownloadProgress gUpdateDownloadProgress;

// What the caller of HTTP_GET logs about its request.
struct HttpGetTexts {
  const char* sent;      // With the status of the request; may be null.
  const char* not_sent;  // When the request cannot be made or sent.
};

// Fetches one file. A connection that the server has closed meanwhile is made again, once.
//
// A body in chunks is taken out of them.
//
//   EFI_CONNECTION_FIN    the connection ended early; `body` has what came
//   EFI_OUT_OF_RESOURCES  the file is too large
//   kHttpFailed           anything else, a status other than 200, malformed chunks and a body
//                         compressed or coded in some other way included
EFI_STATUS HTTP_GET(Tcp4pack& session, std::string_view host, std::string_view path,
                    const HttpGetTexts& texts, PoolBuffer& body);
