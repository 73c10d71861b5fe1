#pragma once

// F8 on the easy-mode page: lists the boot-menu items, and boots the one chosen.
void ShowBootMenuPopup();
