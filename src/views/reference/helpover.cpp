// helpover.cpp: the help overlay and its bubble: the help patcher of the operator when there is one,
// else a small locked patcher with the bubble, the operator's text and the documentation button, shown
// in a popup under the box; it frees itself when its box, its patcher or its popup goes, or when the
// documentation opens.
#include "views/reference/helpover.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "database/vorldb/xml_textslurp.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/xmltree.h"

namespace {

using vorl::as_method;

// Explains an operator by loading its help patcher or, failing that, by building a small patcher
// and showing it in a popup. helpover_new decides between the two and fills the overlay,
// make_bubble creates the patcher's boxes, and a later "vis" message creates the popup view on
// first use. The overlay listens to the explained box, its own patcher and the button, and their
// notifications end its life. Clicks and the popup's hiding go through defer_low, so the overlay
// is freed after the message that caused it has returned. The same line height calculation sizes
// both the patcher and the popup.
vorlclass *s_helpover_class = nullptr;

constexpr double kBubbleWidth = 200;
constexpr double kTextWidth = 183;
constexpr double kFontSize = 12;
// Bounds both the text taken out of a markup description and the finished bubble line, terminator
// included; longer text is cut.
constexpr size_t kTextCapacity = 4096;
constexpr long kBubbleBoxFlags = 558;

// newobject_sprintf may yield null, so the null test comes before the address of the member is
// taken.
object *box_object(t_jbox *box) { return box ? &box->b_ob : nullptr; }

// The converter hands back its own allocation, which is copied and then released here. If it gives
// null, the text is returned unescaped.
std::string escaped_entities(const std::string &text)
{
    long length = static_cast<long>(text.size());
    char *copy = xmltree_convert_entities(text.c_str(), &length);
    if (!copy)
        return text;
    std::string out(copy);
    sysmem_freeptr(copy);
    return out;
}

// The text content of a description written in markup, or the description itself when it does not
// parse as markup.
std::string description_text(const char *description)
{
    // The wrapper gives the description a single root element, so "Adds <b>two</b> inputs" can be
    // read as a document. Plain text such as "a < b" does not parse, and out then keeps the
    // description as it was given.
    const std::string wrapped = "<desc>" + std::string(description ? description : "") + "</desc>";
    t_xmltree_document *doc = xmltree_document_new();
    if (!doc)
        return description ? description : "";
    std::string out = description ? description : "";
    if (xmltree_document_read_frombuffer(doc, wrapped.c_str(), static_cast<long>(wrapped.size())) == 0) {
        char text[kTextCapacity] = "";
        xml_textslurp(&doc->n, text, sizeof text);
        out = text;
    }
    object_free(doc);
    return out;
}

// Has the argument list defer_low calls with, of which only the overlay is used.
void free_deferred(t_helpover *x, symbol *, long, atom *) { object_free(x); }

void free_later(t_helpover *x) { defer_low(x, as_method(free_deferred), nullptr, 0, nullptr); }

// The overlay is freed first, and nothing after that reads x: the page name is a constant and the
// receiver is found through its global symbol. With no object bound to "vorl" the bubble just
// closes.
void opendoc_deferred(t_helpover *x, symbol *, long, atom *)
{
    object_free(x);
    if (object *vorl = vorl::symbol_boundobject(gensym("vorl"))) {
        atom page;
        atom_setsym(&page, gensym("/userguide/joxa/_joxa_overview"));
        object_method_typed(vorl, gensym("showdoc"), 1, &page, nullptr);
    }
}

void opendoc_later(t_helpover *x) { defer_low(x, as_method(opendoc_deferred), nullptr, 0, nullptr); }

// The bubble's patcher (Algorithm 2).
void make_bubble(t_helpover *x)
{
    _jpatcher *p = jpatcher_new_sprintf("@defrect 0 0 1000 1000 @bgcolor 1. 1. 1. 0. @presentation 0 "
                                        "@boxfadetime 0 @noedit 1 @toolbarid \"\"");
    // x->patcher stays null here, and helpover_vis then returns without showing anything.
    if (!p)
        return;
    x->patcher = &p->p_ob;
    object_attr_setchar(x->patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(x->patcher, gensym("enablevscroll"), 0);
    // The bubble is made as tall as its text needs. The helpoverui box fills the whole patcher as
    // background, and the markup box begins 16 pixels down, below the point, so it gets height -
    // 16.
    const double height = vorl::views::reference::helpover_height(x->text);
    double rect[4] = {0, 0, kBubbleWidth, height};
    object_attr_setdouble_array(x->patcher, gensym("defrect"), 4, rect);
    newobject_sprintf(p, "@vorlclass helpoverui @patching_rect %.2f %.2f %.2f %.2f", 0.0, 0.0, kBubbleWidth, height);
    symbol *font = preferences_getsystemfontname();
    // The size is cast to int because the format reads it with %d, while the constant is a double
    // for jfont_create.
    x->markup = box_object(newobject_sprintf(p,
                                             "@vorlclass markup @patching_rect %.2f %.2f %.2f %.2f @border 8 "
                                             "@fontname \"%s\" @fontsize %d",
                                             0.0, 16.0, kBubbleWidth, height - 16, font->name,
                                             static_cast<int>(kFontSize)));
    if (x->markup) {
        const std::string line = vorl::views::reference::helpover_text(x->operatorname->name, x->text);
        atom a;
        atom_setsym(&a, gensym(line.c_str()));
        object_method_typed(x->markup, gensym("prepend2"), 1, &a, nullptr);
        // The markup box gets the overlay as listener and "linkaction" as the message name, which
        // is the name helpover_linkaction is registered under in helpover_initclass. The two names
        // must stay the same.
        object_attr_setobj(x->markup, gensym("listener"), &x->ob);
        object_attr_setsym(x->markup, gensym("listenermessage"), gensym("linkaction"));
        double white[4] = {1, 1, 1, 1}, link[4] = {.43, .82, 1, 1};
        object_attr_setdouble_array(x->markup, gensym("textcolor"), 4, white);
        object_attr_setdouble_array(x->markup, gensym("linkcolor"), 4, link);
        object_attr_setlong(x->markup, gensym("linkunderline"), 0);
        object_attr_setlong(x->markup, gensym("linkbold"), 1);
    }
    x->button = box_object(newobject_sprintf(p,
                                             "@vorlclass svgcolor @patching_rect %.2f %.2f %.2f %.2f "
                                             "@filename reference.svg @draggable 0 @hint \"%s\"",
                                             175.0, 22.0, 16.0, 16.0, str_tr("Open Joxa Documentation")));
    if (x->button) {
        // Attaching makes the button's "mouseup" reach helpover_notify. helpover_free and the
        // patcher branch of helpover_notify undo it.
        object_attach_byptr_register(&x->ob, x->button, _common_symbols->s_box);
        object_method(jbox_get_object(reinterpret_cast<t_jbox *>(x->button)), gensym("clear"));
        // Opaque black remains if the colour lookup leaves the variable alone. The eight atoms are
        // opaque black followed by the looked-up colour, each as red, green, blue and alpha.
        t_jrgba off{0, 0, 0, 1};
        jcolor_getcolor(gensym("toolbar_enabled_off"), &off, nullptr);
        atom remap[8];
        const double values[8] = {0, 0, 0, 1, off.red, off.green, off.blue, off.alpha};
        for (int i = 0; i < 8; ++i)
            atom_setfloat(remap + i, values[i]);
        object_method_typed(jbox_get_object(reinterpret_cast<t_jbox *>(x->button)), gensym("remap_off"), 8, remap,
                            nullptr);
    }
    // Lets helpover_notify hear when the patcher is freed by something other than the overlay.
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
}

// "vis": the popup under the middle of the box (Algorithm 3).
void helpover_vis(t_helpover *x)
{
    // Without a patcher there is nothing to show, and without an owner view the box has no place
    // on screen to hang the popup from.
    if (!x->patcher || !x->ownerview)
        return;
    // The view is made and placed once; a later "vis" shows the same view where it is, without
    // measuring the box again.
    if (!x->view) {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(x->box), x->ownerview, &r);
        // The anchor is the middle of the box's lower edge, 3 pixels below it, in screen
        // coordinates. Half the bubble's width is then taken off: an anchor at x = 500 puts the
        // left edge at 500 - 100 = 400, so the point at the bubble's middle meets the anchor.
        long sx = 0, sy = 0;
        vorl::views::patcherview_canvastoscreen(reinterpret_cast<_patcherview *>(x->ownerview), r.x + r.width / 2,
                                   r.y + r.height + 3, &sx, &sy);
        double rect[4] = {0, 0, kBubbleWidth, vorl::views::reference::helpover_height(x->text)};
        rect[0] = static_cast<double>(sx) - rect[2] / 2;
        rect[1] = static_cast<double>(sy);
        object_attr_setdouble_array(x->patcher, gensym("defrect"), 4, rect);
        _dictionary *options = dictionary_sprintf("@autodismiss 1 @followownerview 1 @borderthickness 0. "
                                                  "@bordercornersize 2. @candragbackground 0");
        // The owner view is entered as borrowed because options is freed a few lines on, and that
        // must not take the caller's view with it.
        dictionary_appendobject_flags(options, gensym("ownerview"), x->ownerview, DICTIONARY_ENTRY_BORROWED);
        atom args[3];
        atom_setobj(args, x->patcher);
        atom_setsym(args + 1, gensym("jpopupholder"));
        atom_setobj(args + 2, options);
        x->view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, 3, args));
        object_free(options);
        if (!x->view)
            return;
        // Makes the overlay the popup's owner; helpover_patcherview_invis is its method for the
        // popup being hidden.
        object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
    }
    object_method(x->view, _common_symbols->s_vis);
}

