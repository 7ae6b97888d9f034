// The run's access to the engineering tool: the project data of the device the plug-in
// serves and its live connection. Every operation starts from the held object anew and
// asks it for the device; without one it does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/ets3/device.h"
#include "platform/ets3/live_connection.h"
#include "platform/win32/window.h"
#include "vantor/device_access.h"
#include "vantor/trace_log.h"

class EtsDeviceAccess final : public DeviceAccess {
 public:
  // `object` is the held object 0; `dialog` the run's window, from which the tool's
  // main window is found for the live connection.
  EtsDeviceAccess(ComPtr<IUnknown> object, ComPtr<IDeviceExtData> extData, std::string extDataKey,
                  TraceLog* trace, HWND dialog);
  EtsDeviceAccess(const EtsDeviceAccess&) = delete;
  EtsDeviceAccess& operator=(const EtsDeviceAccess&) = delete;
  // Closes the live connection when it is open and lets it go: it serves this run only.
  ~EtsDeviceAccess();

  void ReadExtDataBlob(std::span<std::uint8_t> blob) override;
  std::uint32_t ReadListA(std::span<std::uint8_t> records) override;
  void ReadListB(std::span<std::uint8_t> records) override;
  int ReadAssociationTable(std::span<std::uint8_t> table) override;
  void ReadFlagTable(std::span<std::uint8_t> flags) override;

  void WriteUsedTable(std::span<const std::uint8_t> used) override;
  void WriteListB(std::span<const std::uint8_t> records,
                  std::span<const std::uint8_t> loaded) override;
  void WriteFlagTable(std::span<const std::uint8_t> flags) override;
  int WriteAssociationTable(std::span<const std::uint8_t> table) override;
  void WriteExtDataBlob(std::span<const std::uint8_t> blob) override;

  void ShowObject(std::uint8_t item) override;
  void HideObject(std::uint8_t item) override;
  void GetListAValue(std::uint8_t size, std::span<std::uint8_t> p) override;
  void SetListAValue(std::span<const std::uint8_t> p) override;
  void GetListAText(std::uint32_t item, std::span<char> text) override;
  void GetListBText(std::uint32_t item, std::span<char> text) override;
  void SetListAText(std::uint32_t item, std::string_view text) override;
  void SetListBText(std::uint32_t item, std::string_view text) override;
  std::uint8_t GetObjectFlags(std::uint32_t item) override;
  void SetObjectFlags(std::uint32_t item, std::uint8_t octet) override;
  void SetObjectLength(std::uint32_t item, std::uint8_t value) override;

  int OpenLiveConnection() override;
  void CloseLiveConnection() override;
  bool WriteLive(const LiveWrite& write) override;
  int ReadPhysicalAddress(std::uint16_t& address) override;

  int DeclareExtDataKey();
  bool liveConnectionOpen() const { return open_; }

 private:
  ComPtr<IDevice> device() const;
  ComPtr<IListA> listA() const;
  ComPtr<IListB> listB() const;
  ComPtr<IListAItem> listAItem(std::uint32_t item) const;
  ComPtr<IListBItem> listBItem(std::uint32_t item) const;
  void putListAValue(std::uint8_t item, VARIANT value);

  ComPtr<IUnknown> object_;
  ComPtr<IDeviceExtData> extData_;
  ComBstr extDataKey_;
  TraceLog* trace_;
  HWND dialog_;
  std::uint32_t listACount_ = 0;
  ComPtr<ILiveDeviceConnection> connection_;
  bool open_ = false;
};
