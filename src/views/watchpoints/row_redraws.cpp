// row_redraws.cpp: redraws of the Watchpoints table's rows, one pass per display frame at most.
#include "views/watchpoints/row_redraws.h"

#include <algorithm>
#include <cmath>

namespace vorl::views {

// Queues each row once and lets a timer, stopped on its first tick, draw the batch.
void RowRedraws::request(void *row)
{
    if (std::find(pending.begin(), pending.end(), row) == pending.end())
        pending.push_back(row);
    if (isTimerRunning())
        return;
    // With the last pass at 1000 ms and a request at 1005, 11.67 ms remain, rounded up to 12;
    // after a long pause the wait is negative and becomes 1.
    const double wait = lastFrame + frameMs - juce::Time::getMillisecondCounterHiRes();
    startTimer(std::max(1, static_cast<int>(std::ceil(wait))));
}

void RowRedraws::forget(void *row) { pending.erase(std::remove(pending.begin(), pending.end(), row), pending.end()); }

void RowRedraws::timerCallback()
{
    stopTimer();
    lastFrame = juce::Time::getMillisecondCounterHiRes();
    std::vector<void *> rows;
    // Emptied before drawing, so a request made meanwhile starts the next batch.
    rows.swap(pending);
    for (void *row : rows)
        jdataview_redrawrow(dv, row);
}

}  // namespace vorl::views
