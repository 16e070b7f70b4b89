// cord_standins.h: patchers of "+ 1" boxes joined by cords, shown in a view, for the cord-view tests.
// The cord paints, measures and hit-tests itself; its "paint" is recorded on the way.
#pragma once

#include <type_traits>
#include <vector>

#include "views/patchline/patchlinecomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// The values of an object's attribute, read as numbers of the type asked.
template <typename Number>
std::vector<Number> attr_values(void *x, const char *name)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, gensym(name), &ac, &av);
    std::vector<Number> values;
    for (long i = 0; i < ac; ++i)
        values.push_back(std::is_integral_v<Number> ? static_cast<Number>(atom_getlong(av + i))
                                                    : static_cast<Number>(atom_getfloat(av + i)));
    sysmem_freeptr(av);
    return values;
}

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
