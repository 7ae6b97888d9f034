// A device's object lists A and B of the engineering tool, declared in the order of their
// method tables (QueryInterface is position 0). Positions that no caller here uses are
// explicit placeholders answering E_NOTIMPL, so the named methods keep their positions and
// an implementation only writes the named ones.
#pragma once

#include "platform/com/variant.h"
#include "platform/ets3/associations.h"

// Declared ahead because IListA::get_Item hands out an IListAItem before that type's body appears
// below.
struct IListAItem;
// Declared ahead for IListB::get_Item, which comes before IListBItem's body.
struct IListBItem;
// Declared ahead for IListBItem::get_LengthObject; its body is the last one in this file.
struct IObjectLength;

// List A of a device: items 0..count-1, each with a name and a value.
struct IListA : IUnknown {
  // The IID passed to QueryInterface on a device's object to get its list A; being constexpr, it
  // is a constant fixed at compile time.
  static constexpr IID kIid = GuidLiteral("{222207C7-0B22-4091-B284-BBD08B389B03}");

  // Slots 3 through 20 have no named method. These 18 lines are all that put get_Count at slot 21,
  // so removing or moving one shifts every named method below onto a different slot of the tool's
  // object.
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
  // Writes the number of items into count. Since list A's indices start at 0, a count of 4 means
  // the valid indices are 0, 1, 2 and 3.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;  // 21
  // Slots 22 to 25 are four more placeholders between the count and the item accessor.
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed25() { return E_NOTIMPL; }
  // The index travels in a VARIANT passed by value. Under the usual COM out-parameter rule, the
  // item comes back as an interface pointer that the caller must Release.
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IListAItem** item) = 0;  // 26

 protected:
  // The destructor is protected and non-virtual, so code holding an IListA* cannot delete it; the
  // object's life runs only through AddRef and Release.
  ~IListA() = default;
};

// An item of list A; its value 1 shows the object, 0 hides it.
struct IListAItem : IUnknown {
  // The IID for QueryInterface on an item of list A.
  static constexpr IID kIid = GuidLiteral("{C466CED8-89DC-4A65-80B5-8249F17A7A9F}");

  // Slots 3 through 21 are 19 placeholders, which place get_Name at slot 22.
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
  // Under the COM rule for out strings, the BSTR written here belongs to the caller, who frees it
  // with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;  // 22
  // Under the COM rule for in strings, this BSTR stays owned by the caller, and the item does not
  // free it.
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;   // 23
  // Slots 24 through 36 are 13 placeholders between the name pair and the value pair.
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
  // The VARIANT written here is the caller's to clear with VariantClear once it has been read.
  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) = 0;  // 37
  // The VARIANT is passed by value, but by the COM in-parameter rule the caller keeps ownership of
  // anything it holds. Passing 1 or 0 here is what shows or hides the object.
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) = 0;   // 38

 protected:
  // Protected as in IListA, so an item is never deleted through this pointer.
  ~IListAItem() = default;
};

// List B of a device: its communication objects, items 1..count.
struct IListB : IUnknown {
  // The IID for QueryInterface on a device's list B.
  static constexpr IID kIid = GuidLiteral("{4BA3659B-C469-447E-A153-520BFBF2D485}");

  // Slots 3 through 20 are the same 18 placeholders as in IListA, so the count and item accessors
  // sit at slots 21 and 26 in both lists.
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
  // Unlike list A, list B's items run from 1. With a count of 3, the valid indices are 1, 2 and 3,
  // and 0 is not one of them.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE Unnamed22() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed23() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed24() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed25() { return E_NOTIMPL; }
  // Same slot and shape as IListA::get_Item, but it hands out an IListBItem; the returned pointer
  // is the caller's to Release.
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IListBItem** item) = 0;  // 26

 protected:
  // Protected so that only Release ends the list's life.
  ~IListB() = default;
};

// The flags read as non-zero when set and are set with 1 or 0.
struct IListBItem : IUnknown {
  // The IID for QueryInterface on an item of list B.
  static constexpr IID kIid = GuidLiteral("{84DA195D-8D23-46EC-8F6C-B1CB58CCA983}");

