#pragma once

#include "platform/protocols/post_service.h"

// While it lives, the POST service's message box, menu and information box are the graphical ones,
// and its progress bar draws nothing.
class GraphicalPostServices {
 public:
  GraphicalPostServices();
  GraphicalPostServices(const GraphicalPostServices&) = delete;
  GraphicalPostServices& operator=(const GraphicalPostServices&) = delete;
  ~GraphicalPostServices();

 private:
  POST_SERVICE_PROTOCOL* service_;
  POST_SERVICE_PROTOCOL original_{};
};
