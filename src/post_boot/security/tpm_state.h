#pragma once

// Puts what the platform's TPM driver reports into the working value of "Setup", so that the pages
// show the TPM as it is after defaults were loaded.
void UpdatePcrBitmap();
