// The device interfaces of the engineering tool, declared in the order of their method
// tables (QueryInterface is position 0). Positions that no caller here uses are explicit
// placeholders answering E_NOTIMPL, so the named methods keep their positions and an
// implementation only writes the named ones.
#pragma once

#include "platform/com/variant.h"
#include "platform/ets3/associations.h"
#include "platform/ets3/object_lists.h"

// Declared ahead because get_Project in IDevice returns IProject, which is defined after it.
struct IProject;

// A device of the project: its data, its object lists and its individual address.
struct IDevice : IUnknown {
  // The identifier QueryInterface is asked for to obtain a device.
  static constexpr IID kIid = GuidLiteral("{571421A3-3015-11D5-B40D-00104B091E6B}");

  // Twenty-four placeholders, Unnamed3 to Unnamed26, come before DeclareExtData.
  virtual HRESULT STDMETHODCALLTYPE Unnamed3() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed4() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed5() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed6() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed7() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed8() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed9() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed10() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed11() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed12() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed13() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed14() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed15() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed16() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed17() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed18() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed19() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed20() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed21() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed25() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed26() { return E_NOTIMPL; }
  // Slot 27 is 3 + 24. The name is an in-parameter, so by COM rules the caller keeps ownership of
  // the BSTR and frees it.
  virtual HRESULT STDMETHODCALLTYPE DeclareExtData(BSTR name) = 0;  // 27
  // Seven placeholders, Unnamed28 to Unnamed34, separate DeclareExtData from get_Project.
  virtual HRESULT STDMETHODCALLTYPE Unnamed28() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed29() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed30() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed31() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed32() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed33() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed34() { return E_NOTIMPL; }
  // Slot 35. By COM convention the returned project carries a reference the caller must Release.
  virtual HRESULT STDMETHODCALLTYPE get_Project(IProject** project) = 0;  // 35
  // Slot 36, right next to get_Project. By COM convention the returned BSTR belongs to the caller,
  // who frees it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_ExtDataKey(BSTR* key) = 0;        // 36
  // Unnamed37 to Unnamed43 are seven more slots that place get_IndividualAddress at 44.
  virtual HRESULT STDMETHODCALLTYPE Unnamed37() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed38() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed39() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed40() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed41() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed42() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed43() { return E_NOTIMPL; }
  // Slot 44. The caller owns the returned VARIANT and clears it afterwards, as with get_Address.
  virtual HRESULT STDMETHODCALLTYPE get_IndividualAddress(VARIANT* address) = 0;  // 44
  // Five placeholders, Unnamed45 to Unnamed49, lead to the two list getters.
  virtual HRESULT STDMETHODCALLTYPE Unnamed45() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed46() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed47() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed48() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed49() { return E_NOTIMPL; }
  // Slot 50 comes before get_ListA at 51 because the declaration order follows the table, not the
  // alphabet; swapping the two lines would make each call the other's slot.
  virtual HRESULT STDMETHODCALLTYPE get_ListB(IListB** list) = 0;  // 50
  // Slot 51, the last entry this declaration gives IDevice.
  virtual HRESULT STDMETHODCALLTYPE get_ListA(IListA** list) = 0;  // 51

 protected:
  // Protected and non-virtual, so a device pointer cannot be deleted and the table gains no
  // destructor slots.
  ~IDevice() = default;
};

// Named extension data of a device; the value is an array of bytes or VT_NULL.
struct IDeviceExtData : IUnknown {
  // The identifier QueryInterface is asked for to reach a device's extension data.
  static constexpr IID kIid = GuidLiteral("{04DDED34-8EB1-4FF0-B04F-DFE81A842B7E}");

  // Slot 3 directly, since this table has no placeholders. The caller owns the returned VARIANT
  // and must clear it, which frees an array of bytes; a ComVariant does this.
  virtual HRESULT STDMETHODCALLTYPE Read(BSTR name, VARIANT* value) = 0;  // 3
  // Slot 4. The VARIANT is passed by value, so the callee gets a bitwise copy and the caller still
  // owns the array inside and clears it after the call.
  virtual HRESULT STDMETHODCALLTYPE Write(BSTR name, VARIANT value) = 0;  // 4

 protected:
  // Protected: lifetime goes only through Release.
  ~IDeviceExtData() = default;
};

// The project a device belongs to.
struct IProject : IUnknown {
  // The identifier QueryInterface is asked for to obtain the project.
  static constexpr IID kIid = GuidLiteral("{E8E8A3F6-4D88-4286-A96E-AED36B3D0B9F}");

  // Fifty-two placeholders, Unnamed3 to Unnamed54, fill the table up to get_GroupAddresses.
  virtual HRESULT STDMETHODCALLTYPE Unnamed3() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed4() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed5() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed6() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed7() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed8() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed9() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed10() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed11() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed12() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed13() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed14() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed15() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed16() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed17() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed18() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed19() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed20() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed21() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed25() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed26() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed27() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed28() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed29() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed30() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed31() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed32() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed33() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed34() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed35() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed36() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed37() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed38() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed39() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed40() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed41() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed42() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed43() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed44() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed45() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed46() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed47() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed48() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed49() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed50() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed51() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed52() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed53() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed54() { return E_NOTIMPL; }
  // Slot 55 is 3 + 52. By COM convention the returned collection carries a reference the caller
  // must Release; its items are read with Item at slot 25.
  virtual HRESULT STDMETHODCALLTYPE get_GroupAddresses(IGroupAddresses** addresses) = 0;  // 55

 protected:
  // Protected: the project is released, never deleted through this pointer.
  ~IProject() = default;
};