long helpover_isvisible(t_helpover *x)
{
    return x->view && object_attr_getlong(x->view, gensym("visible")) ? 1 : 0;
}

// The popup is still in the middle of its own message here, and freeing the overlay frees the
// patcher and the popup with it, hence the deferred free.
void helpover_patcherview_invis(t_helpover *x, object *) { free_later(x); }

void helpover_linkaction(t_helpover *x, symbol *, long, atom *) { opendoc_later(x); }

void helpover_notify(t_helpover *x, symbol *, symbol *message, object *sender, void *)
{
    if (message == _common_symbols->s_free) {
        // The pointer is detached and cleared before the free, so helpover_free skips the box that
        // is already going and only tears down the button and the patcher.
        if (sender == x->box) {
            object_detach_byptr(&x->ob, x->box);
            x->box = nullptr;
            object_free(x);
        } else if (sender == x->patcher) {
            // The button and the view go with the patcher, so all three pointers are cleared
            // before the free. helpover_free then has just the explained box left to detach, and
            // does not free the patcher a second time.
            object_detach_byptr(&x->ob, x->patcher);
            if (x->button)
                object_detach_byptr(&x->ob, x->button);
            x->patcher = nullptr;
            x->button = nullptr;
            x->view = nullptr;
            object_free(x);
        }
        return;
    }
    // Messages are compared as pointers, which works because gensym gives one symbol for each
    // name.
    if (message == gensym("mouseup") && sender == x->button)
        opendoc_later(x);
}

