// GUID text, BSTR, VARIANT and SAFEARRAY: their layout rules and who frees what.
// Leaks and double frees show under the asan preset.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/com_class.h"
#include "platform/com/task_memory.h"
#include "platform/com/variant.h"

namespace {
// Lower-case hex digits are accepted on parsing, and formatting always writes upper case. Data4[7]
// is the last two hex digits of the text.
TEST(Guid, ParsesAndFormatsTheBracedForm) {
  constexpr GUID parsed = GuidLiteral("{6cf7ef90-CC6A-4561-8CEB-2CFD236FE616}");
  EXPECT_EQ(parsed.Data1, 0x6CF7EF90u);
  EXPECT_EQ(parsed.Data2, 0xCC6A);
  EXPECT_EQ(parsed.Data4[7], 0x16);
  EXPECT_EQ(FormatGuid(parsed), "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}");
}

// In order, these texts are rejected for: being empty, having no braces, being one digit short,
// being one digit over, using a wrong separator, containing a non-hex digit, and lacking the
// closing brace.
TEST(Guid, RejectsMalformedTexts) {
  const char* kBad[] = {
      "",
      "6CF7EF90-CC6A-4561-8CEB-2CFD236FE616",
      "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE61}",
      "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE6166}",
      "{6CF7EF90+CC6A-4561-8CEB-2CFD236FE616}",
      "{6CF7EF9G-CC6A-4561-8CEB-2CFD236FE616}",
      "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616",
  };
  for (const char* text : kBad) EXPECT_FALSE(ParseGuid(text)) << text;
}

// Five UTF-16 units are 10 bytes, and that byte count sits in the four bytes just before the
// returned pointer. The length comes from this prefix, so the embedded NUL does not shorten it to
// 2. A terminator still follows at index 5.
TEST(Bstr, KeepsItsByteLengthInFrontAndANulBehind) {
  BSTR text = SysAllocStringLen(u"ab\0cd", 5);
  ASSERT_NE(text, nullptr);
  std::uint32_t prefix;
  std::memcpy(&prefix, reinterpret_cast<const char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 10u);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(SysStringByteLen(text), 10u);
  EXPECT_EQ(text[5], u'\0');
  SysFreeString(text);
}

// A null BSTR counts as empty, allocating from null gives null, and freeing null does nothing.
TEST(Bstr, NullIsAnEmptyString) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(Utf8FromBstr(nullptr), "");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

// Malformed UTF-8 becomes U+FFFD, which converts back as three bytes. A cut sequence yields one
// replacement, while each byte of the overlong pair yields its own. The four-byte sequence needs a
// surrogate pair in UTF-16.
TEST(Bstr, ConvertsUtf8BothWays) {
  const struct {
    const char* utf8;
    std::u16string utf16;
    const char* back;
  } kCases[] = {
      {"Licht Küche", u"Licht K\u00fcche", "Licht Küche"},
      {"\xF0\x9F\x92\xA1", u"\U0001F4A1", "\xF0\x9F\x92\xA1"},
      {"a\xFFz", u"a\uFFFDz", "a\xEF\xBF\xBDz"},                  // invalid byte
      {"\xE2\x82", u"\uFFFD", "\xEF\xBF\xBD"},                    // cut sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
  };
  for (const auto& c : kCases) {
    ComBstr text(c.utf8);
    EXPECT_EQ(std::u16string(text.get(), text.length()), c.utf16) << c.utf8;
    EXPECT_EQ(text.utf8(), c.back) << c.utf8;
  }
  EXPECT_EQ(Utf8FromUtf16(u"x\xD800y"), "x\xEF\xBF\xBDy");  // unpaired surrogate
}

// Only one-dimensional VT_UI1 arrays are created, and a count with the top bit set is refused.
// With lower bound 0 and 54498 elements, the upper bound is 54498 − 1 = 54497. Asking for
// dimension 2 of this one-dimensional array fails.
TEST(SafeArray, OnlyOneDimensionalByteArraysAreMade) {
  const SAFEARRAYBOUND bound{4, 0};
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_UI1, 2, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_UI1, 0, 0x80000000u), nullptr);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 54498);
  ASSERT_NE(array, nullptr);
  LONG lower = -1, upper = -1;
  EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 54497);
  EXPECT_EQ(SafeArrayGetUBound(array, 2, &upper), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

// Access locks the array. While it is locked, destroying it fails, and VariantClear passes that
// error on and leaves `vt` unchanged, so the variant still owns the array.
TEST(SafeArray, ALockedArrayIsNotDestroyed) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 3);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  static_cast<BYTE*>(data)[2] = 0x42;
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_ARRAY | VT_UI1;
  value.parray = array;
  EXPECT_EQ(VariantClear(&value), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(value.vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  // The lock count is already back to zero, so a second unaccess has nothing to undo.
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
  EXPECT_EQ(VariantClear(&value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
}

// A counted object that tells when it has been freed.
struct Counted final : ComClass<Counted, IClassFactory> {
  // The flag must outlive the object, because the destructor writes through the pointer.
  explicit Counted(bool* freed) : freed(freed) {}
  ~Counted() { *freed = true; }
  // These two methods exist only to satisfy IClassFactory.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return E_NOTIMPL; }
  bool* freed;
};

// The object ends with three references: `object`, the explicit AddRef for `reference`, and the
// one VariantCopy adds for `copy`. `freed` becomes true only if all three are released when the
// ComVariants and ComPtr leave scope. Copying BSTR and array values makes new allocations.
TEST(Variant, ClearFreesWhatTheValueOwnsAndCopyDuplicatesIt) {
  bool freed = false;
  {
    ComPtr<Counted> object = Counted::Make(&freed);
    ComVariant reference;
    reference.get()->vt = VT_UNKNOWN;
    reference.get()->punkVal = object.get();
    object->AddRef();

    ComVariant copy;
    ASSERT_EQ(VariantCopy(copy.get(), reference.get()), S_OK);
    EXPECT_EQ(copy->punkVal, object.get());

    ComVariant text;
    text.get()->vt = VT_BSTR;
    text.get()->bstrVal = SysAllocStringUtf8("blob");
    ComVariant textCopy;
    ASSERT_EQ(VariantCopy(textCopy.get(), text.get()), S_OK);
    EXPECT_NE(textCopy->bstrVal, text->bstrVal);
    EXPECT_EQ(Utf8FromBstr(textCopy->bstrVal), "blob");

    ComVariant bytes;
    bytes.get()->vt = VT_ARRAY | VT_UI1;
    bytes.get()->parray = SafeArrayCreateVector(VT_UI1, 0, 8);
    ComVariant bytesCopy;
    ASSERT_EQ(VariantCopy(bytesCopy.get(), bytes.get()), S_OK);
    EXPECT_NE(bytesCopy->parray, bytes->parray);
    EXPECT_EQ(bytesCopy->parray->rgsabound[0].cElements, 8u);
  }
  EXPECT_TRUE(freed);
}

// Even a zero-byte request gives a non-null block, which must be freed. Freeing null is allowed.
TEST(TaskMemory, AllocatesEvenZeroBytes) {
  void* block = CoTaskMemAlloc(0);
  EXPECT_NE(block, nullptr);
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}
}  // namespace
