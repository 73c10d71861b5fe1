// The human interface infrastructure: packages of strings, fonts and forms, and their protocols.
#pragma once

#include "platform/uefi/graphics.h"

using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = uint16_t;
using EFI_IMAGE_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_VARSTORE_ID = uint16_t;

struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_HEADER {
  EFI_GUID PackageListGuid;
  uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

// On an image handle; the interface is the image's EFI_HII_PACKAGE_LIST_HEADER.
inline constexpr EFI_GUID kHiiPackageListProtocolGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

struct [[gnu::packed]] EFI_HII_PACKAGE_HEADER {
  uint32_t Length : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_GUID = 0x01;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_FONTS = 0x05;
inline constexpr uint8_t EFI_HII_PACKAGE_IMAGES = 0x06;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

// The language's tag follows as terminated ASCII.
struct [[gnu::packed]] EFI_HII_STRING_PACKAGE_HDR {
  EFI_HII_PACKAGE_HEADER Header;
  uint32_t HdrSize;
  uint32_t StringInfoOffset;
  char16_t LanguageWindow[16];
  EFI_STRING_ID LanguageName;
};
static_assert(sizeof(EFI_HII_STRING_PACKAGE_HDR) == 46);

inline constexpr uint8_t EFI_HII_SIBT_END = 0x00;
inline constexpr uint8_t EFI_HII_SIBT_STRING_UCS2 = 0x14;
inline constexpr uint8_t EFI_HII_SIBT_STRINGS_UCS2 = 0x16;
inline constexpr uint8_t EFI_HII_SIBT_DUPLICATE = 0x20;
inline constexpr uint8_t EFI_HII_SIBT_SKIP2 = 0x21;
inline constexpr uint8_t EFI_HII_SIBT_SKIP1 = 0x22;

// Control characters that switch the glyph width within a string.
inline constexpr char16_t NARROW_CHAR = 0xFFF0;
inline constexpr char16_t WIDE_CHAR = 0xFFF1;
inline constexpr char16_t NON_BREAKING_CHAR = 0xFFF2;

inline constexpr size_t EFI_GLYPH_WIDTH = 8;
inline constexpr size_t EFI_GLYPH_HEIGHT = 19;
inline constexpr uint8_t EFI_GLYPH_NON_SPACING = 0x01;
inline constexpr uint8_t EFI_GLYPH_WIDE = 0x02;

struct [[gnu::packed]] EFI_NARROW_GLYPH {
  char16_t UnicodeWeight;
  uint8_t Attributes;
  uint8_t GlyphCol1[EFI_GLYPH_HEIGHT];
};
static_assert(sizeof(EFI_NARROW_GLYPH) == 22);

struct [[gnu::packed]] EFI_WIDE_GLYPH {
  char16_t UnicodeWeight;
  uint8_t Attributes;
  uint8_t GlyphCol1[EFI_GLYPH_HEIGHT];
  uint8_t GlyphCol2[EFI_GLYPH_HEIGHT];
  uint8_t Pad[3];
};
static_assert(sizeof(EFI_WIDE_GLYPH) == 44);

// The narrow glyphs follow, then the wide ones.
struct [[gnu::packed]] EFI_HII_SIMPLE_FONT_PACKAGE_HDR {
  EFI_HII_PACKAGE_HEADER Header;
  uint16_t NumberOfNarrowGlyphs;
  uint16_t NumberOfWideGlyphs;
};

using EFI_HII_DATABASE_NOTIFY_TYPE = size_t;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 0x01;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 0x02;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 0x04;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 0x08;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(uint8_t package_type,
                                                    const EFI_GUID* package_guid,
                                                    const EFI_HII_PACKAGE_HEADER* package,
                                                    EFI_HII_HANDLE, EFI_HII_DATABASE_NOTIFY_TYPE);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  EFI_STATUS(EFIAPI* NewPackageList)
  (EFI_HII_DATABASE_PROTOCOL*, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE driver,
   EFI_HII_HANDLE*);
  EFI_STATUS(EFIAPI* RemovePackageList)(EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE);
  EFI_STATUS(EFIAPI* UpdatePackageList)
  (EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  EFI_STATUS(EFIAPI* ListPackageLists)
  (EFI_HII_DATABASE_PROTOCOL*, uint8_t package_type, const EFI_GUID* package_guid, size_t* size,
   EFI_HII_HANDLE* handles);
  EFI_STATUS(EFIAPI* ExportPackageLists)
  (EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (EFI_HII_DATABASE_PROTOCOL*, uint8_t package_type, const EFI_GUID* package_guid,
   EFI_HII_DATABASE_NOTIFY, EFI_HII_DATABASE_NOTIFY_TYPE, EFI_HANDLE* registration);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(EFI_HII_DATABASE_PROTOCOL*, EFI_HANDLE registration);
  void* KeyboardLayoutServices[3];
  EFI_STATUS(EFIAPI* GetPackageListHandle)
  (EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, EFI_HANDLE* driver);
};
static_assert(sizeof(EFI_HII_DATABASE_PROTOCOL) == 88);

struct EFI_FONT_INFO {
  uint32_t FontStyle;
  uint16_t FontSize;
  char16_t FontName[1];
};

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  EFI_STATUS(EFIAPI* NewString)
  (EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, EFI_STRING_ID*, const char* language,
   const char16_t* language_name, const char16_t* text, const EFI_FONT_INFO*);
  EFI_STATUS(EFIAPI* GetString)
  (EFI_HII_STRING_PROTOCOL*, const char* language, EFI_HII_HANDLE, EFI_STRING_ID, char16_t* text,
   size_t* size, EFI_FONT_INFO**);
  EFI_STATUS(EFIAPI* SetString)
  (EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, EFI_STRING_ID, const char* language,
   const char16_t* text, const EFI_FONT_INFO*);
  EFI_STATUS(EFIAPI* GetLanguages)
  (EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, char* languages, size_t* size);
  EFI_STATUS(EFIAPI* GetSecondaryLanguages)
  (EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, const char* primary, char* languages, size_t* size);
};

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  uint32_t FontInfoMask;
  EFI_FONT_INFO FontInfo;
};

struct EFI_IMAGE_OUTPUT {
  uint16_t Width;
  uint16_t Height;
  union {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;
  } Image;
};

struct EFI_HII_ROW_INFO;

struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

  EFI_STATUS(EFIAPI* StringToImage)
  (EFI_HII_FONT_PROTOCOL*, uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO*,
   EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count,
   size_t* columns);
  void* StringIdToImage;
  // *image must be null; the caller frees the image and its bitmap.
  EFI_STATUS(EFIAPI* GetGlyph)
  (EFI_HII_FONT_PROTOCOL*, char16_t, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT** image,
   size_t* baseline);
  void* GetFontInfo;
};

