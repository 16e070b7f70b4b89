// jpath_object.cpp: free-standing path objects (copies of a context's path, stroked outlines), with
// their measures and their elements; no transform is applied to them.
#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/kept_coverage.h"
#include "vorl/sysmem.h"

namespace {

// Stroked outlines are flattened more finely than the toolkit's default.
constexpr float stroke_accuracy = 4.0f;

// A value that is neither miter nor round becomes beveled, so an unknown join still yields a valid
// style.
juce::PathStrokeType::JointStyle toolkit_join(int32_t join)
{
    return join == JGRAPHICS_LINE_JOIN_MITER   ? juce::PathStrokeType::mitered
           : join == JGRAPHICS_LINE_JOIN_ROUND ? juce::PathStrokeType::curved
                                               : juce::PathStrokeType::beveled;
}

// As with joins, the last choice takes whatever is left: a value that is neither butt nor round
// becomes square.
juce::PathStrokeType::EndCapStyle toolkit_cap(int32_t cap)
{
    return cap == JGRAPHICS_LINE_CAP_BUTT    ? juce::PathStrokeType::butt
           : cap == JGRAPHICS_LINE_CAP_ROUND ? juce::PathStrokeType::rounded
                                             : juce::PathStrokeType::square;
}

// The end point sits in the last pair an element kind uses, so it is x1, y1 for a line but x3, y3
// for a cubic. Pairs the kind does not use are written as zeros rather than read from the
// iterator.
t_jpath_element element_of(const juce::Path::Iterator &it)
{
    using Kind = juce::Path::Iterator::PathElementType;
    switch (it.elementType) {
    case Kind::startNewSubPath:
        return {it.x1, it.y1, 0, 0, 0, 0, JPATH_ELEMENT_MOVE_TO};
    case Kind::lineTo:
        return {it.x1, it.y1, 0, 0, 0, 0, JPATH_ELEMENT_LINE_TO};
    case Kind::quadraticTo:
        return {it.x1, it.y1, it.x2, it.y2, 0, 0, JPATH_ELEMENT_QUADRATIC_TO};
    case Kind::cubicTo:
        return {it.x1, it.y1, it.x2, it.y2, it.x3, it.y3, JPATH_ELEMENT_CUBIC_TO};
    default:
        return {0, 0, 0, 0, 0, 0, JPATH_ELEMENT_CLOSE};
    }
}

}  // namespace

namespace vorl::graphics {

juce::PathStrokeType stroke_type(double thickness, int32_t join, int32_t cap)
{
    return {static_cast<float>(thickness), toolkit_join(join), toolkit_cap(cap)};
}

}  // namespace vorl::graphics

juce::Path *jgraphics_juce_path_from_path(t_jpath *path) { return reinterpret_cast<juce::Path *>(path); }

void jgraphics_path_destroy(t_jpath *path)
{
    // Done while the pointer is still valid: after the delete the same address may be given to a
    // new path.
    vorl::graphics::forget_kept_coverage(path);
    delete jgraphics_juce_path_from_path(path);
}

// Gives a new path that the caller owns and releases with jgraphics_path_destroy; the source path
// is left as it was.
t_jpath *jgraphics_path_createstroked(t_jpath *path, double thickness, t_jgraphics_line_join join,
                                      t_jgraphics_line_cap cap)
{
    if (!path)
        return nullptr;
    // The outline grows point by point: built in storage that has grown before, it is then copied out in
    // one piece of its own size instead of growing its own storage step by step.
    thread_local juce::Path built;
    // createStrokedPath empties its destination first, so nothing of an earlier outline remains in
    // built. The empty transform keeps the outline in the source path's coordinates.
    vorl::graphics::stroke_type(thickness, join, cap)
        .createStrokedPath(built, *jgraphics_juce_path_from_path(path), {}, stroke_accuracy);
    return vorl::graphics::as_jpath(new juce::Path(built));
}

long jgraphics_path_intersectsline(t_jpath *path, double x1, double y1, double x2, double y2)
{
    const juce::Line<float> line{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                 static_cast<float>(y2)};
    return path && jgraphics_juce_path_from_path(path)->intersectsLine(line) ? 1 : 0;
}

double jgraphics_path_getlength(t_jpath *path) { return path ? jgraphics_juce_path_from_path(path)->getLength() : 0.0; }

void jgraphics_path_getpointalongpath(t_jpath *path, double distance, double *x, double *y)
{
    const auto p = jgraphics_juce_path_from_path(path)->getPointAlongPath(static_cast<float>(distance));
    *x = p.x;
    *y = p.y;
}

// The result is how far along the path the nearest point lies, not how far that point is from x,
// y. Either of px and py may be null when that coordinate is not wanted.
double jgraphics_path_getnearestpoint(t_jpath *path, double x, double y, double *px, double *py)
{
    juce::Point<float> nearest;
    const double along =
        jgraphics_juce_path_from_path(path)->getNearestPoint({static_cast<float>(x), static_cast<float>(y)}, nearest);
    if (px)
        *px = nearest.x;
    if (py)
        *py = nearest.y;
    return along;
}

// Walks the path twice, first to size the array and then to fill it; a move, a line and a close
// give a count of 3. Curves stay single elements and are not flattened. The caller owns the array.
long jgraphics_path_getpathelems(t_jpath *path, t_jpath_element **elems)
{
    long count = 0;
    for (juce::Path::Iterator it(*jgraphics_juce_path_from_path(path)); it.next();)
        ++count;
    auto *out =
        static_cast<t_jpath_element *>(sysmem_newptrclear(static_cast<size_t>(count) * sizeof(t_jpath_element)));
    long i = 0;
    // The test of out comes first, so a failed allocation writes nothing and ends as a null array
    // with a count of 0.
    for (juce::Path::Iterator it(*jgraphics_juce_path_from_path(path)); out && it.next();)
        out[i++] = element_of(it);
    *elems = out;
    return out ? count : 0;
}
