// Reference counting, identity and aggregation of ComClass objects, the module lock
// they hold, and class objects registered with the process.
#include "platform/com/com_class.h"

#include <gtest/gtest.h>

#include "platform/com/class_objects.h"
#include "platform/com/ole_interfaces.h"

namespace {
// This class id is used only within this test file.
constexpr CLSID kWidgetClass = GuidLiteral("{0B1A7C9E-3D52-4E8F-9A61-2C4D5E6F7081}");

// Two interfaces on one object, so the tests can check that both report the same IUnknown.
class Widget final : public ComClass<Widget, ISupportErrorInfo, ISpecifyPropertyPages> {
 public:
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID*) override { return E_NOTIMPL; }
};

// An outer object that aggregates a Widget and hands out its interfaces as its own.
class Outer final : public ComClass<Outer, IContextMenu> {
 public:
  // The outer object's controlling unknown is passed in, and IUnknown is asked for, as aggregation
  // requires (see AggregationMustAskForIUnknown). `inner` then holds the Widget's own unknown.
  HRESULT Aggregate(ServerModule& module) {
    return Widget::CreateInstance(module, ControllingUnknown(), IUnknown::kIid, inner.putVoid());
  }
  HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU, UINT, UINT, UINT, UINT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCommandString(std::uintptr_t, UINT, UINT*, LPSTR, UINT) override {
    return E_NOTIMPL;
  }
  // Releasing the Outer releases this, which frees the aggregated Widget.
  ComPtr<IUnknown> inner;
};

// One live object holds exactly one module lock, however many interface references it has. A
// failed As leaves the pointer null. CanUnloadNow reports S_OK only after every reference is gone.
TEST(ComClass, AnswersItsInterfacesWithOneIdentity) {
  ServerModule module;
  ComPtr<ISupportErrorInfo> errorInfo;
  ASSERT_EQ(Widget::CreateInstance(module, nullptr, ISupportErrorInfo::kIid, errorInfo.putVoid()),
            S_OK);
  EXPECT_EQ(module.LockCount(), 1);
  ComPtr<ISpecifyPropertyPages> pages;
  ASSERT_EQ(errorInfo.As(&pages), S_OK);
  ComPtr<IUnknown> first, second;
  ASSERT_EQ(errorInfo.As(&first), S_OK);
  ASSERT_EQ(pages.As(&second), S_OK);
  EXPECT_EQ(first.get(), second.get());
  ComPtr<IContextMenu> missing;
  EXPECT_EQ(errorInfo.As(&missing), E_NOINTERFACE);
  EXPECT_FALSE(missing);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  errorInfo.reset();
  pages.reset();
  first.reset();
  second.reset();
  EXPECT_EQ(module.LockCount(), 0);
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

// Only the Widget was created through `module`, so the count stays 1 until the Outer goes and
// takes the Widget with it.
TEST(ComClass, AggregatedObjectDelegatesToItsOuterObject) {
  ServerModule module;
  ComPtr<Outer> outer = Outer::Make();
  ASSERT_EQ(outer->Aggregate(module), S_OK);

  ComPtr<ISupportErrorInfo> errorInfo;
  // Interfaces reached through the inner object delegate QueryInterface and identity to the Outer,
  // so IContextMenu is found and the IUnknowns compare equal.
  ASSERT_EQ(outer->inner->QueryInterface(ISupportErrorInfo::kIid, errorInfo.putVoid()), S_OK);
  // QueryInterface through the inner object's interface reaches the outer object's.
  ComPtr<IContextMenu> menu;
  EXPECT_EQ(errorInfo.As(&menu), S_OK);
  menu.reset();
  ComPtr<IUnknown> identity, outerIdentity;
  ASSERT_EQ(errorInfo.As(&identity), S_OK);
  ASSERT_EQ(outer.As(&outerIdentity), S_OK);
  EXPECT_EQ(identity.get(), outerIdentity.get());
  errorInfo.reset();
  identity.reset();
  outerIdentity.reset();
  EXPECT_EQ(module.LockCount(), 1);
  outer.reset();  // releasing the outer object frees the inner one
  EXPECT_EQ(module.LockCount(), 0);
}

TEST(ComClass, AggregationMustAskForIUnknown) {
  ServerModule module;
  ComPtr<Outer> outer = Outer::Make();
  // The out pointer starts non-null so that the test shows it is cleared on failure.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(Widget::CreateInstance(module, outer.get(), ISupportErrorInfo::kIid, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(module.LockCount(), 0);
}

// A class outside the table gets CLASS_E_CLASSNOTAVAILABLE. The factory itself adds no object lock
// (count 0), but LockServer(TRUE) alone keeps the module from unloading. An instance made through
// the factory adds one lock.
TEST(ServerModule, ClassTableGivesFactoriesForItsClassesOnly) {
  ServerModule module;
  module.AddClass({kWidgetClass, &Widget::CreateInstance, {}});
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(module.GetClassObject(IUnknown::kIid, IClassFactory::kIid, factory.putVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(module.GetClassObject(kWidgetClass, IClassFactory::kIid, factory.putVoid()), S_OK);
  EXPECT_EQ(module.LockCount(), 0);
  factory->LockServer(TRUE);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  ComPtr<ISupportErrorInfo> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, ISupportErrorInfo::kIid, object.putVoid()), S_OK);
  EXPECT_EQ(object->InterfaceSupportsErrorInfo(IContextMenu::kIid), S_FALSE);
  EXPECT_EQ(module.LockCount(), 1);
}

// After CoRegisterClassObject, CoCreateInstance finds the Widget through the registered factory.
// The cookie can be revoked only once, and a second revoke gives E_INVALIDARG.
TEST(ClassObjects, RegisteredClassObjectsComeBeforeTheRegistry) {
  ServerModule module;
  module.AddClass({kWidgetClass, &Widget::CreateInstance, {}});
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(module.GetClassObject(kWidgetClass, IClassFactory::kIid, factory.putVoid()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kWidgetClass, factory.get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ComPtr<ISpecifyPropertyPages> pages;
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, ISpecifyPropertyPages::kIid,
                             pages.putVoid()),
            S_OK);
  EXPECT_TRUE(pages);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
}
}  // namespace
