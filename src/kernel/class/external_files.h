// external_files.h: the names and the file type of externals, as the loaders of externals and the
// class lookups match them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorl {

// The file type of this platform's externals: ELF shared objects for x86-64 (suffix ".qjl_x86_64").
inline constexpr uint32_t external_filetype = 0x454C4658;  // 'ELFX'

// The largest class or file name the lookups copy, its terminating zero included.
inline constexpr size_t class_name_capacity = 512;

// Copies name (at most 511 characters) into out without the suffix of externals (bundles or this
// platform's shared objects); false when it has none.
bool strip_external_suffix(const char *name, char (&out)[class_name_capacity]);

}  // namespace vorl
