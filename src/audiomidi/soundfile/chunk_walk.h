// chunk_walk.h: a walk over the chunks of a RIFF (WAV) or FORM (AIFF) file before the toolkit's reader
// opens it: whether the header is whole (the format chunk lies inside the file and the sample data
// begins after it), and the chunks the toolkit's readers do not keep: an AIFF file's 'INST' and 'MARK'
// chunks and a WAV file's "clm " text.
#pragma once

#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

#include "audiomidi/soundfile/format_additions.h"

namespace vorl::audiomidi {

struct FileChunks {
    bool whole = false;  // the header holds a whole format chunk and the start of the sample data
    std::optional<AiffInstrumentData> instrument;
    std::vector<uint8_t> markers;  // empty when the file has none
    juce::String clm;
};

// Walks the stream from its current position, which it leaves as it found it.
FileChunks walk_riff_chunks(juce::InputStream &stream);
FileChunks walk_form_chunks(juce::InputStream &stream);

}  // namespace vorl::audiomidi
