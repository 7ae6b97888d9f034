// The channel settings' way into the device blob: the window reads its
// controls for the store through the control tables and the layout's names.
#include <optional>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/window/window_controls.h"

void TForm1::StoreChannelTypes() {
  ::StoreChannelTypes(Data().blob, WindowParameterControls(*this));
}

std::optional<ParameterRefusal> TForm1::StoreChannelParameters() {
  return ::StoreChannelParameters(Data().blob, WindowParameterControls(*this), Scenes);
}
