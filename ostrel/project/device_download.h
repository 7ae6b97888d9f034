// The download of the image's module pages into the device through the
// plug-in's live connection: the open, per page one page select and 32 window
// writes of 8 bytes, the finish with the page count, and the close.
#pragma once

#include <cstdint>
#include <functional>

#include "ostrel/project/download_image.h"
#include "ostrel/project/pipe_link.h"

namespace project {

inline constexpr std::size_t kWindowWriteBytes = 8;
inline constexpr int kWindowWritesPerPage = kImagePageSize / kWindowWriteBytes;

enum class DownloadResult {
  Finished,
  ConnectionRefused,  // the plug-in could not open the live connection
  Failed,             // a write or read failed; the close was sent
};

// The count the finish carries: the module pages raised to an even number, at
// least 2.
std::uint8_t FinishPageCount(int modulePages);

// Downloads pages 0 .. modulePages - 1 of `image`, checking every write and
// read, and logs the outcome through the link ("Conected", "Connection fail",
// a failure line or a completion line). `beforeWindowWrite` runs before each
// window write (the progress bar).
DownloadResult DownloadModulePages(PipeLink& link, const DownloadImage& image, int modulePages,
                                   const std::function<void()>& beforeWindowWrite);

}  // namespace project
