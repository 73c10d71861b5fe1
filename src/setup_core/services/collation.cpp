#include "setup_core/services/collation.h"

#include "platform/protocol.h"

EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation() {
  if (auto* collation = LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>()) return collation;
  return LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>(kUnicodeCollation1ProtocolGuid);
}
