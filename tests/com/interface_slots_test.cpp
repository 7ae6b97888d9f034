// Every named method of the interfaces shared with the engineering tool and the
// shell sits at the position its callers use.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/com/ole_interfaces.h"
#include "platform/ets3/device.h"
#include "platform/ets3/device_ui_plugin.h"
#include "platform/ets3/live_connection.h"
#include "platform/ets3/plugin_trace.h"
#include "tests/com/vtable_slot.h"

namespace {
// `method` names the case in failure messages, `slot` is the measured position and `expected` is
// the position callers use.
struct SlotCase {
  const char* method;
  int slot;
  int expected;
};

// The interface and method names are stringized for the message, and the position is measured from
// the member pointer by VtableSlot.
#define SLOT(Interface, Method, expected) \
  { #Interface "::" #Method, VtableSlot(&Interface::Method), expected }

// Only methods named here are checked, so positions between listed entries (for example IDevice 27
// to 35) go untested. Positions 0 to 2 are IUnknown's in every interface.
const SlotCase kSlots[] = {
    SLOT(IUnknown, QueryInterface, 0),
    SLOT(IUnknown, AddRef, 1),
    SLOT(IUnknown, Release, 2),
    SLOT(IClassFactory, CreateInstance, 3),
    SLOT(IClassFactory, LockServer, 4),
    SLOT(IContextMenu, QueryContextMenu, 3),
    SLOT(IContextMenu, InvokeCommand, 4),
    SLOT(IContextMenu, GetCommandString, 5),
    SLOT(ISpecifyPropertyPages, GetPages, 3),
    SLOT(ISupportErrorInfo, InterfaceSupportsErrorInfo, 3),
    SLOT(IDeviceUiPlugin, QueryInterface, 0),
    SLOT(IDeviceUiPlugin, SetObjects, 3),
    SLOT(IDeviceUiPlugin, Show, 4),
    SLOT(IDevice, DeclareExtData, 27),
    SLOT(IDevice, get_Project, 35),
    SLOT(IDevice, get_ExtDataKey, 36),
    SLOT(IDevice, get_IndividualAddress, 44),
    SLOT(IDevice, get_ListB, 50),
    SLOT(IDevice, get_ListA, 51),
    SLOT(IDeviceExtData, Read, 3),
    SLOT(IDeviceExtData, Write, 4),
    SLOT(IProject, get_GroupAddresses, 55),
    SLOT(IListA, get_Count, 21),
    SLOT(IListA, get_Item, 26),
    SLOT(IListB, get_Count, 21),
    SLOT(IListB, get_Item, 26),
    SLOT(IListAItem, get_Name, 22),
    SLOT(IListAItem, put_Name, 23),
    SLOT(IListAItem, get_Value, 37),
    SLOT(IListAItem, put_Value, 38),
    SLOT(IListBItem, get_Name, 22),
    SLOT(IListBItem, put_Name, 23),
    SLOT(IListBItem, get_Priority, 38),
    SLOT(IListBItem, get_WriteFlag, 40),
    SLOT(IListBItem, put_WriteFlag, 41),
    SLOT(IListBItem, get_ReadFlag, 42),
    SLOT(IListBItem, put_ReadFlag, 43),
    SLOT(IListBItem, get_TransmitFlag, 44),
    SLOT(IListBItem, put_TransmitFlag, 45),
    SLOT(IListBItem, get_UpdateFlag, 46),
    SLOT(IListBItem, put_UpdateFlag, 47),
    SLOT(IListBItem, get_CommunicationFlag, 48),
    SLOT(IListBItem, put_CommunicationFlag, 49),
    SLOT(IListBItem, get_Associations, 51),
    SLOT(IListBItem, get_LengthObject, 52),
    SLOT(IListBItem, get_Number, 58),
    SLOT(IObjectLength, put_Length, 55),
    SLOT(IAssociations, get_Count, 21),
    SLOT(IAssociations, get_Item, 26),
    SLOT(IAssociations, Add, 27),
    SLOT(IAssociation, get_Kind, 36),
    SLOT(IAssociation, get_GroupAddress, 40),
    SLOT(IGroupAddresses, get_Count, 21),
    SLOT(IGroupAddresses, Item, 25),
    SLOT(IGroupAddress, get_Address, 45),
    SLOT(ILiveDeviceConnection, Open, 3),
    SLOT(ILiveDeviceConnection, Close, 4),
    SLOT(ILiveDeviceConnection, WriteMemory, 8),
    SLOT(ILiveDeviceConnection, ConfirmMemory, 10),
    SLOT(IPluginTrace, Write, 3),
    SLOT(IPluginTrace, IsLevelEnabled, 4),
    SLOT(IPluginTraceSource, put_SourceName, 10),
};
#undef SLOT

// A virtual destructor would add positions to every table.
template <class... Interfaces>
constexpr bool kNoVirtualDestructor = (!std::has_virtual_destructor_v<Interfaces> && ...);
// Checked at compile time, so adding a virtual destructor to any listed interface stops the build
// instead of failing at run time.
static_assert(kNoVirtualDestructor<IUnknown, IClassFactory, IContextMenu, ISpecifyPropertyPages,
                                   ISupportErrorInfo, IDeviceUiPlugin, IDevice, IDeviceExtData,
                                   IProject, IListA, IListB, IListAItem, IListBItem, IObjectLength,
                                   IAssociations, IAssociation, IGroupAddresses, IGroupAddress,
                                   ILiveDeviceConnection, IPluginTrace, IPluginTraceSource>);

TEST(InterfaceSlots, NamedMethodsSitAtTheirPositions) {
  // Every case runs even after a failure, and each mismatch is reported with its method name.
  for (const SlotCase& c : kSlots) EXPECT_EQ(c.slot, c.expected) << c.method;
}

// The identities are compared as upper-case braced text from FormatGuid, so a failure shows the
// differing text directly.
TEST(InterfaceIdentities, MatchTheToolsIdentities) {
  const std::pair<const GUID*, const char*> kIds[] = {
      {&IDeviceUiPlugin::kIid, "{9E81CEC9-B33D-4E4D-B035-B1A26112A53C}"},
      {&IDevice::kIid, "{571421A3-3015-11D5-B40D-00104B091E6B}"},
      {&IDeviceExtData::kIid, "{04DDED34-8EB1-4FF0-B04F-DFE81A842B7E}"},
      {&ILiveDeviceConnection::kIid, "{C6C0A3CD-6520-4F5B-AF59-CCE3A5DA61A3}"},
      {&IPluginTrace::kIid, "{C95E37E8-F4E3-11D3-B29A-00104B091E6B}"},
      {&IPluginTraceSource::kIid, "{7525BFB5-F4C1-11D3-B29A-00104B091E6B}"},
      {&CLSID_PluginTrace, "{7525BFB6-F4C1-11D3-B29A-00104B091E6B}"},
      {&IContextMenu::kIid, "{000214E4-0000-0000-C000-000000000046}"},
      {&ISpecifyPropertyPages::kIid, "{B196B28B-BAB4-101A-B69C-00AA00341D07}"},
      {&ISupportErrorInfo::kIid, "{DF0B3D60-548F-101B-8E65-08002B2BD119}"},
  };
  for (const auto& [id, text] : kIds) EXPECT_EQ(FormatGuid(*id), text);
}
}  // namespace
