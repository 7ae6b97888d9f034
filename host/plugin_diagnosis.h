// Why a plug-in could not be created, in words a user can act on.
#pragma once

#include <string>

#include "platform/com/hresult.h"

// The registry file, the ProgID and its class, the class's module and the loader's
// message, as far as the failure got.
std::string DescribeCreateFailure(const std::string& progId, HRESULT hr);
