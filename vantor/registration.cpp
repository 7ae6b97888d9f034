// The plug-in's entry in its server module: the creatable class with its registrar
// script, and the type library's entries.
#include "platform/com/server_module.h"
#include "vantor/my_device_ui.h"
#include "vantor/registrar_scripts.h"

namespace {

const bool kRegistered = ThisServerModule().AddClass(
                             {CLSID_MyDeviceUi, &MyDeviceUi::CreateInstance, kMyDeviceUiScript}) &&
                         ThisServerModule().AddRegistrarScript(kTypeLibraryScript);

}  // namespace
