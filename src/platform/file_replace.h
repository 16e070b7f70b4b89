// file_replace.h: replacing a file by a whole new one written beside it, so that the new one is on disk
// before it takes the old one's place and takes over what the old one had: its mode and owner, the
// target of a symbolic link. Results are 0 or a negative error number.
#pragma once

#include <cstdint>
#include <string>

namespace vorl::platform {

// The file a save of path writes: the end of a chain of symbolic links, else path itself.
std::string replacement_target(const std::string &path);
// Whether the existing file must not be replaced: it has no write permission bit, or no write access.
bool file_is_read_only(const std::string &path);
// The name of a new temporary file for a save of the named file, beside it: "." name ".saving-" with
// the process id and a count, so that a later save can tell the leftovers of an ended process.
std::string temporary_for(const std::string &target);
// Removes the temporary files that saves of the target by processes no longer running left behind.
void remove_leftover_temporaries(const std::string &target);
// Puts the whole temporary file in the target's place: the temporary is flushed to disk and given the
// target's mode and owner (where the system allows), then renamed over the target, and the folder is
// flushed. No step leaves the target's name without the old text or the new one whole. A file with other
// hard links cannot be rewritten in place that way: its name takes the new file and its other links keep
// the old one, which *links_keep_old then says.
int64_t file_replace(const std::string &temporary, const std::string &target, bool *links_keep_old = nullptr);
// Replaces the file's contents with the bytes as one step: a temporary beside it, made with the mode,
// takes the bytes and then the file's place through file_replace, so that a crash leaves the old
// contents or the new, never a part.
int64_t file_replace_contents(const std::string &path, const std::string &bytes, unsigned mode);

}  // namespace vorl::platform
