// The driver's POST state protocol, on a handle of its own.
#pragma once

void InstallPostStateProtocol();
void UninstallPostStateProtocol();
