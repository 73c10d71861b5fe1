#include "text_ui/engine_messages.h"

#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"

EFI_HII_HANDLE ENGINE_MESSAGE::strings() const { return hii_handle ? hii_handle : OwnPackage(); }

constexpr std::array<ENGINE_MESSAGE, kEngineMessageCount> gEngineMessages = {{
    {StringId::kLoadPreviousTitle, StringId::kLoadPreviousText},
    {StringId::kLoadFailSafeTitle, StringId::kLoadFailSafeText},
    {StringId::kLoadOptimizedTitle, StringId::kLoadOptimizedText},
    {StringId::kSaveValuesTitle, StringId::kSaveValuesText},
    {StringId::kSaveAndExitTitle, StringId::kSaveAndExitText},
    {StringId::kExitWithoutSavingTitle, StringId::kExitWithoutSavingText},
    {StringId::kSaveAndResetTitle, StringId::kSaveAndResetText},
    {StringId::kResetWithoutSavingTitle, StringId::kResetWithoutSavingText},
    {StringId::kGeneralHelpTitle, StringId::kGeneralHelpText},
    {StringId::kSaveUserDefaultsTitle, StringId::kSaveValuesText},
    {StringId::kRestoreUserDefaultsTitle, StringId::kRestoreUserDefaultsText},
    {StringId::kError, StringId::kInvalidPassword},
    {StringId::kWarning, StringId::kClearOldPassword},
    {StringId::kWarning, StringId::kClearOld},
    {StringId::kWarning, StringId::kShellBlockedBySecureBoot},
    {StringId::kError, StringId::kInvalidInputRange},
    {StringId::kWarning, StringId::kBootOptionReserved},
    {StringId::kWarning, StringId::kBootOptionNameReserved},
    {StringId::kWarning, StringId::kBootOptionIncomplete},
    {StringId::kWarning, StringId::kDriverOptionIncomplete},
    {StringId::kWarning, StringId::kShellFileNotFound},
}};
