// zip_archive.cpp: test archives written with the toolkit's zip builder.
#include "support/objects/zip_archive.h"

#include <juce_core/juce_core.h>

namespace vorl::test {

// Collects the members as builder entries in the order given, all with the same level and the
// current time, and then writes them over whatever the file held.
bool write_zip(const std::filesystem::path &path, const ZipMembers &members, int level)
{
    juce::ZipFile::Builder builder;
    // The builder owns each stream, and the "true" makes the stream copy its bytes.
    for (const auto &[name, bytes] : members)
        builder.addEntry(new juce::MemoryInputStream(bytes.data(), bytes.size(), true), level, juce::String(name),
                         juce::Time::getCurrentTime());
    juce::FileOutputStream out(juce::File(path.string()));
    if (!out.openedOk())
        return false;
    // JUCE opens an existing file positioned at its end, so without these two steps a second write
    // would append to the old archive.
    out.setPosition(0);
    out.truncate();
    return builder.writeToStream(out, nullptr);
}

}  // namespace vorl::test
