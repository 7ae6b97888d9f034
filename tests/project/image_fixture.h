// A small configuration for image builds: objects put in use in the object
// table with their list-B entries and group associations, the window's
// controls as plain values and a log that records Memo1's lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "ostrel/project/image_builder.h"
#include "tests/project/fake_parameter_controls.h"
#include "tests/project/project_fakes.h"

inline constexpr std::uint16_t kTestPhysicalAddress = 0x1105;
inline constexpr std::uint8_t kTestManufacturer = 131;
inline constexpr std::uint8_t kPlain = project::ObjectClass::Plain;

class ImageTest : public ::testing::Test {
 protected:
  std::unique_ptr<project::ProjectData> data = std::make_unique<project::ProjectData>();
  std::unique_ptr<project::DownloadImage> image = std::make_unique<project::DownloadImage>();
  FakeControls controls;
  RecordingLog log;
  std::size_t nextAssociation = 0;

  // Puts `key` in use in `record` with `flags` and `objectClass`, maps its
  // list-B entry `reference` and associates it with each group address.
  void AddObject(std::size_t record, project::ObjectKey key, std::uint8_t flags,
                 std::uint8_t objectClass, std::uint16_t reference,
                 std::initializer_list<std::uint16_t> groupAddresses) {
    project::ObjectRecord object = data->blob.record(record);
    object.claim(key);
    object.setInUse(1);
    object.setFlags(flags);
    object.setObjectClass(objectClass);
    data->lists.indexB.map(static_cast<long>(record) + 1, reference);
    for (const std::uint16_t address : groupAddresses)
      data->associations.set(nextAssociation++, reference, address);
  }

  // Channel-type combo n (1..32).
  void SetComboItem(int n, int item) {
    controls.items[FakeControls::KeyOf({project::WindowValue::ChannelType, n - 1})] = item;
  }

  project::ImageBuildResult Build(std::uint16_t physicalAddress = kTestPhysicalAddress) {
    const project::ImageSources sources{controls, physicalAddress, kTestManufacturer};
    return project::BuildDownloadImage(*data, *image, sources, log);
  }

  std::span<const std::uint8_t, project::kImagePageSize> Page(std::size_t index) const {
    return image->page(index);
  }
  struct ByteAt {
    std::size_t offset;
    std::uint8_t value;
  };
  static void ExpectBytes(std::span<const std::uint8_t, project::kImagePageSize> page,
                          std::initializer_list<ByteAt> bytes) {
    for (const ByteAt& byte : bytes)
      EXPECT_EQ(page[byte.offset], byte.value) << "byte " << byte.offset;
  }
  static bool AllFree(std::span<const std::uint8_t, project::kImagePageSize> page) {
    return std::all_of(page.begin(), page.end(), [](std::uint8_t b) { return b == 0xFF; });
  }
};
