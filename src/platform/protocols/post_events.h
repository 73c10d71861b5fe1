// The moments of POST that other drivers can watch. Each is announced by installing a null
// interface under its GUID and removing it again, so listeners use protocol notifications.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID kBeforeStartupCheckEvent = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
inline constexpr EFI_GUID kTimeoutBeginsEvent = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr EFI_GUID kTimeoutEndsEvent = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
inline constexpr EFI_GUID kSetupReturnedEvent = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;

inline constexpr EFI_GUID kBeforeImageStartEvent = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID kAfterImageStartEvent = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
inline constexpr EFI_GUID kFirstBootFailedEvent = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
inline constexpr EFI_GUID kBeforeShellFallbackEvent = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

inline constexpr EFI_GUID kPasswordPromptBeginsEvent = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr EFI_GUID kRestrictedAccessEvent = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr EFI_GUID kFullAccessEvent = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr EFI_GUID kPasswordRefusedEvent = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
inline constexpr EFI_GUID kPasswordPromptEndsEvent = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

inline constexpr EFI_GUID kHddPromptBeginsEvent = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID kHddPromptEndsEvent = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;

// This one stays installed while an option chosen in a boot menu runs.
inline constexpr EFI_GUID kBootOverrideMarker = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

// A real event group: the POST screen is up and there is console input.
inline constexpr EFI_GUID kConsoleReadyEventGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
