#pragma once

#include "platform/picture_files.h"
#include "resources/pages/styles.h"

// The colour of the texts on the light parts of the start, boot and BBS pages.
inline constexpr Argb kDarkText = 0xFF404040;

// A button whose pictures are firmware files.
template <const ButtonPictureFiles& kFiles, int kWidth, int kHeight>
inline constexpr AttributeListEntry kPictureButtonStyle[] = {
    {AttributeId::kWidth, kWidth},
    {AttributeId::kHeight, kHeight},
    {AttributeId::kPictureFile, kFiles.normal},
    {AttributeId::kPictureFileFocused, kFiles.focused},
    {AttributeId::kPictureFileHover, kFiles.hover},
    {AttributeId::kPictureFileHoverFocused, kFiles.focused},
};
