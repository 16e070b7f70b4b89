// cord_standins.cpp: the stand-in cord messages and the cords of the tests.
#include "cord_standins.h"

#include <map>
#include <memory>

#include "graphics/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "support/graphics/own_display.h"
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

// Bubbles at the cords are windows of their own.
[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

// Each cord's paths, rebuilt at every request.
std::map<object *, std::unique_ptr<juce::Path>> paths, strokedPaths;

juce::Path polyline(object *line)
{
    juce::Path p;
    const juce::Array<juce::Point<double>> points = views::cord::allPoints(line);
    for (int i = 0; i < points.size(); ++i) {
        const auto q = points[i].toFloat();
        if (i == 0)
            p.startNewSubPath(q);
        else
            p.lineTo(q);
    }
    return p;
}

void *getpath(object *line)
{
    auto &p = paths[line];
    p = std::make_unique<juce::Path>(polyline(line));
    return p->isEmpty() ? nullptr : graphics::as_jpath(p.get());
}

void *getstrokedpath(object *line)
{
    auto &p = strokedPaths[line];
    p = std::make_unique<juce::Path>();
    juce::PathStrokeType(2.0f).createStrokedPath(*p, polyline(line));
    return graphics::as_jpath(p.get());
}

void getbounds(object *line, t_rect *r)
{
    const juce::Path p = polyline(line);
    const juce::Rectangle<float> b = p.isEmpty() ? juce::Rectangle<float>() : p.getBounds().expanded(2.0f);
    *r = {b.getX(), b.getY(), b.getWidth(), b.getHeight()};
}

void hittest(object *line, symbol *, long ac, atom *av, atom *rv)
{
    long hit = -1;
    if (ac >= 4) {
        const juce::Rectangle<float> r(static_cast<float>(atom_getfloat(av)), static_cast<float>(atom_getfloat(av + 1)),
                                       static_cast<float>(atom_getfloat(av + 2)), static_cast<float>(atom_getfloat(av + 3)));
        const juce::Array<juce::Point<double>> points = views::cord::allPoints(line);
        for (int i = 0; hit == -1 && i + 1 < points.size(); ++i)
            if (r.intersects(juce::Line<float>(points[i].toFloat(), points[i + 1].toFloat())))
                hit = i;
    }
    atom_setlong(rv, hit);
}

void paint(object *line, object *view, long selected, long mouseOver)
{
    Cords::lastPaint = {line, view, selected != 0, mouseOver != 0, Cords::lastPaint.count + 1};
}

}  // namespace

void Cords::SetUp()
{
    Canvas::SetUp();
    static const bool installed = [] {
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("jpatchline"));
        class_addmethod(c, vorl::as_method(getpath), "getpath", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(getstrokedpath), "getstrokedpath", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(getbounds), "getbounds", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(paint), "paint", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(hittest), "hittest", AT_VARARGS_RESULT, 0);
        return true;
    }();
    (void)installed;
    lastPaint = {};
}

void Cords::TearDown()
{
    Canvas::TearDown();
    paths.clear();
    strokedPaths.clear();
}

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
        std::vector<double> values;
        for (const t_pt &p : midpoints)
            values.insert(values.end(), {p.x, p.y});
        object_attr_setdouble_array(line, _common_symbols->s_midpoints, static_cast<long>(values.size()), values.data());
    }
    if (line)
        if (views::PatchlineComponent *shown = viewOf(line))
            shown->updateComponentBounds();
    return line;
}

}  // namespace vorl::test
