// TForm2, the custom scene window: made once at start and shown modally from the
// script editor's scene wizard.
#pragma once

#include "platform/vcl/vcl.h"

class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* AOwner);
};

extern TForm2* Form2;
