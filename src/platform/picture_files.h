// The firmware files that hold the pictures of the start, boot and BBS pages, each in a raw
// section. The board's artwork is filed under these names by reading this header.
#pragma once

#include "platform/uefi/base.h"

struct ButtonPictureFiles {
  EFI_GUID normal;
  EFI_GUID focused;
  EFI_GUID hover;
};

// 1024 x 768.
inline constexpr EFI_GUID kStartBackgroundFile = "6513270E-269E-4D37-B2A7-4DE452E6B438"_guid;
inline constexpr EFI_GUID kBootBackgroundFile = "D23F0824-128B-4F33-8C5C-7FD0A6A3A450"_guid;
inline constexpr EFI_GUID kBbsBackgroundFile = "9531985D-5D9D-49F8-9818-E811892F902B"_guid;

// 195 x 122, with their captions painted in.
inline constexpr ButtonPictureFiles kSetupPanelFiles = {
    "36F675CC-81E7-4EF5-A8E2-5D940ED90475"_guid, "6B0D549B-6F03-475A-9600-A35A099950D8"_guid,
    "8D116ECE-1738-47D9-BD9C-172411E20B8F"_guid};
inline constexpr ButtonPictureFiles kLeavePanelFiles = {
    "90C192CF-D3AC-44AF-8F21-DDB66CAD4A26"_guid, "A170B338-3926-4059-B28C-105D1FB17C23"_guid,
    "0FD630F1-F29D-4DA9-953F-48F1A09F76B5"_guid};
inline constexpr ButtonPictureFiles kShellPanelFiles = {
    "0CB1E29C-658C-4A14-95E6-0AF593BD04CF"_guid, "8E81973E-0BEC-47B0-B898-D190F9EBDACC"_guid,
    "6B4CB242-4A23-4596-A217-BEADDBC496CB"_guid};
inline constexpr ButtonPictureFiles kBootPagePanelFiles = {
    "92276658-1E27-41C0-8A6A-63EC24EDE6A4"_guid, "AE97BA94-D0ED-482F-8F6D-05584EF8AA38"_guid,
    "923A7369-94E3-4F91-9A61-DBE22E44158B"_guid};
inline constexpr ButtonPictureFiles kBbsMenuPanelFiles = {
    "18F135D2-5F55-4203-B018-50C5A38FD547"_guid, "907A70C3-1012-4037-B64C-E4228C38FB29"_guid,
    "7F150524-34B9-45DF-9E77-69B10F4205B4"_guid};

// 48 x 48.
inline constexpr ButtonPictureFiles kBackButtonFiles = {
    "C6F87718-6D76-407E-881E-D162AE2EB154"_guid, "EC66A787-95E7-41D1-B731-AF10506BF2EF"_guid,
    "3F98E277-4CBD-47AD-9C90-A9587403E430"_guid};

// 530 x 50 and light, with an icon in the left 110 pixels.
inline constexpr ButtonPictureFiles kFloppyEntryFiles = {
    "C7A2EA20-B2F1-4C94-AE05-319ACB5C7427"_guid, "4CDD2055-930D-4EAF-94F4-733F3E7D1BFB"_guid,
    "57EE05CD-E009-42C7-BEBF-F20686734721"_guid};
inline constexpr ButtonPictureFiles kDiscEntryFiles = {"9BE4BCFC-49B6-4A08-B2E6-CC3ABABCED20"_guid,
                                                       "830E07BC-1E39-4F10-92BD-4ACEFAECBD38"_guid,
                                                       "5790F82E-C1D3-4CFF-AA3A-F4D46B0A18E8"_guid};
inline constexpr ButtonPictureFiles kUsbEntryFiles = {"6BF46C69-7D2C-4F82-AEEA-CBE226E87555"_guid,
                                                      "13DEEF86-AB10-41D0-B646-E1F40A097C97"_guid,
                                                      "CA02135E-92B1-43F2-8EDE-0D7AC3BAEA9E"_guid};
inline constexpr ButtonPictureFiles kOtherEntryFiles = {
    "57124242-5051-41CC-917F-9ACAE01F5057"_guid, "7F26144B-9828-4FCD-99A5-4A7BB1FEE08F"_guid,
    "119A72D1-74C9-4F6A-8C01-1CDD9474031B"_guid};
inline constexpr ButtonPictureFiles kBbsEntryFiles = {"451ABD81-F1D6-4ED6-97F5-E837D70820FE"_guid,
                                                      "10A3D6B2-AA05-411A-B271-5945795E8229"_guid,
                                                      "4F426DCB-B394-4B36-BB2D-420F0F88080B"_guid};
