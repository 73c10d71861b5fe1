// The files that an update fetches. Each step leaves its result in the instance.
#pragma once

#include "update_client/http/http_instance.h"

EFI_STATUS FetchIndex(HttpInstance& instance, std::string_view host, std::string_view path);
EFI_STATUS FetchArchive(HttpInstance& instance, std::string_view host, std::string_view path);
EFI_STATUS UnzipArchive(HttpInstance& instance);

// Writes the image under its own name, or the archive as "\Download.zip", to every USB drive on a
// controller of the root bus. A drive that fails is passed over.
void CopyDownloadToUsb(const HttpInstance& instance, bool unzipped);
