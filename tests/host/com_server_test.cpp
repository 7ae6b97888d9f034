// A server library built with vespra_add_com_server: exactly four exports, creation
// through the registry, aggregation, and unloading once it is unused.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/com/class_objects.h"
#include "platform/com/com_class.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_interfaces.h"
#include "platform/ets3/device_ui_plugin.h"
#include "tests/host/host_fixture.h"

namespace {
// An object that aggregates another and lends it its identity.
class Outer final : public ComClass<Outer, ISupportErrorInfo> {
 public:
  // The aggregation test only queries ISupportErrorInfo through the plug-in and never calls this
  // method, so its result is never checked.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
  IUnknown* Identity() const { return ControllingUnknown(); }
  // Receives the aggregated object's own IUnknown from CoCreateInstance and lives as long as this
  // Outer, so releasing the Outer is what frees the plug-in.
  ComPtr<IUnknown> inner;
};

// The names a shared library exports: the defined global and weak symbols of its
// dynamic symbol table.
std::set<std::string> ExportedSymbols(const std::string& path) {
  // A file that cannot be opened gives an empty image, so the header read fails and the set comes
  // back empty.
  std::ifstream file(path, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(file), {}};
  const auto read = [&image](std::size_t at, auto* out) {
    // The check uses two comparisons so that at plus the field size cannot wrap. For example, with
    // a 10-byte image, at 8 and a 4-byte field, 4 <= 2 fails and nothing is copied.
    const bool inside = at <= image.size() && sizeof *out <= image.size() - at;
    if (inside) std::memcpy(out, image.data() + at, sizeof *out);
    return inside;
  };
  std::set<std::string> names;
  Elf64_Ehdr header{};
  // Anything without the ELF magic, including a file shorter than a header, yields no names; past
  // that point the layout is read as 64-bit.
  if (!read(0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return names;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols{}, strings{};
    if (!read(header.e_shoff + i * sizeof symbols, &symbols) || symbols.sh_type != SHT_DYNSYM ||
        !read(header.e_shoff + symbols.sh_link * sizeof strings, &strings)) {
      continue;
    }
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      if (!read(symbols.sh_offset + at, &symbol)) break;
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const std::size_t name = strings.sh_offset + symbol.st_name;
      // Undefined symbols are imports and local ones are not exported, so only defined global and
      // weak symbols count.
      if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
          name >= image.size()) {
        continue;
      }
      // c_str guarantees a NUL after the image's last byte, so a name that runs to the end of the
      // file stops there.
      names.insert(std::string(image.c_str() + name));
    }
  }
  return names;
}

// Whether the process has the library mapped, without loading it.
bool LibraryLoaded(const std::string& path) {
  // RTLD_NOLOAD returns a handle only for a library already mapped and adds a reference, so the
  // handle is closed at once.
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

class ComServer : public HostFixture {
 protected:
  // registry_ is assigned by the base SetUp, so the variable can only be set after it; TearDown
  // unsets it before the base removes the folder.
  void SetUp() override {
    HostFixture::SetUp();
    ::setenv("VANTOR_REGISTRY", registry_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("VANTOR_REGISTRY");
    HostFixture::TearDown();
  }
};

TEST_F(ComServer, ExportsTheFourEntriesAndNothingElse) {
  std::string error;
  auto module = LoadedModule::Open(TEST_PLUGIN_PATH, &error);
  ASSERT_TRUE(module) << error;
  for (const char* name :
       {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}) {
    EXPECT_NE(module->Symbol(name), nullptr) << name;
  }
  EXPECT_EQ(module->Symbol("_Z16ThisServerModulev"), nullptr);
  const std::set<std::string> kExports{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                       "DllUnregisterServer"};
  // The table scan catches what a lookup of known names cannot: any extra defined global or weak
  // symbol makes the sets differ.
  EXPECT_EQ(ExportedSymbols(TEST_PLUGIN_PATH), kExports);
}

TEST_F(ComServer, CreatesThroughTheRegistryAndUnloadsWhenUnused) {
  std::string error;
  ASSERT_EQ(CallServerRegistration(TEST_PLUGIN_PATH, true, &error), S_OK) << error;
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID("Vespra.TestPlugin.1", &clsid), S_OK);
  EXPECT_EQ(CLSIDFromProgID("Vespra.Missing", &clsid), CO_E_CLASSSTRING);

  ComPtr<IDeviceUiPlugin> plugin;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDeviceUiPlugin::kIid,
                             plugin.putVoid()),
            S_OK);
  // Aggregated creation must ask for IUnknown.
  ComPtr<IDeviceUiPlugin> refused;
  EXPECT_EQ(CoCreateInstance(clsid, plugin.get(), CLSCTX_INPROC_SERVER, IDeviceUiPlugin::kIid,
                             refused.putVoid()),
            CLASS_E_NOAGGREGATION);

  auto module = LoadedModule::Open(TEST_PLUGIN_PATH, &error);  // a second handle to look in
  ASSERT_TRUE(module);
  // DllCanUnloadNow is called directly through the second handle. It returns S_FALSE while the
  // plug-in lives and S_OK once its last reference is released.
  auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(module->Symbol("DllCanUnloadNow"));
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  plugin.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
  CoFreeUnusedLibraries();
}

