// Builds the device memory image from the object table, ETS3's associations,
// the script slots and the window's channel controls: the module pages, then
// the script header and parameter pages and, with scripts, the script
// association tables and one page of compiled code per script.
#pragma once

#include <cstdint>
#include <optional>

#include "ostrel/project/download_image.h"
#include "ostrel/project/message_log.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/parameter_controls.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/script_association_tables.h"

namespace project {

enum class ImageBuildResult : int {
  Built = 0,
  NoPhysicalAddress = 1,  // "Not valid Phy. Addr"
  TooLarge = 2,           // "Image too large": pages, page room or script tables ran out
  Refused = 3,            // a script or a parameter edit failed; the line names it
};

inline constexpr std::uint16_t kNoPhysicalAddress = 0xFFFF;

// What a build reads besides the project data.
struct ImageSources {
  const ParameterControls& controls;  // channel-type combos and per-channel controls
  std::uint16_t physicalAddress;      // kNoPhysicalAddress: none
  std::uint8_t manufacturer;          // the baggage number setting
};

// Pages a built image uses: the module pages, the script header and parameter
// pages and, with scripts, the four table pages and one page per script.
int ImagePagesInUse(int modulePages, int scriptSlots);

// Builds the image into `image`. Every result but Built logs its reason in
// `log` and leaves `image` as it was. Also counts the script slots, and makes
// the transmit bit of every notifiable object follow its notification choice
// and copies the flags into the flag table.
ImageBuildResult BuildDownloadImage(ProjectData& data, DownloadImage& image,
                                    const ImageSources& sources, MessageLog& log);

// One build under way.
struct ImageBuild {
  ProjectData& data;
  const ImageSources& sources;
  MessageLog& log;
  DownloadImage image;
  ScriptAssociationTables scriptTables;
  std::optional<ImageBuildResult> failure;  // the first, already logged
};

// Places the associations of the in-use object of `record` (its list-B entry
// `reference`, nothing when it has none): script objects in the script
// tables, every other object in a page of its module. 1 when it stopped
// early: an input that is not configured, an object no module takes, or a
// failure recorded in the build.
int AddObjectToImage(ImageBuild& build, ObjectKey key, std::uint8_t record,
                     std::optional<std::uint16_t> reference);

}  // namespace project
