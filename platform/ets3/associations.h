// Group associations and group addresses of the engineering tool, declared in the order of
// their method tables (QueryInterface is position 0). Positions that no caller here uses
// are explicit placeholders answering E_NOTIMPL, so the named methods keep their positions
// and an implementation only writes the named ones.
#pragma once

#include "platform/com/variant.h"

// Declared ahead because get_Item and Add of IAssociations use both types before their definitions
// further down.
struct IAssociation;
struct IGroupAddress;

// The group associations of a communication object, items 1..count.
struct IAssociations : IUnknown {
  // The identifier a caller passes to QueryInterface to obtain this interface; changing it names a
  // different interface.
  static constexpr IID kIid = GuidLiteral("{2327BD9A-473A-4304-8592-B12D281E9A6C}");

  // Slot 3 comes right after QueryInterface, AddRef and Release. Because these bodies make the
  // slots non-abstract, an implementation has only get_Count, get_Item and Add left to write.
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
  // Slot 21 is the three IUnknown slots plus the eighteen placeholders Unnamed3 to Unnamed20.
  // Adding or removing a placeholder above moves this method and every one after it.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;  // 21
  // Placeholders between named methods count as well: Unnamed22 to Unnamed25 are why get_Item
  // lands at 26 and not at 22.
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed25() { return E_NOTIMPL; }
  // Slot 26. The index is passed by value, so by COM rules the caller keeps ownership and clears
  // it afterwards; valid items run from 1 to the count from get_Count.
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IAssociation** association) = 0;  // 26
  // Slot 27, right after get_Item with no placeholder between. By COM convention the returned
  // association carries a reference the caller must Release.
  virtual HRESULT STDMETHODCALLTYPE Add(IGroupAddress* address, IAssociation** added) = 0;    // 27

 protected:
  // Protected and non-virtual, so no interface pointer can be deleted; lifetime goes only through
  // Release, and the table keeps just the declared slots.
  ~IAssociations() = default;
};

// One group association.
struct IAssociation : IUnknown {
  // The identifier QueryInterface is asked for to obtain a single association.
  static constexpr IID kIid = GuidLiteral("{53781CDA-1D02-4332-A026-D908F110C3D6}");

  // Thirty-three placeholders, Unnamed3 to Unnamed35, come before the first named method of this
  // table.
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
  // Slot 36 is 3 IUnknown slots plus 33 placeholders.
  virtual HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) = 0;  // 36
  // Unnamed37 to Unnamed39 push get_GroupAddress to 40.
  virtual HRESULT STDMETHODCALLTYPE Unnamed37() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed38() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed39() { return E_NOTIMPL; }
  // Slot 40. By COM convention the returned group address carries a reference the caller releases,
  // and it is one of the project's IGroupAddress objects.
  virtual HRESULT STDMETHODCALLTYPE get_GroupAddress(IGroupAddress** address) = 0;  // 40

 protected:
  // Protected for the same reason as in IAssociations: release, never delete.
  ~IAssociation() = default;
};

// The project's group addresses, items 1..count.
struct IGroupAddresses : IUnknown {
  // The identifier for the project's collection of group addresses.
  static constexpr IID kIid = GuidLiteral("{6F36328E-4222-4DD1-AFE1-7393F5417DB5}");

  // As in IAssociations, eighteen placeholders, Unnamed3 to Unnamed20, fill the table up to
  // get_Count.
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
  // Slot 21, the same position get_Count has in IAssociations.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;  // 21
  // Only three placeholders follow here, against four in IAssociations.
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  // Slot 25, one earlier than get_Item in IAssociations because of the shorter gap, and it is
  // named Item. The index is by value and stays owned by the caller.
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IGroupAddress** address) = 0;  // 25

 protected:
  // Protected: the collection is released, never deleted.
  ~IGroupAddresses() = default;
};

// A group address of the project: the address in the low 16 bits of a VARIANT.
struct IGroupAddress : IUnknown {
  // The identifier for a single group address.
  static constexpr IID kIid = GuidLiteral("{CBDA7B49-6556-44C1-8426-829EA5668A90}");

  // Forty-two placeholders, Unnamed3 to Unnamed44, precede get_Address.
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
  // These last placeholders still count: removing any one of them would make get_Address call slot
  // 44.
  virtual HRESULT STDMETHODCALLTYPE Unnamed36() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed37() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed38() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed39() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed40() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed41() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed42() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed43() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed44() { return E_NOTIMPL; }
  // Slot 45 is 3 + 42. The VARIANT returned belongs to the caller, who clears it, for example by
  // holding it in a ComVariant. Only its low 16 bits are the address, so an integer value of
  // 0x12345 gives 0x2345.
  virtual HRESULT STDMETHODCALLTYPE get_Address(VARIANT* address) = 0;  // 45

 protected:
  // Protected: lifetime goes only through Release.
  ~IGroupAddress() = default;
};
