# vespra_add_com_server(<target>): makes a SHARED library target an in-process COM
# server. It adds the four exports (DllCanUnloadNow, DllGetClassObject,
# DllRegisterServer, DllUnregisterServer) over the library's ThisServerModule(),
# hides every other symbol, and links the shared runtime.
include_guard(GLOBAL)

function(vespra_add_com_server target)
  # Found from the function's own file: the include guard keeps a variable set at
  # include time from reaching a second folder that includes this file.
  set(VESPRA_COM_SERVER_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform/com/server)
  target_sources(${target} PRIVATE ${VESPRA_COM_SERVER_DIR}/dll_exports.cpp)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    PREFIX "lib")
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${VESPRA_COM_SERVER_DIR}/exports.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VESPRA_COM_SERVER_DIR}/exports.map)
  target_link_libraries(${target} PRIVATE vespra_runtime)
endfunction()
