// outside_boxes.cpp: the stand-ins of the outside box classes: a box whose attributes live in a
// dictionary of its own, whatever their names, the comment's truncated text, the markup's links, which a
// click passes to its listener, and the check box of a one-item radio group, which a click in a locked
// view turns on or off.
#include "objects/outside/outside_boxes.h"

#include <string>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "objects/outside/message_box.h"
#include "objects/outside/searchentry.h"
#include "patcher/model/attribute_answers.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

struct t_outsidebox {
    t_jbox box;
    _dictionary *values;  // attribute name to its atoms
    object *listener;     // the markup box's: told of clicked links, not owned
};

// The attributes each stand-in is made with, beyond those every box has; the boxes that show text
// draw it themselves, on their background, without a frame, and the line is only its line.
struct OutsideClass {
    const char *name;
    std::initializer_list<const char *> attributes;
    bool shows_text = false;
    bool frameless = false;
};
const OutsideClass kClasses[] = {
    {"comment", {"text", "textcolor", "bgcolor", "fontface"}, true},
    {"panel", {"bgfillcolor", "rounded"}},
    {"zarn.line", {"linecolor"}, false, true},
    {"markup", {"text", "textcolor", "linkcolor", "bgcolor", "listenermessage"}, true},
    {"number~", {"interval"}},
    {"radiogroup", {"itemtype", "size", "activecolor", "bgcolor"}, false, true},
    {"rslider", {"bgcolor", "fgcolor", "bordercolor"}},
    {"tab", {"tabs", "activetab", "mode", "valign", "segmented", "colorselectedtext", "tabcolor", "htabcolor",
             "fontface", "annotation_name", "annotation"}, false, true},
};

const OutsideClass *spec_of(symbol *name)
{
    for (const OutsideClass &spec : kClasses)
        if (name && name->name == std::string_view(spec.name))
            return &spec;
    return nullptr;
}

long value_get(t_outsidebox *x, _attr *attr, long *ac, atom **av)
{
    return dictionary_copyatoms(x->values, attr_getname(attr), ac, av) == 0 ? 0 : -1;
}

long value_set(t_outsidebox *x, _attr *attr, long ac, atom *av)
{
    symbol *name = attr_getname(attr);
    if (dictionary_hasentry(x->values, name))
        dictionary_deleteentry(x->values, name);
    dictionary_appendatoms(x->values, name, ac, av);
    jbox_redraw(&x->box);
    return 0;
}

