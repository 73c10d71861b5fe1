// How far the machine has come since power-on, which decides what the text screen may draw over.
#pragma once

#include "platform/protocols/post_service.h"

extern PostState gPostState;

// Set while the boot logo stands in for the POST messages.
extern bool gQuietBoot;
