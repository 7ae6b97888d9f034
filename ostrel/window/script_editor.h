// TVEdicion, the script editor window: made once at start and shown modally for
// one script memo at a time.
#pragma once

#include "platform/vcl/vcl.h"

class TVEdicion : public TForm {
 public:
  explicit TVEdicion(TComponent* AOwner);
};

extern TVEdicion* VEdicion;