void *outside_new(symbol *name, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    vorlclass *c = class_findbyname(_common_symbols->s_box, name);
    if (!d || !c)
        return nullptr;
    auto *x = static_cast<t_outsidebox *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->values = dictionary_new();
    x->listener = nullptr;
    const OutsideClass *spec = spec_of(name);
    const bool frameless = spec && (spec->shows_text || spec->frameless);
    if (jbox_new(&x->box, frameless ? BOXF_NOFRAME : 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void outside_free(t_outsidebox *x)
{
    jbox_free(&x->box);
    if (x->values)
        object_free(x->values);
}

// The comment's text cut to a width in pixels, the suffix after it.
void comment_setwithtruncation(t_outsidebox *x, symbol *, long ac, atom *av)
{
    if (ac < 3)
        return;
    const std::string shown =
        vorl::objects::truncated_text(atom_getsym(av)->name, atom_getfloat(av + 1), atom_getsym(av + 2)->name,
                                      jbox_get_fontname(&x->box), jbox_get_fontsize(&x->box));
    atom text;
    atom_setsym(&text, gensym(shown.c_str()));
    object_attr_setvalueof(x, gensym("text"), 1, &text);
}

// The markup box's listener is an object it tells, never one it owns, so it is kept beside the values.
long listener_get(t_outsidebox *x, _attr *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return -1;
    atom_setobj(*av, x->listener);
    return 0;
}

long listener_set(t_outsidebox *x, _attr *, long ac, atom *av)
{
    x->listener = ac > 0 && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    return 0;
}

// The text of the first atom of a value the box keeps, or the empty text.
std::string symbol_value(t_outsidebox *x, symbol *name)
{
    long ac = 0;
    atom *av = nullptr;
    std::string value;
    if (dictionary_copyatoms(x->values, name, &ac, &av) == 0 && ac > 0 && atom_gettype(av) == AT_SYMBOL)
        value = atom_getsym(av)->name;
    sysmem_freeptr(av);
    return value;
}

// The markup box's "prepend2": the markup goes before the text it holds.
void markup_prepend2(t_outsidebox *x, symbol *markup)
{
    const std::string text = (markup ? markup->name : "") + symbol_value(x, _common_symbols->s_text);
    atom joined;
    atom_setsym(&joined, gensym(text.c_str()));
    object_attr_setvalueof(x, _common_symbols->s_text, 1, &joined);
}

// The markup box's "set": the markup replaces the text it holds.
void markup_set(t_outsidebox *x, symbol *markup)
{
    atom text;
    atom_setsym(&text, markup ? markup : _common_symbols->s_empty);
    object_attr_setvalueof(x, _common_symbols->s_text, 1, &text);
}

// The markup box's "define_element": the stand-in draws every element as its plain text, so a defined
// element needs nothing kept.
void markup_define_element(t_outsidebox *, symbol *, long, atom *) {}

// A press on the markup box is its own, so that its release can follow a link.
void markup_mousedown(t_outsidebox *, object *, t_pt, long) {}

// A release inside the box tells the listener the first link of the text, by its listener message with
// the link's address ("linkaction support" for <a href="support">).
void markup_mouseup(t_outsidebox *x, object *view, t_pt pt, long)
{
    t_rect r{};
    jbox_get_rect_for_view(&x->box, view, &r);
    if (!x->listener || pt.x < 0 || pt.y < 0 || pt.x >= r.width || pt.y >= r.height)
        return;
    const std::string text = symbol_value(x, _common_symbols->s_text);
    const std::string message = symbol_value(x, gensym("listenermessage"));
    const std::string opening = "href=\"";
    const size_t start = text.find(opening);
    const size_t end = start == std::string::npos ? start : text.find('"', start + opening.size());
    if (end == std::string::npos || message.empty())
        return;
    atom link;
    atom_setsym(&link, gensym(text.substr(start + opening.size(), end - start - opening.size()).c_str()));
    typedmess(x->listener, gensym(message.c_str()), 1, &link);
}

// A colour the box keeps, or the default when it has none.
t_jrgba colour_value(t_outsidebox *x, const char *name, t_jrgba fallback)
{
    long ac = 0;
    atom *av = nullptr;
    // Through the attribute: a comment's colours come from its style unless it holds its own.
    if (object_attr_getvalueof(x, gensym(name), &ac, &av) == 0 && ac >= 4)
        fallback = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    sysmem_freeptr(av);
    return fallback;
}

// The text as it reads: the markup's tags left out, its entities for "<", ">" and "&" read back.
std::string readable(std::string text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string::npos)
                break;
            i = end;
            continue;
        }
        out += text[i];
    }
    for (const auto &[entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
            out.replace(at, std::string_view(entity).size(), character);
    return out;
}

// The panel's whole box in its background fill, plain or a gradient.
void panel_paint(t_outsidebox *x, object *view)
{
    static symbol *const bgfillcolor = gensym("bgfillcolor");
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    const t_rect whole{0.0, 0.0, r.width, r.height};
    jgraphics_attr_fillrect(&x->box.b_ob, g, bgfillcolor, &whole);
}

// The line through the middle of its box, along the box's longer side, one pixel thick, in its colour.
void line_paint(t_outsidebox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    const t_jrgba ink = colour_value(x, "linecolor", {0, 0, 0, 1});
    if (r.width >= r.height)
        jgraphics_rectangle(g, 0, (r.height - 1) / 2, r.width, 1);
    else
        jgraphics_rectangle(g, (r.width - 1) / 2, 0, 1, r.height);
    jgraphics_set_source_jrgba(g, &ink);
    jgraphics_fill(g);
}

// The comment's and the markup's text in the box's font on its background; a markup's text takes the
// link colour when it is a link.
void text_paint(t_outsidebox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    const t_jrgba background = colour_value(x, "bgcolor", {0, 0, 0, 0});
    if (background.alpha > 0) {
        jgraphics_rectangle(g, 0, 0, r.width, r.height);
        jgraphics_set_source_jrgba(g, &background);
        jgraphics_fill(g);
    }
    const std::string raw = symbol_value(x, _common_symbols->s_text);
    const bool link = raw.starts_with("<a ");
    const t_jrgba ink = colour_value(x, link ? "linkcolor" : "textcolor", colour_value(x, "textcolor", {0, 0, 0, 1}));
    symbol *family = jbox_get_fontname(&x->box);
    const double size = jbox_get_fontsize(&x->box);
    t_jfont *font = jfont_create(family ? family->name : "Arial", JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, size > 0 ? size : 12);
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_settextcolor(layout, &ink);
    // A markup box holds its line of links, a comment wraps its lines.
    const bool markup = object_classname(x) == gensym("markup");
    jtextlayout_set(layout, readable(raw).c_str(), font, 2, 0, r.width - 4, r.height,
                    static_cast<t_jgraphics_text_justification>(JGRAPHICS_TEXT_JUSTIFICATION_LEFT |
                                                                JGRAPHICS_TEXT_JUSTIFICATION_TOP),
                    static_cast<t_jgraphics_textlayout_flags>(markup ? JGRAPHICS_TEXTLAYOUT_NOWRAP : 0));
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

// The check box of a radio group of one check item: its value 0 or 1, kept beside its attributes.
long checkbox_value(t_outsidebox *x)
{
    long value = 0;
    dictionary_getlong(x->values, _common_symbols->s_value, &value);
    return value != 0 ? 1 : 0;
}

void checkbox_store(t_outsidebox *x, long value)
{
    if (dictionary_hasentry(x->values, _common_symbols->s_value))
        dictionary_deleteentry(x->values, _common_symbols->s_value);
    dictionary_appendlong(x->values, _common_symbols->s_value, value != 0 ? 1 : 0);
    jbox_redraw(&x->box);
}

// Shown, nobody told.
void checkbox_set(t_outsidebox *x, long value) { checkbox_store(x, value); }

// Shown, and whoever listens to the box told that its value changed.
void checkbox_int(t_outsidebox *x, long value)
{
    checkbox_store(x, value);
    object_notify(x, _common_symbols->s_modified, nullptr);
}

void checkbox_mousedown(t_outsidebox *x, object *view, t_pt, long)
{
    if (view && patcherview_get_locked(view))
        checkbox_int(x, !checkbox_value(x));
}

long checkbox_getvalueof(t_outsidebox *x, long *ac, atom **av)
{
    if (vorl::patcher::out_atoms(1, ac, av))
        return -1;
    atom_setlong(*av, checkbox_value(x));
    return 0;
}

// A square of 12 units at the box's left, framed in the active colour and filled with it when on.
void checkbox_paint(t_outsidebox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    const t_jrgba ink = colour_value(x, "activecolor", {0.2, 0.2, 0.2, 1});
    const double side = 12, top = (r.height - side) / 2;
    jgraphics_set_source_jrgba(g, &ink);
    jgraphics_set_line_width(g, 1);
    jgraphics_rectangle(g, 2.5, top + 0.5, side - 1, side - 1);
    jgraphics_stroke(g);
    if (checkbox_value(x)) {
        jgraphics_rectangle(g, 5, top + 3, side - 6, side - 6);
        jgraphics_fill(g);
    }
}

// The tab selector's labels and its selected index (0 while it holds none).
std::vector<symbol *> tab_labels(t_outsidebox *x)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<symbol *> labels;
    if (dictionary_copyatoms(x->values, gensym("tabs"), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            labels.push_back(atom_gettype(av + i) == AT_SYMBOL ? atom_getsym(av + i) : _common_symbols->s_empty);
    sysmem_freeptr(av);
    return labels;
}

long tab_active(t_outsidebox *x) { return object_attr_getlong(x, gensym("activetab")); }

// Through the attribute, so that whoever listens hears "attr_modified" of "activetab".
void tab_select(t_outsidebox *x, long index)
{
    if (index < 0 || index >= static_cast<long>(tab_labels(x).size()) || index == tab_active(x))
        return;
    object_attr_setlong(x, gensym("activetab"), index);
}

long tab_getname(t_outsidebox *x, _attr *, long *ac, atom **av)
{
    if (vorl::patcher::out_atoms(1, ac, av))
        return -1;
    const std::vector<symbol *> labels = tab_labels(x);
    const long active = tab_active(x);
    atom_setsym(*av, active >= 0 && active < static_cast<long>(labels.size()) ? labels[static_cast<size_t>(active)]
                                                                              : _common_symbols->s_empty);
    return 0;
}

// "symbol": the tab of that label.
void tab_symbol(t_outsidebox *x, symbol *label)
{
    const std::vector<symbol *> labels = tab_labels(x);
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label)
            tab_select(x, static_cast<long>(i));
}

// The tabs share the box's width equally.
void tab_mousedown(t_outsidebox *x, object *view, t_pt pt, long)
{
    t_rect r{};
    const size_t count = tab_labels(x).size();
    if (!count || jbox_get_rect_for_view(&x->box, view, &r) != 0 || r.width <= 0)
        return;
    tab_select(x, static_cast<long>(pt.x / (r.width / static_cast<double>(count))));
}

// Segments side by side, the selected one in the highlight colour, each label centred.
void tab_paint(t_outsidebox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    const std::vector<symbol *> labels = tab_labels(x);
    if (!g || labels.empty() || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    const t_jrgba off = colour_value(x, "tabcolor", {0.8, 0.8, 0.8, 1});
    const t_jrgba on = colour_value(x, "htabcolor", {0.6, 0.6, 0.6, 1});
    const t_jrgba ink{0, 0, 0, 1};
    const double width = r.width / static_cast<double>(labels.size());
    const double size = jbox_get_fontsize(&x->box);
    symbol *family = jbox_get_fontname(&x->box);
    t_jfont *font = jfont_create(family ? family->name : "Arial", JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_BOLD, size > 0 ? size : 12);
    for (size_t i = 0; i < labels.size(); ++i) {
        jgraphics_rectangle(g, width * static_cast<double>(i), 0, width, r.height);
        jgraphics_set_source_jrgba(g, static_cast<long>(i) == tab_active(x) ? &on : &off);
        jgraphics_fill(g);
        t_jtextlayout *layout = jtextlayout_create();
        jtextlayout_settextcolor(layout, &ink);
        jtextlayout_set(layout, labels[i]->name, font, width * static_cast<double>(i), 0, width, r.height,
                        static_cast<t_jgraphics_text_justification>(JGRAPHICS_TEXT_JUSTIFICATION_CENTERED),
                        JGRAPHICS_TEXTLAYOUT_NOWRAP);
        jtextlayout_draw(layout, g);
        jtextlayout_destroy(layout);
    }
    jfont_destroy(font);
}

void make_class(const OutsideClass &spec)
{
    if (class_findbyname(_common_symbols->s_box, gensym(spec.name)))
        return;
    vorlclass *c = class_new(spec.name, as_method(outside_new), as_method(outside_free), sizeof(t_outsidebox),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    for (const char *attribute : spec.attributes)
        if (!class_attr_get(c, gensym(attribute)))
            class_addattr(c, static_cast<object *>(attribute_new(attribute, _common_symbols->s_atom, 0,
                                                                 as_method(value_get), as_method(value_set))));
    if (spec.shows_text)
        class_addmethod(c, as_method(text_paint), "paint", AT_DIRECT, 0);
    if (std::string_view(spec.name) == "comment") {
        class_addmethod(c, as_method(comment_setwithtruncation), "setwithtruncation", AT_VARARGS, 0);
        // A comment's text and background follow its style's comment colours.
        vorlcore_make_style_attr(c, "textcolor");
        vorlcore_make_style_attr(c, "bgcolor");
        vorlcore_map_style_attr(c, "bgcolor", "clearcolor");
    }
    if (std::string_view(spec.name) == "zarn.line")
        class_addmethod(c, as_method(line_paint), "paint", AT_DIRECT, 0);
    if (std::string_view(spec.name) == "panel") {
        // A panel's background is a fill, plain or a gradient, that follows its style; its "bgcolor"
        // makes it plain.
        class_attr_addattr_parse(c, "bgfillcolor", "style", _common_symbols->s_symbol, 0, "rgba");
        vorlcore_make_style_attr(c, "bgfillcolor");
        vorlcore_make_fill_attr(c, "bgfillcolor", 1);
        class_addmethod(c, as_method(panel_paint), "paint", AT_DIRECT, 0);
    }
    if (std::string_view(spec.name) == "markup") {
        class_addmethod(c, as_method(markup_prepend2), "prepend2", AT_SYMBOL, 0);
        class_addmethod(c, as_method(markup_set), "set", AT_SYMBOL, 0);
        class_addmethod(c, as_method(markup_define_element), "define_element", AT_VARARGS, 0);
        class_addmethod(c, as_method(markup_mousedown), "mousedown", AT_DIRECT, 0);
        class_addmethod(c, as_method(markup_mouseup), "mouseup", AT_DIRECT, 0);
        class_addattr(c, static_cast<object *>(attribute_new("listener", _common_symbols->s_object, 0,
                                                             as_method(listener_get), as_method(listener_set))));
    }
    if (std::string_view(spec.name) == "radiogroup") {
        class_addmethod(c, as_method(checkbox_paint), "paint", AT_DIRECT, 0);
        class_addmethod(c, as_method(checkbox_mousedown), "mousedown", AT_DIRECT, 0);
        class_addmethod(c, as_method(checkbox_set), "set", AT_LONG, 0);
        class_addmethod(c, as_method(checkbox_int), "int", AT_LONG, 0);
        class_addmethod(c, as_method(checkbox_getvalueof), "getvalueof", AT_DIRECT, 0);
    }
    if (std::string_view(spec.name) == "tab") {
        class_addattr(c, static_cast<object *>(attribute_new("activetabname", _common_symbols->s_symbol, 0x202,
                                                             as_method(tab_getname), nullptr)));
        class_addmethod(c, as_method(tab_symbol), "symbol", AT_SYMBOL, 0);
        class_addmethod(c, as_method(tab_mousedown), "mousedown", AT_DIRECT, 0);
        class_addmethod(c, as_method(tab_paint), "paint", AT_DIRECT, 0);
    }
    class_register(_common_symbols->s_box, c);
}

}  // namespace

void outside_boxes_initclass()
{
    for (const OutsideClass &spec : kClasses)
        make_class(spec);
    vorl::objects::message_box_initclass();
    searchentry_initclass();
}

namespace vorl::objects {

std::string truncated_text(const char *text, double width, const char *suffix, symbol *fontname, double fontsize)
{
    t_jfont *font = jfont_create(fontname ? fontname->name : "Arial", JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, fontsize > 0 ? fontsize : 12);
    auto fits = [font, width](const std::string &s) {
        double w = 0, h = 0;
        jfont_text_measure(font, s.c_str(), &w, &h);
        return w <= width;
    };
    std::string body(text);
    while (!body.empty() && !fits(body + suffix)) {
        size_t n = body.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(body[n]) & 0xC0) == 0x80)
            --n;
        body.resize(n);
    }
    jfont_destroy(font);
    return body + suffix;
}

}  // namespace vorl::objects
