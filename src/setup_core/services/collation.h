#pragma once

#include "platform/uefi/collation.h"

// Unicode Collation 2 or, failing that, its first edition. Null when there is neither.
EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation();
