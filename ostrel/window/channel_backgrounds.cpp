// The band behind the channel columns of the Outputs, Parameters and Scripts pages:
// `Fondo`, stretched to the selected model's width, and `FondoFinal`, its rounded
// right-hand end. They start on the Outputs page laid out for the largest model.
#include "ostrel/window/channel_backgrounds.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/window/window_part.h"

void RegisterWindowPictures();

namespace {

std::string Layout() {
  RegisterWindowPictures();
  return R"(object Fondo: TImage
  Left = 0
  Top = 0
  Width = 1210
  Height = 40
  Picture = 'Fondo.jpg'
  Stretch = True
end
object FondoFinal: TImage
  Left = 1151
  Top = 0
  Width = 60
  Height = 40
  Picture = 'FondoFinal.jpg'
end
)";
}

void Bind(TForm1& form) {
  form.channelBackgrounds.Fondo = form.RequireComponent<TImage>("Fondo");
  form.channelBackgrounds.FondoFinal = form.RequireComponent<TImage>("FondoFinal");
}

}  // namespace

const WindowPart ChannelBackgrounds::kPart{.parent = "Outputs", .layout = &Layout, .bind = &Bind};
