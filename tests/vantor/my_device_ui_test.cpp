// The plug-in object: SetObjects and what Show refuses, the context menu, the property
// pages, error information and the trace.
#include "vantor/my_device_ui.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/com/task_memory.h"
#include "platform/win32/menu.h"
#include "platform/win32/message_box.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/vantor/fake_ets3.h"
#include "tests/vantor/fake_trace.h"

namespace {

class MyDeviceUiTest : public ::testing::Test {
 protected:
  MyDeviceUiTest() {
    // Every message box is recorded as "caption: text" and answered IDOK, so no box waits for a
    // user. The destructor restores the previous sink.
    previousSink_ = SetMessageBoxSink([this](const MessageBoxRecord& r) {
      boxes_.push_back(r.caption + ": " + r.text);
      return IDOK;
    });
  }
  ~MyDeviceUiTest() override { SetMessageBoxSink(previousSink_); }

  HRESULT setObjects(std::vector<IUnknown*> objects) {
    // With no objects, SetObjects still gets a non-null array and a count of 0. A null array gives
    // E_POINTER instead.
    IUnknown* none = nullptr;  // an empty array is still an array
    return ui_->SetObjects(static_cast<ULONG>(objects.size()),
                           objects.empty() ? &none : objects.data());
  }

  // A tool whose device offers no extension data.
  static std::unique_ptr<FakeTool> ToolWithoutExtData() {
    auto tool = std::make_unique<FakeTool>();
    // With noExtData set, MakeFakeDevice's object lacks IDeviceExtData.
    tool->failures.noExtData = true;
    return tool;
  }
  // The keys the tool's device was asked to declare.
  static std::vector<std::string> DeclaredKeys(const FakeTool& tool) {
    std::vector<std::string> keys;
    for (const std::string& line : tool.Log("project")) {
      constexpr std::string_view kDeclare = "DeclareExtData \"";
      if (line.starts_with(kDeclare))
        keys.push_back(line.substr(kDeclare.size(), line.size() - kDeclare.size() - 1));
    }
    return keys;
  }