// Detaching from the patcher comes before freeing it, so its free notification does not come back
// to helpover_notify and start a second free of the overlay. The button is detached while its
// patcher still exists.
void helpover_free(t_helpover *x)
{
    if (x->box)
        object_detach_byptr(&x->ob, x->box);
    if (x->button)
        object_detach_byptr(&x->ob, x->button);
    if (x->patcher) {
        object_detach_byptr(&x->ob, x->patcher);
        // The popup view goes with its patcher.
        object_free(std::exchange(x->patcher, nullptr));
    }
}

void *helpover_new_direct(object *ownerview, symbol *prefix, object *box, symbol *operatorname, const char *text)
{
    return helpover_new(ownerview, prefix, box, operatorname, text);
}

// The bubble behind the text: a rounded body with a point up at the box.
void helpoverui_paint(t_jbox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(x, view, &r) != 0)
        return;
    t_jrgba fill{0.15, 0.15, 0.15, 0.95};
    jcolor_getcolor(gensym("clue_background"), &fill, nullptr);
    jgraphics_set_source_jrgba(g, &fill);
    // The body starts 8 pixels down to leave room for the point. At a width of 200 the point runs
    // from (92, 8.5) up to (100, 0) and down to (108, 8.5); its base reaches half a pixel into the
    // body, so no gap shows between them.
    jgraphics_rectangle_rounded(g, 0, 8, r.width, r.height - 8, 6, 6);
    jgraphics_fill(g);
    jgraphics_move_to(g, r.width / 2 - 8, 8.5);
    jgraphics_line_to(g, r.width / 2, 0);
    jgraphics_line_to(g, r.width / 2 + 8, 8.5);
    jgraphics_close_path(g);
    jgraphics_fill(g);
}

