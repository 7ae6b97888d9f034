// The stand-in engineering tool's COM objects over one run's project. Every method a
// plug-in may call answers from the project and logs what it changes; every other
// position answers E_NOTIMPL.
#pragma once

#include "host/run_context.h"
#include "platform/com/com_ptr.h"
#include "platform/ets3/device.h"
#include "platform/ets3/live_connection.h"
#include "platform/ets3/plugin_trace.h"

ComPtr<IDevice> MakeDevice(RunContext& run);
ComPtr<IListA> MakeListA(RunContext& run);
ComPtr<IListB> MakeListB(RunContext& run);
ComPtr<IProject> MakeProject(RunContext& run);
ComPtr<IGroupAddress> MakeGroupAddress(RunContext& run, std::uint16_t address);
// The associations of list-B item number (1-based).
ComPtr<IAssociations> MakeAssociations(RunContext& run, std::size_t item);
ComPtr<ILiveDeviceConnection> MakeLiveConnection(RunContext& run);
// The class object of the trace class, to be registered with CoRegisterClassObject.
ComPtr<IClassFactory> MakeTraceClassFactory(RunContext& run);

// The function that the tool's window hands out for "ETS3:GETAPPPROC". It serves the
// run set with SetGetAppProcRun (one run at a time).
HRESULT GetAppProc(IDevice* device, LONG reserved1, LONG reserved2, LONG reserved3, REFIID iid,
                   void** connection);
void SetGetAppProcRun(RunContext* run);