TEST_F(ComServer, AggregatedPluginTakesItsOuterIdentityAndItsLibraryUnloadsOnceFreed) {
  std::string error;
  ASSERT_EQ(CallServerRegistration(TEST_PLUGIN_PATH, true, &error), S_OK) << error;
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID("Vespra.TestPlugin", &clsid), S_OK);
  const std::string library = std::filesystem::canonical(TEST_PLUGIN_PATH).string();

  ComPtr<Outer> outer = Outer::Make();
  // The Outer's controlling unknown goes in, and the plug-in's own IUnknown comes out into inner.
  ASSERT_EQ(CoCreateInstance(clsid, outer->Identity(), CLSCTX_INPROC_SERVER, IUnknown::kIid,
                             outer->inner.putVoid()),
            S_OK);
  ComPtr<IDeviceUiPlugin> plugin;
  // Interfaces got from the inner object delegate IUnknown calls to the outer, so asking the
  // plug-in for IUnknown yields the Outer's identity.
  ASSERT_EQ(outer->inner->QueryInterface(IDeviceUiPlugin::kIid, plugin.putVoid()), S_OK);
  ComPtr<IUnknown> identity;
  ASSERT_EQ(plugin.As(&identity), S_OK);
  EXPECT_EQ(identity.get(), outer->Identity());
  ComPtr<ISupportErrorInfo> outerInterface;
  EXPECT_EQ(plugin.As(&outerInterface), S_OK);  // reached through the inner object
  identity.reset();
  outerInterface.reset();

  CoFreeUnusedLibraries();  // a live object keeps its library
  EXPECT_TRUE(LibraryLoaded(library));
  EXPECT_EQ(plugin->SetObjects(1, nullptr), E_POINTER);
  plugin.reset();
  outer.reset();  // the outer object frees the aggregated one
  CoFreeUnusedLibraries();
  // With the Outer gone, its inner reference is released, and CoFreeUnusedLibraries can unmap the
  // library.
  EXPECT_FALSE(LibraryLoaded(library));
}

TEST_F(ComServer, UnregisteredClassIsNotFound) {
  // A well-formed CLSID that nothing registered gives REGDB_E_CLASSNOTREG, unlike the
  // CO_E_CLASSSTRING an unknown ProgID gets.
  constexpr CLSID kUnknown = GuidLiteral("{11111111-2222-3333-4444-555555555555}");
  ComPtr<IUnknown> object;
  EXPECT_EQ(
      CoCreateInstance(kUnknown, nullptr, CLSCTX_INPROC_SERVER, IUnknown::kIid, object.putVoid()),
      REGDB_E_CLASSNOTREG);
}
}  // namespace
