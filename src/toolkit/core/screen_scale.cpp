#include "toolkit/core/screen_scale.h"

float gScaleX = 1.0f;
float gScaleY = 1.0f;

int ScaledX(int length) { return static_cast<int>(static_cast<float>(length) * gScaleX); }

int ScaledY(int length) { return static_cast<int>(static_cast<float>(length) * gScaleY); }

int Scaled(Axis axis, int length) {
  return axis == Axis::kHorizontal ? ScaledX(length) : ScaledY(length);
}
