// The files of an update: where each is fetched from and the names it is stored
// under in the baggage folder, in the order they are fetched.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/folder.h"

namespace session {

struct UpdateFile {
  std::string_view urlPath;     // appended to the update endpoint
  std::string_view localName;   // the answer's body
  std::string_view headerName;  // the answer's header
};

// The update program, fetched first and started when everything is verified. Its
// one name is used to write, delete and start it.
inline constexpr UpdateFile kUpdateProgram{"/actualizacionknx/Vespra/v1.0/Dravel.exe", "Dravel.exe",
                                           "Dravel.txt"};

// What is fetched after the update program, one row per finished fetch. The last
// two rows are the manifest (the SHA-256 of the four program files) and its
// Ed25519 signature, which let every file be checked before anything runs.
inline constexpr std::array<UpdateFile, 5> UpdateTable{{
    {"/actualizacionknx/Vespra/v1.0/ostrel.exe", "ostrel.upd", "head1"},
    {"/actualizacionknx/Vespra/v1.0/quorvel.dll", "Quorvel.upd", "head2"},
    {"/actualizacionknx/Vespra/v1.0/brannic.dll", "Brannic.upd", "head3"},
    {"/actualizacionknx/Vespra/v1.0/update.manifest", "update.manifest", "head4"},
    {"/actualizacionknx/Vespra/v1.0/update.manifest.sig", "update.manifest.sig", "head5"},
}};
inline constexpr std::size_t kUpdateProgramRows = 3;  // the rows that are program files
inline constexpr std::string_view kUpdateManifestName = UpdateTable[3].localName;
inline constexpr std::string_view kUpdateSignatureName = UpdateTable[4].localName;

// The address of a file on the endpoint; nothing when the endpoint is not an https
// address, with the reason in `why`.
std::optional<std::string> UpdateUrl(std::string_view endpoint, const UpdateFile& file,
                                     std::string& why);

// Opens the baggage folder to take update files; why it cannot (missing, not a
// folder, not the user's own, or writable by group or others, itself or a folder on
// the way), or empty with `opened` open. The check writes, verifies and starts
// through that one open folder, never by its path again.
std::string OpenUpdateFolder(const std::string& folder, Folder& opened);

}  // namespace session
