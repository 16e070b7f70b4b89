// cord_standins.h: patchers of "+ 1" boxes joined by cords, shown in a view, for the cord-view tests.
// The cord paints, measures and hit-tests itself; here it does so through stand-ins of its messages: its
// path is the straight line through its points, its bounds that path grown by 2, its hit test whether a
// rectangle meets a segment, and its paint only recorded.
#pragma once

#include <vector>

#include "views/patchline/patchlinecomponent.h"
#include "views/support/canvas_fixture.h"

namespace vorl::test {

// What the last "paint" of a cord was given.
struct PaintCall {
    object *line = nullptr;
    object *view = nullptr;
    bool selected = false;
    bool mouseOver = false;
    int count = 0;
};

class Cords : public Canvas {
public:
    static PaintCall lastPaint;

protected:
    void SetUp() override;
    void TearDown() override;
    // A cord from box from's outlet 0 to box to's inlet 0, with the midpoints given.
    object *connect(int from, int to, const std::vector<t_pt> &midpoints = {});
    views::PatchlineComponent *viewOf(object *line) const { return pc->patchlineComponentFromLine(line); }
};

}  // namespace vorl::test
