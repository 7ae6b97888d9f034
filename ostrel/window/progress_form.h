// TVenProgress, the progress window: created at start with the other forms and
// never shown (progress shows in the main window).
#pragma once

#include "platform/vcl/vcl.h"

class TVenProgress : public TForm {
 public:
  explicit TVenProgress(TComponent* AOwner);
};

extern TVenProgress* VenProgress;
