#pragma once

#include "toolkit/core/geometry.h"

// The screen that page geometry is given for.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// Factors from the 1024 x 768 design to the screen. The front end sets them as it starts.
extern float gScaleX;
extern float gScaleY;

// A design length in screen pixels, truncated toward zero.
int ScaledX(int length);
int ScaledY(int length);
int Scaled(Axis axis, int length);