void *helpoverui_new(symbol *, long argc, atom *argv)
{
    // Looked up once and kept, so helpoverui must be registered before the first of its boxes is
    // made; a null from that first lookup would stay.
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("helpoverui"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    auto *x = d && c ? static_cast<t_jbox *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    if (jbox_new(x, kBubbleBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    // The box acts as its own object. The attributes from the dictionary are applied before
    // jbox_ready announces the box as complete.
    x->object = &x->b_ob;
    attr_dictionary_process(x, d);
    jbox_ready(x);
    return x;
}

void helpoverui_free(t_jbox *x) { jbox_free(x); }

}  // namespace

void helpover_initclass()
{
    if (s_helpover_class)
        return;
    vorlclass *c = class_new("helpover", as_method(helpover_new_direct), as_method(helpover_free), sizeof(t_helpover),
                             nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(helpover_vis), "vis", 0);
    class_addmethod(c, as_method(helpover_isvisible), "isvisible", 0);
    class_addmethod(c, as_method(helpover_patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(helpover_linkaction), "linkaction", AT_VARARGS, 0);
    class_addmethod(c, as_method(helpover_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_helpover_class = c;

    vorlclass *ui = class_new("helpoverui", as_method(helpoverui_new), as_method(helpoverui_free), sizeof(t_jbox),
                              nullptr, AT_VARARGS, 0);
    // Set because helpoverui_new takes its arguments as a dictionary and gives up without one.
    ui->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(ui, 0);
    class_addmethod(ui, as_method(helpoverui_paint), "paint", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, ui);
}

// Registers the classes itself, so a direct call needs no earlier setup. A caller may get a help
// patcher back instead of an overlay, and so must not treat the result as a t_helpover without
// checking.
object *helpover_new(object *ownerview, symbol *prefix, object *box, symbol *operatorname, const char *text)
{
    static symbol *const helpname = gensym("helpname");
    helpover_initclass();
    if (!box || !operatorname)
        return nullptr;
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    // Only looks the method up; it is called further down, once it is settled that an overlay is
    // made.
    method ask = o ? zgetfn(o, helpname) : nullptr;
    char file[VORL_PATH_CHARS];
    std::snprintf(file, sizeof file, "%s",
                  vorl::views::reference::helpover_filename(prefix ? prefix->name : "", operatorname->name).c_str());
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(file, &path, &type, nullptr, 0) == 0) {
        atom placeholders[10];
        crosshatch(placeholders);
        if (object *help = fileload_extended(file, path, type, 10, placeholders, nullptr))
            return help;
    }
    auto *x = static_cast<t_helpover *>(object_alloc(s_helpover_class));
    if (!x)
        return nullptr;
    x->box = box;
    x->ownerview = ownerview;
    x->operatorname = operatorname;
    x->prefix = prefix ? prefix : _common_symbols->s_empty;
    x->module = gensym("common");
    // Only the pointer is kept, and helpover_vis measures the text again when it makes the popup,
    // so the string must outlive this call.
    x->text = text ? text : "";
    x->helpname = _common_symbols->s_empty;
    if (ask) {
        char name[1024] = "";
        vorl::as_fn<void (*)(object *, char *)>(ask)(o, name);
        name[sizeof name - 1] = 0;
        if (name[0])
            x->helpname = gensym(name);
    }
    // From here on the overlay is notified when the box goes. The box must already be in x->box,
    // since helpover_notify compares the sender with it.
    object_attach_byptr_register(&x->ob, box, _common_symbols->s_nobox);
    make_bubble(x);
    return &x->ob;
}

namespace vorl::views::reference {

std::string helpover_filename(const char *prefix, const char *operatorname)
{
    static const std::pair<std::string_view, const char *> forms[] = {
        {"+", "plus"}, {"-", "minus"}, {"*", "times"}, {"/", "div"},   {"%", "mod"},   {">", "gt"},
        {"<", "lt"},   {"==", "eq"},   {"!=", "noteq"}, {"<=", "lte"}, {">=", "gte"},
    };
    std::string name = operatorname ? operatorname : "";
    // The whole name must match, so "+=" is left as it is. No replacement is itself an operator in
    // the table, so running on after a match changes nothing more. With the prefix "joxa", "<="
    // gives "joxa-lte.vorlhelp".
    for (const auto &[op, form] : forms)
        if (name == op)
            name = form;
    std::string file = std::string(prefix ? prefix : "") + "-" + name + ".vorlhelp";
    if (file.size() >= 2048)
        file.resize(2047);
    return file;
}

std::string helpover_text(const char *operatorname, const char *description)
{
    char line[kTextCapacity];
    // The temporary strings live until the end of the full call, so their c_str pointers hold
    // while the line is formatted. Name and description are escaped on their own, which leaves the
    // surrounding link and break tags as markup.
    std::snprintf(line, sizeof line, "<a href=\"doc\" title=\"%s\">%s</a><br /><br />%s<br />",
                  escaped_entities(str_tr("Open Operator Documentation")).c_str(),
                  escaped_entities(operatorname ? operatorname : "").c_str(),
                  escaped_entities(description_text(description)).c_str());
    return line;
}

double helpover_height(const char *description)
{
    t_jfont *font = jfont_create(preferences_getsystemfontname()->name, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, kFontSize);
    if (!font)
        return 36;
    double width = 0, height = 0, lineheight = 0;
    long lines = 0;
    jfont_text_measuretext_wrapped(font, description ? description : "", kTextWidth, 1, &width, &height, &lines);
    // Measures a short word for the height of one line; the width it writes is not used.
    jfont_text_measure(font, "foo", &width, &lineheight);
    jfont_destroy(font);
    if (lines < 2)
        lines = 2;
    // Adding 0.5 before floor rounds to the nearest pixel. With a line height of 14.4, a one-line
    // description counts as 2 lines, so 3 * 14.4 = 43.2 becomes 43, and 43 + 36 = 79.
    return std::floor(static_cast<double>(lines + 1) * lineheight + 0.5) + 36;
}

}  // namespace vorl::views::reference
