#pragma once

#include "platform/uefi/base.h"

// Opens or closes the progress box of a download, which a timer keeps up to date while the download
// blocks. The texts must last as long as the box. EFI_INVALID_PARAMETER when it is already so.
EFI_STATUS ShowDownloadProgress(bool show, const char16_t* title = nullptr,
                                const char16_t* text = nullptr);
