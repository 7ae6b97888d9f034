// One-dimensional byte arrays with lock counting: a locked array is not destroyed.
#include "platform/com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/variant.h"

namespace {
// Larger arrays are refused rather than attempted.
constexpr ULONG kMaxElements = 0x7FFFFFF0;

// Checks only the shape, one dimension with one-byte elements, which is the only kind
// SafeArrayCreate makes.
bool IsByteArray(const SAFEARRAY* array) {
  return array && array->cDims == 1 && array->cbElements == 1;
}
}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, const SAFEARRAYBOUND* bounds) {
  // Only one-dimensional VT_UI1 arrays are made; any other type or rank, a missing bound, or a
  // count above kMaxElements gives null.
  if (type != VT_UI1 || dimensions != 1 || !bounds || bounds->cElements > kMaxElements) {
    return nullptr;
  }
  auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (!array) return nullptr;
  // An empty array still gets one byte, so pvData is never null for an array that exists; calloc
  // leaves every byte zero.
  array->pvData = std::calloc(bounds->cElements == 0 ? 1 : bounds->cElements, 1);
  if (!array->pvData) {
    std::free(array);
    return nullptr;
  }
  array->cDims = 1;
  array->cbElements = 1;
  array->rgsabound[0] = *bounds;
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  const SAFEARRAYBOUND bound{count, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  // An array that still has an unmatched SafeArrayAccessData is refused and left intact.
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

// A null source gives S_OK with a null copy; a copy gets the same bound and data and starts with
// no locks.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!array) return S_OK;
  if (!IsByteArray(array)) return E_INVALIDARG;
  SAFEARRAY* result = SafeArrayCreate(VT_UI1, 1, array->rgsabound);
  if (!result) return E_OUTOFMEMORY;
  std::memcpy(result->pvData, array->pvData, array->rgsabound[0].cElements);
  *copy = result;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  // Each access raises the lock count and must be matched by one SafeArrayUnaccessData before the
  // array can be destroyed.
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(const SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  // Computed in 64 bits so the sum cannot wrap: lower bound 0 with 0 elements gives -1, and an
  // upper bound beyond the LONG range gives E_UNEXPECTED.
  const std::int64_t upper =
      std::int64_t{array->rgsabound[0].lLbound} + array->rgsabound[0].cElements - 1;
  if (upper > std::numeric_limits<LONG>::max()) return E_UNEXPECTED;
  *bound = static_cast<LONG>(upper);
  return S_OK;
}
