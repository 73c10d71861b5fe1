// The easy mode's tuning profiles. A step only changes what is shown, until it is committed.
#pragma once

class PageModelNode;

// Takes the profile from the variable cache, which drops any step.
void QueryTuningProfiles();

void RefreshTuningDisplay(PageModelNode& panel);
void StepTuningProfile(PageModelNode& panel, bool forward);
void CommitTuningProfile();
