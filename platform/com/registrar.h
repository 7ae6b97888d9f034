// The registrar script of a self-registering server, applied to HKEY_CLASSES_ROOT.
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove {6CF7...} = s 'Widget Class'
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'
//               }
//           }
//       }
//   }
//
// Register creates every key and sets its values; a ForceRemove key is first removed
// whole. Unregister removes what the script adds: a NoRemove key stays (its named
// values go), a ForceRemove key goes whole, any other key goes when no subkey is
// left in it. Texts are in single quotes ('' is a quote); %MODULE% is replaced by the
// server's path and %% by %.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/com/registry.h"

enum class RegistrarAction { Register, Unregister };

using RegistrarReplacements = std::map<std::string, std::string, std::less<>>;

// The whole script is read before anything changes: a script with an error changes
// nothing and gives E_FAIL with the reason in error.
HRESULT ApplyRegistrarScript(std::string_view script, const RegistrarReplacements& replacements,
                             RegistrarAction action, RegistryKey& classesRoot, std::string* error);
