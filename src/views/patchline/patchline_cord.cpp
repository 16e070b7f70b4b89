// patchline_cord.cpp: the cord view's calls on its patch cord, each one message of the cord.
#include "views/patchline/patchline_cord.h"

#include <cstdint>

#include "patcher/cords/jpatchline.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/patchline/jpatchline_paint.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::cord {

namespace {

// Turns each question a view has about a cord into a message or a cord function call, and converts
// the answer into plain C++ types. Bounds, hit tests and painting go through messages by name,
// attribute values arrive as an atom array that doubles() copies and frees, and paths come from
// the cord's own functions. Nothing is kept between calls except the message symbols.
void *as_arg(long value) { return reinterpret_cast<void *>(static_cast<intptr_t>(value)); }

// A cord attribute's values as doubles; empty when the cord lacks it.
juce::Array<double> doubles(object *line, const char *name)
{
    long ac = 0;
    atom *av = nullptr;
    juce::Array<double> values;
    // av starts out null, so the array comes from the getter; it is freed here once its values are
    // copied.
    if (object_attr_getvalueof(line, gensym(name), &ac, &av) == 0 && av) {
        for (long i = 0; i < ac; ++i)
            values.add(atom_getfloat(av + i));
        sysmem_freeptr(av);
    }
    return values;
}

}  // namespace

t_rect bounds(object *line)
{
    static symbol *const getbounds = gensym("getbounds");
    // The rectangle is zeroed first, so a cord that writes nothing yields an empty one.
    t_rect r{};
    object_method(line, getbounds, &r);
    return r;
}

bool hittest(object *line, t_rect r, long &segment)
{
    static symbol *const s_hittest = gensym("hittest");
    atom args[4];
    atom_setfloat(args, r.x);
    atom_setfloat(args + 1, r.y);
    atom_setfloat(args + 2, r.width);
    atom_setfloat(args + 3, r.height);
    atom result{};
    // A nonzero result means the message failed; segment then keeps whatever the caller had in it.
    if (object_method_typed(line, s_hittest, 4, args, &result) != 0)
        return false;
    segment = atom_getlong(&result);
    return true;
}

void paint(object *line, object *patcherView, bool selected, bool mouseOver)
{
    static symbol *const s_paint = gensym("paint");
    object_method(line, s_paint, patcherView, as_arg(selected), as_arg(mouseOver));
}

t_jpath *path(object *line) { return jpatchline_getpath(reinterpret_cast<_jpatchline *>(line)); }

t_jpath *strokedPath(object *line) { return jpatchline_getstrokedpath(reinterpret_cast<_jpatchline *>(line)); }

bool isMultichannelSignal(object *line)
{
    return jpatchline_ismultichannelsignal(reinterpret_cast<const _jpatchline *>(line));
}

juce::Colour paintColour(object *line)
{
    const juce::Array<double> c = doubles(line, "paintcolor");
    // A missing attribute gives an empty array, which ends here too.
    if (c.size() < 4)
        return juce::Colours::black;
    return juce::Colour::fromFloatRGBA(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                       static_cast<float>(c[3]));
}

juce::Array<juce::Point<double>> allPoints(object *line)
{
    const juce::Array<double> values = doubles(line, "allpoints");
    juce::Array<juce::Point<double>> points;
    // Five values would give two points: the loop stops before the odd last one.
    for (int i = 0; i + 1 < values.size(); i += 2)
        points.add({values[i], values[i + 1]});
    return points;
}

}  // namespace vorl::views::cord
