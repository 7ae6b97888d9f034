// Self-registration of libvantor.so through its exports, creation of the plug-in by
// its ProgID through the registry, and unregistration.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/com/class_objects.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_loader.h"
#include "platform/com/registry.h"
#include "platform/ets3/device_ui_plugin.h"

namespace {

namespace fs = std::filesystem;

// The same class id as kClsid, written as its key path under CLSID; registration is expected to
// create this key and unregistration to remove it.
constexpr const char* kClsidKey = "CLSID\\{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}";
constexpr const char* kClsid = "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}";
constexpr const char* kTypeLibKey = "TypeLib\\{92BDE3DE-08D2-413C-A541-055169486BD5}";

// Gives each test its own temporary folder and points VANTOR_REGISTRY at a registry file inside it
// before any registration call; the destructor unsets the variable and deletes the folder, so no
// test sees entries left by another.
class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/vantor-registry-XXXXXX";
    folder_ = mkdtemp(pattern);
    setenv("VANTOR_REGISTRY", (folder_ / "registry.reg").c_str(), 1);
  }
  ~RegistrationTest() override {
    unsetenv("VANTOR_REGISTRY");
    fs::remove_all(folder_);
  }
  // Loads the file at RegistryFilePath into a fresh root. A failed read is recorded as a non-fatal
  // failure with its error text, and the root is still returned, possibly empty.
  RegistryKey registry() {
    RegistryKey root;
    std::string error;
    EXPECT_EQ(ReadRegistryFile(RegistryFilePath(), &root, &error), S_OK) << error;
    return root;
  }

  fs::path folder_;
};

TEST_F(RegistrationTest, RegisterWritesTheScriptsEntriesAndUnregisterRemovesThem) {
  std::string error;
  ASSERT_EQ(CallServerRegistration(VANTOR_LIBRARY, true, &error), S_OK) << error;
  const RegistryKey root = registry();
  struct Entry {
    std::string key, name, value;
  };
  // Each row is a key path, a value name (empty for the key's default value) and the expected
  // data; the InprocServer32 default must be the library's canonical path.
  const Entry entries[] = {
      {"Vantor.MyDeviceUi.1", "", "MyDeviceUi Class"},
      {"Vantor.MyDeviceUi.1\\CLSID", "", kClsid},
      {"Vantor.MyDeviceUi", "", "MyDeviceUi Class"},
      {"Vantor.MyDeviceUi\\CLSID", "", kClsid},
      {"Vantor.MyDeviceUi\\CurVer", "", "Vantor.MyDeviceUi.1"},
      {kClsidKey, "", "MyDeviceUi Class"},
      {std::string(kClsidKey) + "\\ProgID", "", "Vantor.MyDeviceUi.1"},
      {std::string(kClsidKey) + "\\VersionIndependentProgID", "", "Vantor.MyDeviceUi"},
      {std::string(kClsidKey) + "\\InprocServer32", "", fs::canonical(VANTOR_LIBRARY).string()},
      {std::string(kClsidKey) + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {std::string(kClsidKey) + "\\TypeLib", "", "{92BDE3DE-08D2-413C-A541-055169486BD5}"},
      {std::string(kTypeLibKey) + "\\1.0", "", "vantor 1.0 Type Library"},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(root.Value(e.key, e.name), e.value) << e.key << " " << e.name;
  }

  // The tool finds the plug-in by its ProgID and creates it.
  CLSID clsid{};
  // Looks up the version-independent name, whose CLSID subkey the loop above has already checked.
  ASSERT_EQ(CLSIDFromProgID("Vantor.MyDeviceUi", &clsid), S_OK);
  ComPtr<IDeviceUiPlugin> plugin;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDeviceUiPlugin::kIid,
                             plugin.putVoid()),
            S_OK);
  // A null object array is rejected with E_POINTER, which shows the created object answers calls
  // through the interface.
  EXPECT_EQ(plugin->SetObjects(0, nullptr), E_POINTER);
  // The plug-in is released before unused libraries are freed, so no object of the library is
  // still held at that point.
  plugin.reset();
  CoFreeUnusedLibraries();

  ASSERT_EQ(CallServerRegistration(VANTOR_LIBRARY, false, &error), S_OK) << error;
  const RegistryKey after = registry();
  // Find returning null means each whole key is gone, not just emptied.
  for (const char* gone : {"Vantor.MyDeviceUi.1", "Vantor.MyDeviceUi", kClsidKey, kTypeLibKey}) {
    EXPECT_EQ(after.Find(gone), nullptr) << gone;
  }
  EXPECT_NE(after.Find("CLSID"), nullptr);  // never removed
}

}  // namespace
