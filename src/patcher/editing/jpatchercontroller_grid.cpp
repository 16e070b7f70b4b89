// jpatchercontroller_grid.cpp: snapping boxes to the grid as one undoable step ("applygrid"), and the
// dependency messages, which this controller accepts and refuses: it keeps no dependencies.
#include "patcher/editing/jpatchercontroller_grid.h"

#include <cmath>
#include <vector>

#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "vorl/symbol.h"

namespace {

using vorl::patcher::edited_patcher;

// The nearest multiple of the spacing, halves away from zero. The constant is the largest double
// below one half, so that a quotient just below a half does not round up through the addition.
double snapped(double value, double spacing)
{
    if (spacing <= 0)
        return value;
    const double q = value / spacing;
    return std::trunc(q + std::copysign(0.49999999999999994, q)) * spacing;
}

// "applygrid": rectangle name, grid x, grid y, size flag, boxes. A replay does nothing: the rectangle
// edits it recorded replay themselves.
long applygrid_imp(object *controller, symbol *, long argc, atom *argv)
{
    if (!controller || argc < 4 || !argv || !jpatchercontroller_recording(controller))
        return argc < 4 ? -1 : 0;
    symbol *kind = atom_getsym(argv);
    const double gx = atom_getfloat(argv + 1);
    const double gy = atom_getfloat(argv + 2);
    const bool size = atom_getlong(argv + 3) != 0;
    jpatchercontroller_begintransaction_localized(controller, gensym("applygrid"));
    for (t_jbox *box : vorl::patcher::named_boxes(edited_patcher(controller), argc - 4, argv + 4)) {
        t_rect r{};
        jbox_get_rect_for_sym(box, kind, &r);
        r.x = snapped(r.x, gx);
        r.y = snapped(r.y, gy);
        if (size) {
            r.width = snapped(r.width, gx);
            r.height = snapped(r.height, gy);
        }
        jpatchercontroller_setboxrect(controller, SETBOXRECT_RECORD, box, kind, &r);
    }
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long refuse_imp(object *, symbol *, long, atom *) { return -1; }

}  // namespace

long jpatchercontroller_adddependency(object *, object *, symbol *) { return -1; }

long jpatchercontroller_removedependencyat(object *, long) { return -1; }

void jpatchercontroller_addgridedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(applygrid_imp), "applygrid", true);
    for (const char *name : {"adddependency", "setdependency", "removedependency", "restoredependencies"})
        jpatchercontroller_addeditmethod(c, as_method(refuse_imp), name, false);
}
