// The spare copy of a file on the USB drives.
#pragma once

#include "support/bytes.h"

// What the copy logs: with "%r", the result of each drive's write; with "%x", where not null, the
// type of each volume's first device-path node, drive or not.
struct UsbCopyLog {
  const char* written;
  const char* volume_type = nullptr;
};

// Writes the file into the root folder of every USB drive on a root-bus controller, each as
// WriteWholeFile writes: a drive that fails keeps what it held, and the next is still written.
void CopyToUsbDrives(const char16_t* name, ConstByteSpan data, const UsbCopyLog& log);
