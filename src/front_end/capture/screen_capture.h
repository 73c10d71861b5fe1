#pragma once

// F12: copies the screen, and asks for the USB drive to write it to.
void CaptureScreen();
