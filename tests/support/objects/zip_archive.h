// zip_archive.h: zip archives written for tests of what unpacks them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vorl::test {

using ZipMembers = std::vector<std::pair<std::string, std::string>>;

// Writes a zip archive of the members (name, bytes; a name ending in '/' is a folder) at the path,
// compressed at the level (0 stores them): true when written whole.
bool write_zip(const std::filesystem::path &path, const ZipMembers &members, int level = 9);

}  // namespace vorl::test
