#pragma once

// The boot menu that POST asks for. Returns when "Enter Setup" is chosen, or when nothing boots.
void ShowGraphicalBootMenu();
