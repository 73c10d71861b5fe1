#pragma once

#include "front_end/forms/mirrored_control.h"

// What activating a reference does: its special action if it has one, its driver's callback, and
// then showing the page that it leads to.
void FollowReference(MirroredControl& control);
