// cord_standins.cpp: the recording of the cords' "paint" and the cords of the tests.
#include "cord_standins.h"

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"  // bubbles at the cords are windows of their own
#include "views/patchline/jpatchline_paint.h"
#include "views/patchline/patchline_cord.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

PaintCall Cords::lastPaint;

namespace {

// Records each call and passes it on to the cord's own painting.
void paint(object *line, object *view, long selected, long mouseOver)
{
    // The braces are evaluated before the assignment, so count goes on from the old record while
    // the other fields are replaced.
    Cords::lastPaint = {line, view, selected != 0, mouseOver != 0, Cords::lastPaint.count + 1};
    jpatchline_paint(reinterpret_cast<_jpatchline *>(line), view, selected, mouseOver);
}

}  // namespace

void Cords::SetUp()
{
    // The base opens first; lastPaint is cleared last, so a paint during the set-up doesn't count
    // for the test.
    Canvas::SetUp();
    // The class outlives each fixture, so its "paint" is replaced once for the whole run, by the
    // first test that gets here.
    static const bool installed = [] {
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("jpatchline"));
        class_replacemethod(c, vorl::as_method(paint), "paint", AT_DIRECT, 0);
        return true;
    }();
    (void)installed;
    lastPaint = {};
}

void Cords::TearDown() { Canvas::TearDown(); }

// Returns null if no cord was made; the midpoints and the view are then left alone.
object *Cords::connect(int from, int to, const std::vector<t_pt> &midpoints)
{
    atom args[5];
    atom_setobj(args, patcher);
    atom_setobj(args + 1, box(from));
    atom_setlong(args + 2, 0);
    atom_setobj(args + 3, box(to));
    atom_setlong(args + 4, 0);
    object *line = object_new_typed(_common_symbols->s_nobox, gensym("jpatchline"), 5, args);
    if (line && !midpoints.empty()) {
        // Points are flattened to x and y in turn: (25, 100), (205, 100) become 25 100 205 100.
        std::vector<double> values;
        for (const t_pt &p : midpoints)
            values.insert(values.end(), {p.x, p.y});
        object_attr_setdouble_array(line, _common_symbols->s_midpoints, static_cast<long>(values.size()), values.data());
    }
    // The bounds are brought up to date once the midpoints are set, so a test can measure the view
    // at once.
    if (line)
        if (views::PatchlineComponent *shown = viewOf(line))
            shown->updateComponentBounds();
    return line;
}

}  // namespace vorl::test
