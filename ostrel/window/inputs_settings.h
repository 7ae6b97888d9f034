// The General Parameters page's inputs settings: the long push time, the
// digital filter and the most telegrams the inputs send.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct InputsSettings {
  static const WindowPart kPart;

  TEdit* Edit_InputsLongPushTime = nullptr;
  TEdit* Edit_InputsDigitalFilter = nullptr;
  TEdit* EditTelegramsSend = nullptr;

  void EditTelegramsSendChange();
};
