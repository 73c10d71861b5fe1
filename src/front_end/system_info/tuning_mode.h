// Keeps the easy mode's tuning profile in step with the overclocking settings.
#pragma once

// Takes the present settings as those that belong to the present profile.
void RememberOcSettings();
