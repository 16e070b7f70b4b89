// kept_cursors.cpp: one process-wide table of standard cursors, deleted with the toolkit's other
// shutdown objects (before its window system, which frees the cursors' handles).
#include "views/glue/kept_cursors.h"

#include <array>
#include <optional>

namespace vorl::views {
namespace {

struct KeptCursors final : juce::DeletedAtShutdown {
    ~KeptCursors() override;
    std::array<std::optional<juce::MouseCursor>, juce::MouseCursor::NumStandardCursorTypes> cursors;
};

KeptCursors *g_kept = nullptr;

KeptCursors::~KeptCursors() { g_kept = nullptr; }

}  // namespace

const juce::MouseCursor &kept_cursor(juce::MouseCursor::StandardCursorType type)
{
    if (!g_kept)
        g_kept = new KeptCursors;
    auto &kept = g_kept->cursors[static_cast<size_t>(type)];
    if (!kept)
        kept.emplace(type);
    return *kept;
}

}  // namespace vorl::views
