/*
 * Shows one tuning profile by its name, colour and pictures, and steps through them.
 * gTuningProfile holds the profile on show: QueryTuningProfiles sets it from the engine,
 * StepTuningProfile moves it without telling the engine, and CommitTuningProfile writes it back.
 */
#include "front_end/easy_mode/tuning_panel.h"

#include <algorithm>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "front_end/system_info/platform_kind.h"
#include "front_end/system_info/tuning_mode.h"
#include "resources/pages/easy_mode.h"
#include "resources/strings/easy_mode.h"
#include "toolkit/controls/animated_image.h"

namespace {

using namespace easy_mode;

struct ProfileLook {
  uint16_t name;
  Argb colour;
};

// Indexed by gTuningProfile, so the order of the entries is the order of the tuning modes.
constexpr ProfileLook kProfileLooks[kTuningModeCount] = {
    {StringId::kTuningPowerSaving, 0xFF6CE55A},
    {StringId::kTuningNormal, 0xFFFFFFFF},
    {StringId::kTuningOptimal, 0xFFFF0037},
    {StringId::kTuningCustomized, 0xFF1CECFE},
};

uint8_t gTuningProfile = 0;

void ShowProfile(PageModelNode& panel, bool with_transition) {
  const auto& [name, colour] = kProfileLooks[gTuningProfile];
  PageModelNode& button = *FindNodeById(panel, kProfileButton);
  // The colour marks the profile, so it is set for the focused and hovered looks as well and does
  // not vanish under the pointer.
  for (const Look look : {Look::kNormal, Look::kFocused, Look::kHover, Look::kHoverFocused})
    button.control()->Style().text[look] = colour;
  SetNodeString(button, name);
  button.control()->UpdateVisualState();

  for (const auto& [node, first_picture] : kTuningPictures) {
    CAnimatedImage& picture = *FindNodeById(panel, node)->control<CAnimatedImage>();
    // Each picture has one image per profile, with consecutive ids in the order of the profiles.
    picture.SetImageId(first_picture + gTuningProfile);
    if (with_transition) picture.StartTransition();
  }
}

// Some processors have no power-saving profile.
uint8_t FirstProfile() {
  return ReadPlatformKind() == PlatformKind::kFamily17h || IsFamily17hModel8() ? 1 : 0;
}

}  // namespace

void QueryTuningProfiles() {
  CheckOcSettingsChanged();
  // The limit keeps the index inside kProfileLooks.
  gTuningProfile = std::min(GetTuningMode(), kCustomTuningMode);
}

void RefreshTuningDisplay(PageModelNode& panel) { ShowProfile(panel, false); }

// The custom profile can be left but not chosen.
void StepTuningProfile(PageModelNode& panel, bool forward) {
  // Stepping wraps between first and kLast. From the custom profile, which lies just above kLast,
  // forward leads to first and back leads to kLast.
  constexpr uint8_t kLast = kCustomTuningMode - 1;
  const uint8_t first = FirstProfile();
  if (forward) {
    gTuningProfile = gTuningProfile < kLast ? gTuningProfile + 1 : first;
  } else {
    gTuningProfile = gTuningProfile > first ? gTuningProfile - 1 : kLast;
  }
  ShowProfile(panel, true);
}

void CommitTuningProfile() { SetTuningMode(gTuningProfile); }
