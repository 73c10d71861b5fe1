#include "front_end/easy_mode/easy_mode_page.h"

NodePtr gEasyModePage;
