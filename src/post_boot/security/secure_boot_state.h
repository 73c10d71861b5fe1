#pragma once

// Classifies the six secure-boot key stores in "SecureVarPresent", and hands that and the mode
// variables to the setup pages. A malformed store leaves everything as it was.
void UpdateSecureVarPresent();
