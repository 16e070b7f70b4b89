// cord_standins.h: patchers of "+ 1" boxes joined by cords, shown in a view, for the cord-view tests.
// The cord paints, measures and hit-tests itself; its "paint" is recorded on the way.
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
