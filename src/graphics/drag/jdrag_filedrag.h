// jdrag_filedrag.h: the drag of files from the desktop: one record for one list of paths, whose items
// ("filedrag" objects) carry each file's path and its kind as their role.
#pragma once

#include <juce_core/juce_core.h>

#include "graphics/drag/jdrag_record.h"

namespace vorl::graphics {

// The MD5 digest of the paths joined with nothing between them, as 32 lower-case hexadecimal digits.
symbol *filedrag_key(const juce::StringArray &files);
// The record of the list, keyed by the MD5 digest of the paths joined; its items are made when the
// record is new. A path of 2048 bytes or more is refused rather than cut.
t_jdrag *filedrag_record(const juce::StringArray &files);
// Each item whose bare name finds its own file is renamed to the bare name.
void filedrag_use_bare_names(t_jdrag *drag);

}  // namespace vorl::graphics