struct EFI_IMAGE_INPUT {
  uint32_t Flags;
  uint16_t Width;
  uint16_t Height;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
};

struct EFI_HII_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

  EFI_STATUS(EFIAPI* NewImage)
  (EFI_HII_IMAGE_PROTOCOL*, EFI_HII_HANDLE, EFI_IMAGE_ID*, const EFI_IMAGE_INPUT*);
  EFI_STATUS(EFIAPI* GetImage)
  (EFI_HII_IMAGE_PROTOCOL*, EFI_HII_HANDLE, EFI_IMAGE_ID, EFI_IMAGE_INPUT*);
  EFI_STATUS(EFIAPI* SetImage)
  (EFI_HII_IMAGE_PROTOCOL*, EFI_HII_HANDLE, EFI_IMAGE_ID, const EFI_IMAGE_INPUT*);
  void* DrawServices[2];
};

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* request, const char16_t** progress,
   char16_t** results);
  EFI_STATUS(EFIAPI* ExportConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL*, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* request, const uint8_t* block,
   size_t block_size, char16_t** configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* configuration, uint8_t* block,
   size_t* block_size, const char16_t** progress);
  void* GetAltConfig;
};

struct [[gnu::packed]] EFI_HII_TIME {
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
};

struct [[gnu::packed]] EFI_HII_DATE {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
};

struct [[gnu::packed]] EFI_HII_REF {
  EFI_QUESTION_ID QuestionId;
  EFI_FORM_ID FormId;
  EFI_GUID FormSetGuid;
  EFI_STRING_ID DevicePath;
};

union [[gnu::packed]] EFI_IFR_TYPE_VALUE {
  EFI_HII_REF ref;  // First, as the largest: `{}` then clears every byte.
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  bool b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  EFI_STRING_ID string;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_8 = 0x00;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_16 = 0x01;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_32 = 0x02;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_64 = 0x03;
inline constexpr uint8_t EFI_IFR_TYPE_BOOLEAN = 0x04;
inline constexpr uint8_t EFI_IFR_TYPE_TIME = 0x05;
inline constexpr uint8_t EFI_IFR_TYPE_DATE = 0x06;
inline constexpr uint8_t EFI_IFR_TYPE_STRING = 0x07;
inline constexpr uint8_t EFI_IFR_TYPE_OTHER = 0x08;
inline constexpr uint8_t EFI_IFR_TYPE_UNDEFINED = 0x09;
inline constexpr uint8_t EFI_IFR_TYPE_ACTION = 0x0A;
inline constexpr uint8_t EFI_IFR_TYPE_BUFFER = 0x0B;
inline constexpr uint8_t EFI_IFR_TYPE_REF = 0x0C;

using EFI_BROWSER_ACTION = size_t;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;

using EFI_BROWSER_ACTION_REQUEST = size_t;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RECONNECT = 8;

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request, const char16_t** progress,
   char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* Callback)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, uint8_t type,
   EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*);
};

struct EFI_SCREEN_DESCRIPTOR {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  EFI_STATUS(EFIAPI* SendForm)
  (EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* handles, size_t count, const EFI_GUID* form_set,
   EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*, EFI_BROWSER_ACTION_REQUEST*);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (EFI_FORM_BROWSER2_PROTOCOL*, size_t* results_size, char16_t* results, bool retrieve,
   const EFI_GUID* variable_guid, const char16_t* variable_name);
};
