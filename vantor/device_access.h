// The operations on the engineering tool's project and on the live device connection
// that the exchange server calls while it serves the program. Each works on the run's
// device; without one it does nothing (loaders leave their working copy as it was).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "vantor/live_write.h"

class DeviceAccess {
 public:
  // Loaders of blocks 1 to 5.
  virtual void ReadExtDataBlob(std::span<std::uint8_t> blob) = 0;
  virtual std::uint32_t ReadListA(std::span<std::uint8_t> records) = 0;  // the item count
  virtual void ReadListB(std::span<std::uint8_t> records) = 0;
  virtual int ReadAssociationTable(std::span<std::uint8_t> table) = 0;  // 0 done, 1 stopped
  virtual void ReadFlagTable(std::span<std::uint8_t> flags) = 0;

  // Write-back of the stored blocks. List B gets the records as loaded too, so that
  // records the program left alone are not written.
  virtual void WriteUsedTable(std::span<const std::uint8_t> used) = 0;
  virtual void WriteListB(std::span<const std::uint8_t> records,
                          std::span<const std::uint8_t> loaded) = 0;
  virtual void WriteFlagTable(std::span<const std::uint8_t> flags) = 0;
  virtual int WriteAssociationTable(std::span<const std::uint8_t> table) = 0;
  virtual void WriteExtDataBlob(std::span<const std::uint8_t> blob) = 0;

  // Single items.
  virtual void ShowObject(std::uint8_t item) = 0;
  virtual void HideObject(std::uint8_t item) = 0;
  // p: the message bytes from 6 (item, then the value).
  virtual void GetListAValue(std::uint8_t size, std::span<std::uint8_t> p) = 0;
  virtual void SetListAValue(std::span<const std::uint8_t> p) = 0;
  virtual void GetListAText(std::uint32_t item, std::span<char> text) = 0;
  virtual void GetListBText(std::uint32_t item, std::span<char> text) = 0;
  virtual void SetListAText(std::uint32_t item, std::string_view text) = 0;
  virtual void SetListBText(std::uint32_t item, std::string_view text) = 0;
  virtual std::uint8_t GetObjectFlags(std::uint32_t item) = 0;
  virtual void SetObjectFlags(std::uint32_t item, std::uint8_t octet) = 0;
  virtual void SetObjectLength(std::uint32_t item, std::uint8_t value) = 0;

  // Live device connection.
  virtual int OpenLiveConnection() = 0;  // 0 open, 1 failed
  virtual void CloseLiveConnection() = 0;
  // False when there is no connection to call: the command then gets no echo. Without
  // the device nothing is written, and the command is answered as usual.
  virtual bool WriteLive(const LiveWrite& write) = 0;
  // 0 read, 1 failed; `address` is left unchanged when there is no device.
  virtual int ReadPhysicalAddress(std::uint16_t& address) = 0;

 protected:
  ~DeviceAccess() = default;
};
