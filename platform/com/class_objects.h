// Finding and creating COM classes: class objects registered by the process come
// first, then the registry's InprocServer32 library of the class, loaded once and
// kept until CoFreeUnusedLibraries finds it unused.
#pragma once

#include <string>

#include "platform/com/unknown.h"

enum CLSCTX : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
  CLSCTX_ALL = 0x17,
};

enum REGCLS : DWORD {
  REGCLS_SINGLEUSE = 0,
  REGCLS_MULTIPLEUSE = 1,
};

HRESULT CoInitialize(void* reserved);
void CoUninitialize();

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid,
                         void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Unloads every loaded server library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// The class of a ProgID through its CLSID subkey in the registry.
HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid);

// Loads the library at path and calls its DllRegisterServer or DllUnregisterServer,
// as a registration tool does. CO_E_DLLNOTFOUND or CO_E_ERRORINDLL with a reason.
HRESULT CallServerRegistration(const std::string& path, bool registerServer, std::string* error);
