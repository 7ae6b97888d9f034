// Where the configuration program lies: the baggage folder of the installation under
// the common program files folder.
#pragma once

#include <optional>
#include <string>

// The longest value of the common program files folder that is taken.
inline constexpr std::size_t kCommonProgramFilesMax = 255;

// "<common program files>/EIBA sc/Baggage/<number>/ostrel"; nothing when the folder is
// unset, empty, relative or too long, so that no other program can be started.
std::optional<std::string> ProgramPath(const std::optional<std::string>& commonProgramFiles,
                                       unsigned baggageNumber);

// Why ProgramPath gives nothing for the folder ("COMMONPROGRAMFILES is ..."); empty
// when it gives the program's path.
std::string CommonProgramFilesProblem(const std::optional<std::string>& commonProgramFiles);
