#include "support/guid.h"

void guid_literal::MalformedGuid() { __builtin_trap(); }
