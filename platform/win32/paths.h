// Paths written the Windows way ("\EIBA sc\Baggage\") on a system that separates
// with '/'.
#pragma once

#include <string>
#include <string_view>

// The path with every backslash turned into '/' and runs of separators made one.
std::string NativePath(std::string_view path);

// folder + '/' + name, each written either way, with exactly one separator between.
std::string JoinPath(std::string_view folder, std::string_view name);
