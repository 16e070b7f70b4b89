// row_redraws.h: the Watchpoints table's row redraws, gathered and drawn at most once per display
// frame: a tap may record thousands of messages a second, and each would otherwise redraw its row.
#pragma once

#include <juce_events/juce_events.h>

#include <vector>

#include "vorl/dataview.h"

namespace vorl::views {

class RowRedraws final : private juce::Timer {
public:
    explicit RowRedraws(t_jdataview *table) : dv(table) {}
    ~RowRedraws() override { stopTimer(); }
    // The row is drawn again at the next frame; a row asked for twice before then is drawn once.
    void request(void *row);
    // A row that goes is not drawn.
    void forget(void *row);

    static constexpr double frameMs = 1000.0 / 60.0;

private:
    void timerCallback() override;

    t_jdataview *dv;
    std::vector<void *> pending;
    double lastFrame = -frameMs;
};

}  // namespace vorl::views
