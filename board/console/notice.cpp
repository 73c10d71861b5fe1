#include "board/console/notice.h"

#include "platform/uefi/services.h"

namespace board {

void ShowNotice(const std::u16string& text) {
  EFI_INPUT_KEY earlier{};
  while (!EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &earlier))) continue;
  gST->ConOut->SetAttribute(gST->ConOut, EFI_LIGHTGRAY | EFI_BACKGROUND_BLACK);
  gST->ConOut->ClearScreen(gST->ConOut);
  gST->ConOut->OutputString(gST->ConOut, (text + u"\r\n").c_str());
}

EFI_INPUT_KEY WaitForKey() {
  EFI_INPUT_KEY key{};
  size_t index = 0;
  while (EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) {
    gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index);
  }
  return key;
}

}  // namespace board
