// Registrar scripts: what registration adds and what unregistration takes away.
#include "platform/com/registrar.h"

#include <gtest/gtest.h>

namespace {
// The script adds a ProgID key with a CLSID subkey, a class key under CLSID marked ForceRemove,
// and a value under a NoRemove key. Inside quotes, '' yields one quote and %% yields one percent
// sign, as the Owner check shows; %MODULE% is filled in from kModule.
constexpr std::string_view kScript = R"(
HKCR
{
    Widget.Thing.1 = s 'Thing Class'
    {
        CLSID = s '{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}'
    }
    NoRemove CLSID
    {
        ForceRemove {6CF7EF90-CC6A-4561-8CEB-2CFD236FE616} = s 'Thing Class'
        {
            ProgID = s 'Widget.Thing.1'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
        }
    }
    NoRemove Shared
    {
        val Owner = s 'it''s %% ours'
    }
}
)";

// Maps the MODULE name in %MODULE% to the path that the InprocServer32 default value must equal
// after registration.
const RegistrarReplacements kModule{{"MODULE", "/opt/lib/libthing.so"}};

// Takes root by value, applies the script in Register mode and returns the tree. A failure is
// reported through EXPECT_EQ with the error text, but the tree is still returned, so later checks
// show what was left.
RegistryKey Register(RegistryKey root = {}) {
  std::string error;
  EXPECT_EQ(ApplyRegistrarScript(kScript, kModule, RegistrarAction::Register, root, &error), S_OK)
      << error;
  return root;
}

TEST(Registrar, RegisterCreatesKeysAndValues) {
  const RegistryKey root = Register();
  const std::string clsid = "CLSID\\{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}";
  EXPECT_EQ(root.Value("Widget.Thing.1"), "Thing Class");
  EXPECT_EQ(root.Value("Widget.Thing.1\\CLSID"), "{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}");
  EXPECT_EQ(root.Value(clsid), "Thing Class");
  EXPECT_EQ(root.Value(clsid + "\\InprocServer32"), "/opt/lib/libthing.so");
  EXPECT_EQ(root.Value(clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(root.Value("Shared", "Owner"), "it's % ours");
}

// The class key is ForceRemove, so the Stale subkey made beforehand is gone after registration.
// The ProgID key is only merged, so its Extra subkey survives.
TEST(Registrar, ForceRemoveReplacesTheWholeKeyOnRegistration) {
  RegistryKey root;
  root.Create("CLSID\\{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}\\Stale");
  root.Create("Widget.Thing.1\\Extra");
  root = Register(std::move(root));
  EXPECT_FALSE(root.Find("CLSID\\{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}\\Stale"));
  EXPECT_TRUE(root.Find("Widget.Thing.1\\Extra"));  // not ForceRemove: merged
}

// CLSID and Shared are NoRemove, so unregistration keeps both, along with another class under
// CLSID. It removes only the Owner value the script wrote inside Shared, and it deletes the keys
// that carry no such mark.
TEST(Registrar, UnregisterRemovesWhatTheScriptAddedAndKeepsNoRemoveKeys) {
  RegistryKey root;
  root.Create("CLSID\\{00000000-0000-0000-0000-0000000000AA}").defaultValue = "Other";
  root.Create("Shared").values["Keep"] = "yes";
  root = Register(std::move(root));
  std::string error;
  ASSERT_EQ(ApplyRegistrarScript(kScript, kModule, RegistrarAction::Unregister, root, &error),
            S_OK);
  EXPECT_FALSE(root.Find("Widget.Thing.1"));
  EXPECT_FALSE(root.Find("CLSID\\{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}"));
  EXPECT_EQ(root.Value("CLSID\\{00000000-0000-0000-0000-0000000000AA}"), "Other");
  ASSERT_TRUE(root.Find("Shared"));
  EXPECT_FALSE(root.Value("Shared", "Owner"));
  EXPECT_EQ(root.Value("Shared", "Keep"), "yes");
}

// The ProgID key is plain. Unregistration removes its CLSID subkey but keeps the key itself,
// because AddedLater, which the script never named, is still in it.
TEST(Registrar, UnregisterKeepsAPlainKeyThatOthersStillUse) {
  RegistryKey root = Register();
  root.Create("Widget.Thing.1\\AddedLater");
  std::string error;
  ASSERT_EQ(ApplyRegistrarScript(kScript, kModule, RegistrarAction::Unregister, root, &error),
            S_OK);
  EXPECT_TRUE(root.Find("Widget.Thing.1\\AddedLater"));
  EXPECT_FALSE(root.Find("Widget.Thing.1\\CLSID"));
}

TEST(Registrar, AScriptWithAnErrorChangesNothing) {
  const struct {
    const char* script;
    const char* error;
  } kCases[] = {
      {"HKLM { A }", "only HKCR is supported, found 'HKLM'"},
      {"HKCR { A = s 'x' { B = s 'y' }", "missing }"},
      {"HKCR A", "expected {"},
      {"HKCR { A = d '1' }", "expected = s 'text'"},
      {"HKCR { A = s 'open }", "unterminated quoted text"},
      {"HKCR { A = s '%OTHER%' }", "unknown replacement %OTHER%"},
      {"HKCR { A\\B = s 'x' }", "expected a key name"},
      {"HKCR { val = s 'x' }", "expected a value name after val"},
  };
  // For each malformed script the call must return E_FAIL, start its message with "registrar
  // script: ", and leave the tree holding Existing equal to the copy taken before.
  for (const auto& c : kCases) {
    RegistryKey root;
    root.Create("Existing");
    const RegistryKey before = root;
    std::string error;
    EXPECT_EQ(ApplyRegistrarScript(c.script, kModule, RegistrarAction::Register, root, &error),
              E_FAIL)
        << c.script;
    EXPECT_EQ(error, std::string("registrar script: ") + c.error) << c.script;
    // Compares the whole tree, keys and values, with the copy, so a partial write before the error
    // would fail here.
    EXPECT_EQ(root, before) << c.script;
  }
}
}  // namespace
