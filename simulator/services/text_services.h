#pragma once

namespace sim {

// Installs both editions of Unicode Collation, for Latin-1, and Device Path To Text, which writes
// every node in the generic form "Path(type,subtype,data)" and file names as they are.
void InstallTextServices();

}  // namespace sim
