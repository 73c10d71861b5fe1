#include "text_ui/color_scheme.h"

#include "setup_core/hooks/hooks.h"

COLOR_SCHEME GetColorScheme() {
  COLOR_SCHEME scheme;
  RaiseGetColorSchemeHook(scheme);
  return scheme;
}
