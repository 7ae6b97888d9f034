// The exchange log on the Debug page: the memo the load, the Save and the
// pipe's failures write what happened into.
#pragma once

#include <string_view>

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct ExchangeLog {
  static const WindowPart kPart;

  TMemo* Memo1 = nullptr;

  void AppendLog(std::string_view line);
  void ClearLog();
  // Only the memo: it sits on the Debug page, hidden while the load runs.
  void RepaintLog();
};