  // Slots 3 through 21 match IListAItem, so both item kinds keep get_Name and put_Name at slots 22
  // and 23.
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
  // The BSTR written is the caller's to free with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;   // 23
  // Slots 24 to 37 are 14 placeholders; unlike IListAItem, slot 37 here has no named method.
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
  // The only named method between the name and the flags, at slot 38; slot 39 after it is unnamed.
  virtual HRESULT STDMETHODCALLTYPE get_Priority(LONG* priority) = 0;  // 38
  virtual HRESULT STDMETHODCALLTYPE Unnamed39() { return E_NOTIMPL; }
  // The five flags follow as getter and setter pairs on consecutive slots, each getter on an even
  // slot from 40 to 48 with its setter one above it. Since VARIANT_TRUE is -1, a read flag is
  // tested against zero rather than compared with VARIANT_TRUE.
  virtual HRESULT STDMETHODCALLTYPE get_WriteFlag(VARIANT_BOOL* set) = 0;          // 40
  virtual HRESULT STDMETHODCALLTYPE put_WriteFlag(VARIANT_BOOL set) = 0;           // 41
  virtual HRESULT STDMETHODCALLTYPE get_ReadFlag(VARIANT_BOOL* set) = 0;           // 42
  virtual HRESULT STDMETHODCALLTYPE put_ReadFlag(VARIANT_BOOL set) = 0;            // 43
  virtual HRESULT STDMETHODCALLTYPE get_TransmitFlag(VARIANT_BOOL* set) = 0;       // 44
  virtual HRESULT STDMETHODCALLTYPE put_TransmitFlag(VARIANT_BOOL set) = 0;        // 45
  virtual HRESULT STDMETHODCALLTYPE get_UpdateFlag(VARIANT_BOOL* set) = 0;         // 46
  virtual HRESULT STDMETHODCALLTYPE put_UpdateFlag(VARIANT_BOOL set) = 0;          // 47
  virtual HRESULT STDMETHODCALLTYPE get_CommunicationFlag(VARIANT_BOOL* set) = 0;  // 48
  virtual HRESULT STDMETHODCALLTYPE put_CommunicationFlag(VARIANT_BOOL set) = 0;   // 49
  // Slot 50 is unnamed; it separates the flags from the two sub-objects.
  virtual HRESULT STDMETHODCALLTYPE Unnamed50() { return E_NOTIMPL; }
  // Hands out the item's associations, an interface from associations.h, which the caller
  // Releases.
  virtual HRESULT STDMETHODCALLTYPE get_Associations(IAssociations** associations) = 0;  // 51
  // The length object is reached only through this item, and its one named method sets the length;
  // the caller Releases it.
  virtual HRESULT STDMETHODCALLTYPE get_LengthObject(IObjectLength** length) = 0;        // 52
  // Slots 53 to 57 are five placeholders before the number.
  virtual HRESULT STDMETHODCALLTYPE Unnamed53() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed54() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed55() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed56() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed57() { return E_NOTIMPL; }
  // A 16-bit SHORT, unlike the LONG used for the count and priority, so it holds no number above
  // 32767.
  virtual HRESULT STDMETHODCALLTYPE get_Number(SHORT* number) = 0;  // 58

 protected:
  // Protected for the same reason as the other interfaces here.
  ~IListBItem() = default;
};

// The object that carries a communication object's length.
struct IObjectLength : IUnknown {
  // The IID for QueryInterface on the length object.
  static constexpr IID kIid = GuidLiteral("{4B05E9A2-25DB-46F3-B972-27F84F726D1F}");

  // Slots 3 through 54 are 52 placeholder lines, the longest run in this file. Miscounting them by
  // one puts put_Length on a neighbouring slot of the tool's object, which then receives a LONG it
  // was not declared for.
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
  // Takes the length by value as a LONG; nothing comes back but the HRESULT.
  virtual HRESULT STDMETHODCALLTYPE put_Length(LONG length) = 0;  // 55

 protected:
  // Protected like the rest, leaving Release as the only way the object goes away.
  ~IObjectLength() = default;
};