  // Declared first, so the fake trace class is registered before ui_ is made and the plug-in's
  // trace comes from it.
  ScopedFakeTraceClass trace_;
  FakeTool tool_;
  std::unique_ptr<FakeTool> toolWithoutExtData_ = ToolWithoutExtData();
  ComPtr<IUnknown> device_ = MakeFakeDevice(tool_);
  ComPtr<MyDeviceUi> ui_ = MyDeviceUi::Make();
  std::vector<std::string> boxes_;
  MessageBoxSink previousSink_;
};

TEST_F(MyDeviceUiTest, TraceNamesThePlugInAsItsSource) {
  EXPECT_EQ(trace_.record().sourceName, "Vantor.MyDeviceUi.1");
}

TEST_F(MyDeviceUiTest, ShowRefusesARunWithoutAUsableDevice) {
  struct Case {
    const char* name;
    std::vector<ComPtr<IUnknown>> objects;
    HRESULT setResult;
    const char* trace;  // the first line, or nullptr
  };
  const Case cases[] = {
      {"NoObjects", {}, E_FAIL, nullptr},
      {"TwoObjects", {device_, device_}, E_FAIL, nullptr},
      {"NotADevice",
       {MakeNotADevice(tool_)},
       S_OK,
       "2: Failed to get IDevice interface [80004002]"},
      {"NoExtensionData",
       {MakeFakeDevice(*toolWithoutExtData_)},
       S_OK,
       "2: Failed to get IDeviceExtData interface [80004002]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace_.record().lines.clear();
    // Each case first sets a good device, so a passing case shows that the bad set replaced it.
    ASSERT_EQ(setObjects({device_.get()}), S_OK);  // a good device first: it must not survive
    std::vector<IUnknown*> raw;
    for (const auto& o : c.objects) raw.push_back(o.get());
    EXPECT_EQ(setObjects(raw), c.setResult);
    // Show fails even where SetObjects said S_OK, because the object is not a usable device.
    EXPECT_EQ(ui_->Show(nullptr), E_FAIL);
    if (c.trace) {
      ASSERT_FALSE(trace_.record().lines.empty());
      EXPECT_EQ(trace_.record().lines[0], c.trace);
    }
  }
  // Refused runs leave no project log line in either tool.
  EXPECT_TRUE(tool_.Log("project").empty());
  EXPECT_TRUE(toolWithoutExtData_->Log("project").empty());
}

TEST_F(MyDeviceUiTest, MissingObjectChangesNothing) {
  ScopedPipeFolder pipeFolder;
  // Without COMMONPROGRAMFILES the run cannot find the program, as the expected trace line shows.
  unsetenv("COMMONPROGRAMFILES");
  ASSERT_EQ(setObjects({device_.get()}), S_OK);
  // A null array, with or without a count, and a null member are refused with E_POINTER. Each
  // leaves the held device in place, which the Show below depends on.
  EXPECT_EQ(ui_->SetObjects(1, nullptr), E_POINTER);
  EXPECT_EQ(ui_->SetObjects(0, nullptr), E_POINTER);
  IUnknown* objects[] = {device_.get(), nullptr};
  EXPECT_EQ(ui_->SetObjects(2, objects), E_POINTER);

  // The device is still held: the run starts and stops only for want of the program.
  trace_.record().lines.clear();
  HWND tool = MakeToolWindow(tool_);
  EXPECT_EQ(ui_->Show(tool), E_FAIL);
  DestroyWindow(tool);
  EXPECT_EQ(trace_.record().lines,
            std::vector<std::string>{"2: COMMONPROGRAMFILES is not an absolute folder"});
}

TEST_F(MyDeviceUiTest, ExtDataKeyStaysUntilADeviceGivesAnother) {
  ScopedPipeFolder pipeFolder;
  unsetenv("COMMONPROGRAMFILES");  // each run loads the blocks, then cannot start the program
  FakeTool keyless;
  keyless.failures.extDataKey = true;
  // With the key switch on, the keyless device gives no key of its own, so the run falls back to
  // the key kept from an earlier device.
  keyless.failures.extDataRead = true;  // its failed read declares the name the run used
  const ComPtr<IUnknown> keylessDevice = MakeFakeDevice(keyless);
  FakeTool first;
  first.device().extDataKey = "FIRST-KEY";
  const ComPtr<IUnknown> firstDevice = MakeFakeDevice(first);
  const ComPtr<IUnknown> notADevice = MakeNotADevice(first);

  struct Case {
    const char* name;
    std::vector<IUnknown*> objects;  // given to a second object after the first device
    HRESULT result;
    const char* usedKey;
  };
  const Case cases[] = {
      {"NoObjectsKeepIt", {}, E_FAIL, "FIRST-KEY"},
      {"TwoObjectsKeepIt", {device_.get(), device_.get()}, E_FAIL, "FIRST-KEY"},
      {"NotADeviceKeepsIt", {notADevice.get()}, S_OK, "FIRST-KEY"},
      {"DeviceWithoutAKeyKeepsIt", {keylessDevice.get()}, S_OK, "FIRST-KEY"},
      {"DeviceWithAKeyReplacesIt", {device_.get()}, S_OK, "VANTOR-KEY"},
  };
  HWND tool = MakeToolWindow(keyless);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IUnknown* firstObjects[] = {firstDevice.get()};
    // A separate object takes firstDevice, setting FIRST-KEY. Then ui_ gets the case's objects.
    // The key is read by yet another object below, so it persists across plug-in objects.
    ASSERT_EQ(MyDeviceUi::Make()->SetObjects(1, firstObjects), S_OK);
    EXPECT_EQ(setObjects(c.objects), c.result);

    keyless.ClearLog();
    auto run = MyDeviceUi::Make();
    IUnknown* objects[] = {keylessDevice.get()};
    ASSERT_EQ(run->SetObjects(1, objects), S_OK);
    // Show fails because the program can't start. By then the failed read has declared the key the
    // run used.
    EXPECT_EQ(run->Show(tool), E_FAIL);
    // Exactly one key is declared per run, and it is the one expected.
    EXPECT_EQ(DeclaredKeys(keyless), std::vector<std::string>{c.usedKey});
  }
  DestroyWindow(tool);
}

TEST_F(MyDeviceUiTest, ContextMenuAddsTwoItemsAndAnswersItsVerbs) {
  HMENU menu = CreatePopupMenu();
  // QueryContextMenu returns E_NOTIMPL yet still adds both items, with ids counting up from
  // idCmdFirst (100).
  EXPECT_EQ(ui_->QueryContextMenu(menu, 0, 100, 200, 0), E_NOTIMPL);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemText(menu, 0), "Plugin - Do this");
  EXPECT_EQ(GetMenuItemID(menu, 0), 100u);
  EXPECT_EQ(GetMenuItemText(menu, 1), "Plugin - Do that");
  EXPECT_EQ(GetMenuItemID(menu, 1), 101u);
  DestroyMenu(menu);

  struct Case {
    LPCSTR verb;
    HRESULT result;
    const char* box;
  };
  // Verbs 0 and 1 are command offsets cast into lpVerb. Offset 2 and the string verb "open" are
  // not handled and show no box.
  const Case cases[] = {{reinterpret_cast<LPCSTR>(0), S_OK, "Plugin: I did it!"},
                        {reinterpret_cast<LPCSTR>(1), E_FAIL, "Plugin: I give up!"},
                        {reinterpret_cast<LPCSTR>(2), E_NOTIMPL, nullptr},
                        {"open", E_NOTIMPL, nullptr}};
  for (const Case& c : cases) {
    boxes_.clear();
    CMINVOKECOMMANDINFO info{};
    info.lpVerb = c.verb;
    EXPECT_EQ(ui_->InvokeCommand(&info), c.result);
    EXPECT_EQ(boxes_, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
  EXPECT_EQ(ui_->GetCommandString(0, 0, nullptr, nullptr, 0), E_NOTIMPL);
}

TEST_F(MyDeviceUiTest, PropertyPagesAndErrorInfo) {
  CAUUID pages{};
  ASSERT_EQ(ui_->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_TRUE(pages.pElems[0] == CLSID_MyDevicePage);
  // GetPages' array is task memory, so it is freed with CoTaskMemFree.
  CoTaskMemFree(pages.pElems);
  // Both interfaces answer S_FALSE, so neither supports error info.
  EXPECT_EQ(ui_->InterfaceSupportsErrorInfo(IContextMenu::kIid), S_FALSE);
  EXPECT_EQ(ui_->InterfaceSupportsErrorInfo(IDeviceUiPlugin::kIid), S_FALSE);
}

}  // namespace
