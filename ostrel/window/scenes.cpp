// The scene editor on the General Parameters page.
#include "ostrel/main_window.h"

void TForm1::LayoutScenes() {}
