#include "text_ui/post_state.h"

PostState gPostState = PostState::kStarting;
bool gQuietBoot = false;
