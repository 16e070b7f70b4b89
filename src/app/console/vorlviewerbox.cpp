// vorlviewerbox.cpp: the console viewer box: its class and attributes, which console it shows, how the
// console's notifications reach its model and component, the filters set on it, and the messages
// posted into a private console.
#include "app/console/vorlviewerbox.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

#include "app/console/object_reveal.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using namespace vorl::console;

// Defines the box class that puts a console's rows into a patcher. Making a box settles its
// attributes first, then takes the global console or makes a private one, builds the model on it
// and attaches the box as a listener. From then on viewer_notify receives the console's
// notifications and updates the model before the component, so the list draws from current rows.
// Messages sent to a box are posted into its console, and their rows show by that same route. The
// component is held through a pointer that can be empty, so callers test it before use.
constexpr long kClassFlags = 0x142000;
constexpr long kBoxFlags = 0x142;

vorlclass *s_class = nullptr;

// Each colour attribute, its field and the theme colour it starts from.
struct ColourAttr {
    const char *name;
    size_t offset;
    const char *theme;
};
// One table drives the starting colours, the links to the theme and the class attributes. A new
// colour needs a t_jrgba field in the struct and one row here, and the offset must name that
// field, because it is later read through a cast that checks nothing.
const ColourAttr kColours[] = {
    {"bgcolor", offsetof(t_vorlviewerbox, bgcolor), "inspector_background"},
    {"stripe2", offsetof(t_vorlviewerbox, stripe2), "refbar_stripe2"},
    {"errorbg1", offsetof(t_vorlviewerbox, errorbg1), "vorlwindow_errorbackground"},
    {"errorbg2", offsetof(t_vorlviewerbox, errorbg2), "vorlwindow_errorbackground2"},
    {"errortext", offsetof(t_vorlviewerbox, errortext), "vorlwindow_errortext"},
    {"warntext", offsetof(t_vorlviewerbox, warntext), "vorlwindow_warningtext"},
    {"warnbg1", offsetof(t_vorlviewerbox, warnbg1), "vorlwindow_warningbackground1"},
    {"warnbg2", offsetof(t_vorlviewerbox, warnbg2), "vorlwindow_warningbackground2"},
    {"bugtext", offsetof(t_vorlviewerbox, bugtext), "vorlwindow_bugtext"},
    {"posttext", offsetof(t_vorlviewerbox, posttext), "vorlwindow_posttext"},
    {"postobject", offsetof(t_vorlviewerbox, postobject), "vorlwindow_postobject"},
    {"hilitetext", offsetof(t_vorlviewerbox, hilitetext), "toolbar_enabled_on"},
    {"selectionbg", offsetof(t_vorlviewerbox, selectionbg), "vorlwindow_selection_background"},
};

t_jrgba &colour_field(t_vorlviewerbox *x, const ColourAttr &a)
{
    // The offset counts bytes from the start of the struct, hence the step through a char pointer
    // before the cast to the colour type.
    return *reinterpret_cast<t_jrgba *>(reinterpret_cast<char *>(x) + a.offset);
}

bool is_private(const t_vorlviewerbox *x) { return !x->globalvorlwindow; }

// The model's rows, from scratch.
void rebuild(t_vorlviewerbox *x, bool deselect)
{
    // The model comes first: the component asks it for the rows as soon as it is told that they
    // changed.
    x->model->updateData();
    if (EventViewerComponent *c = vorlviewerbox_component(x)) {
        // The list keeps its selection as row indexes, so after a clear an old index could point
        // at a different row or at none.
        if (deselect)
            c->list().deselectAllRows();
        c->rowsChanged(true);
    }
}

void scroll_to_end(t_vorlviewerbox *x)
{
    EventViewerComponent *c = vorlviewerbox_component(x);
    if (c && x->model->getNumRows() > 0)
        c->list().scrollToEnsureRowIsOnscreen(x->model->getNumRows());
}

// Messages sent to the box are posted into its own console, without a source.
void post(t_vorlviewerbox *x, const char *text) { vorlwindow_poststring(x->console, nullptr, 0, 7, text); }

void post_atoms(t_vorlviewerbox *x, const char *before, long argc, atom *argv)
{
    // With before "set" and the atoms 1 and 2 the line becomes "set 1 2". With an empty before, as
    // for a list, no leading space is added. If the atoms give no text, before is posted alone.
    std::string line = before;
    if (argc > 0) {
        char *text = nullptr;
        long size = 0;
        if (atom_gettext(argc, argv, &size, &text, ATOMTEXT_NO_QUOTE) == 0 && text) {
            if (!line.empty())
                line += ' ';
            line += text;
            // atom_gettext allocates the text for its caller, so it is freed here once the line
            // holds a copy.
            sysmem_freeptr(text);
        }
    }
    post(x, line.c_str());
}

void viewer_bang(t_vorlviewerbox *x) { post(x, "bang"); }
void viewer_int(t_vorlviewerbox *x, long n) { post(x, std::to_string(n).c_str()); }
void viewer_float(t_vorlviewerbox *x, double f)
{
    // Going through an atom gives a lone float the same text form as a float inside a list.
    atom a;
    atom_setfloat(&a, f);
    post_atoms(x, "", 1, &a);
}
void viewer_list(t_vorlviewerbox *x, symbol *, long argc, atom *argv) { post_atoms(x, "", argc, argv); }
void viewer_anything(t_vorlviewerbox *x, symbol *s, long argc, atom *argv) { post_atoms(x, s->name, argc, argv); }

long viewer_notify(t_vorlviewerbox *x, symbol *s, symbol *message, object *sender, void *data)
{
    static symbol *const add = gensym("add");
    static symbol *const clear = gensym("clear");
    static symbol *const invalidate = gensym("invalidate");
    static symbol *const font = gensym("font");
    static symbol *const attr_modified = gensym("attr_modified");
    static symbol *const now = gensym("now");
    // Two senders matter here, the console the box is attached to and the box itself. Console
    // messages that are handled return at once, and the rest fall through to jbox_notify.
    if (sender == reinterpret_cast<object *>(x->console)) {
        if (message == add) {
            // The order counts: the model takes in the new rows, the component learns of them, and
            // only then can the list scroll to an end that includes them.
            x->model->addNewRows();
            vorlviewerbox_refresh(x);
            // Either the box's own autoscroll or the "now" attribute of its controller keeps the
            // newest row in view. A box without a controller has only the first.
            if (x->autoscroll || (x->controller && object_attr_getlong(x->controller, now)))
                scroll_to_end(x);
            return 0;
        }
        if (message == invalidate || message == clear) {
            // What the model holds for deleted rows goes before the rebuild. Both messages rebuild
            // everything, but only "clear" drops the selection. vorlwindow_delete sends "clear" as
            // well, so deleting a few rows also deselects.
            x->model->dropDeletedMeasures();
            rebuild(x, message == clear);
            return 0;
        }
        if (message == font) {
            if (const auto *f = static_cast<const t_vorlviewerbox_font *>(data))
                vorlviewerbox_setfont(x, f->name, f->size);
            return 0;
        }
    }
    if (sender == &x->box.b_ob && message == attr_modified) {
        // For attr_modified the data is the attribute object, which is asked for its name. A font
        // change has to update row heights and the model's font, while for other attributes, such
        // as a colour, a repaint is enough.
        symbol *name = static_cast<symbol *>(object_method(data, gensym("getname")));
        if (name == _common_symbols->s_fontname || name == _common_symbols->s_fontsize)
            vorlviewerbox_setfont(x, x->box.fontname, x->box.fontsize);
        else if (EventViewerComponent *c = vorlviewerbox_component(x))
            c->repaint();
    }
    // The box's own attribute changes are passed on too, so the standard box handling still sees
    // them.
    return jbox_notify(&x->box, s, message, sender, data);
}

void viewer_showonlyerrors(t_vorlviewerbox *x, long flag)
{
    // Kind 1 is the one that the row colouring treats as an error, and -1 stands for no
    // restriction to errors. An unchanged value returns early and spares a full rebuild.
    const int kind = flag ? 1 : -1;
    if (kind == x->model->filter().kind)
        return;
    x->model->filter().kind = kind;
    rebuild(x, false);
}

void viewer_classfilter(t_vorlviewerbox *x, symbol *name, long clear)
{
    ViewerFilter &f = x->model->filter();
    // Clearing comes before adding, so one call can replace the list: with clear set and a name
    // "foo", the list ends up holding just "foo". A null or empty name with clear set only empties
    // it.
    if (clear)
        f.classes.clear();
    if (name && name->name[0])
        f.classes.push_back(name);
}

void viewer_patcherfilter(t_vorlviewerbox *x, object *patcher, long add, long sidebar, long clear)
{
    ViewerFilter &f = x->model->filter();
    if (clear)
        f.patchers.clear();
    if (!patcher)
        return;
    // The sidebar patcher is a single slot that each such call overwrites or empties, apart from
    // the list below. In the list, adding does not look for duplicates and removing takes out the
    // first match, so a patcher added twice has to be removed twice.
    if (sidebar) {
        f.sidebar = add ? patcher : nullptr;
    } else if (add) {
        f.patchers.push_back(patcher);
    } else if (auto at = std::find(f.patchers.begin(), f.patchers.end(), patcher); at != f.patchers.end()) {
        f.patchers.erase(at);
    }
}

void viewer_textfilter(t_vorlviewerbox *x, const char *text) { x->model->setTextFilter(text ? text : ""); }

long viewer_performfilter(t_vorlviewerbox *x, Postrow *row) { return row && x->model->performFilter(*row); }

void viewer_rowdoubleclicked(t_vorlviewerbox *x, long row)
{
    // The row number may no longer name a row, in which case rowAt gives null and nothing is
    // revealed.
    if (const Postrow *r = x->model->rowAt(static_cast<int>(row)))
        postrow_reveal(r);
}

void viewer_selectionchanged(t_vorlviewerbox *x)
{
    if (x->controller)
        object_method(x->controller, gensym("refreshcommands"));
}

void viewer_focus(t_vorlviewerbox *x, bool focused)
{
    x->focused = focused;
    jbox_redraw(&x->box);
}
void viewer_focusgained(t_vorlviewerbox *x) { viewer_focus(x, true); }
void viewer_focuslost(t_vorlviewerbox *x) { viewer_focus(x, false); }
void viewer_scrolltoend(t_vorlviewerbox *x) { scroll_to_end(x); }

void viewer_refresh_deferred(t_vorlviewerbox *x, symbol *, long, atom *) { vorlviewerbox_refresh(x); }
// A view that shows again refreshes once the current event is done.
void viewer_patcherview_vis(t_vorlviewerbox *x) { defer_low(x, as_method(viewer_refresh_deferred), nullptr, 0, nullptr); }

void *viewer_new(symbol *, long argc, atom *argv)
{
    // The attributes are read from this dictionary further down, so without one no box is made.
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_vorlviewerbox *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0) {
        // Freeing the object runs viewer_free, which therefore has to cope with the fields that
        // are set only below this point.
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->fontname = gensym("Arial");
    x->fontsize = 12;
    // Lines are one and a half font heights tall: a height of 12 gives 18.
    x->lineheight = static_cast<long>(1.5 * juce::Font(x->fontname->name, 12, juce::Font::plain).getHeight());
    // Theme colours go in first as defaults, the dictionary then overwrites those it holds, and
    // linking comes last.
    for (const ColourAttr &a : kColours)
        jcolor_getcolor(gensym(a.theme), &colour_field(x, a), nullptr);
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    vorlviewerbox_linkcolors(x);
    // This can be decided only after the dictionary was processed, since globalvorlwindow is one
    // of its attributes. Only a private console gets an inlet, the way in for messages to be
    // posted there.
    if (x->globalvorlwindow) {
        x->console = vorlwindow_global();
    } else {
        x->console = vorlwindow_new();
        inlet_new(x, nullptr);
    }
    x->model = new VorlWindowEventViewerModel(x->console, &x->box.b_ob);
    // A SafePointer turns null by itself when its component is deleted, so the box never keeps a
    // dangling one. It starts out null, until a patcher view asks for a component.
    x->component = new juce::Component::SafePointer<EventViewerComponent>;
    // Attaching comes after the model exists, because viewer_notify uses the model without testing
    // it.
    object_attach_byptr(&x->box.b_ob, reinterpret_cast<object *>(x->console));
    jbox_ready(&x->box);
    return x;
}

// A box whose making failed half way is freed too: it may have no component, model or console yet.
void viewer_free(t_vorlviewerbox *x)
{
    if (x->component) {
        // The component was built on the model, so it has to go first. Deleting null is harmless
        // when no view has one.
        delete x->component->getComponent();
        delete x->component;
    }
    delete x->model;
    jbox_free(&x->box);
    if (!x->console)
        return;
    object_detach_byptr(&x->box.b_ob, reinterpret_cast<object *>(x->console));
    // A private console belongs to its box and ends with it. The global one is shared with other
    // users and is only detached from.
    if (is_private(x))
        object_free(x->console);
}

void add_char(vorlclass *c, const char *name, size_t offset)
{
    // The attribute reads and writes a single char, so the offset must belong to a char field of
    // the struct.
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr,
                                                           static_cast<long>(offset))));
}

}  // namespace

void vorlviewerbox_initclass()
{
    // s_class is set at the very end, so a second call returns here and viewer_new finds a class
    // with its attributes and methods in place.
    if (s_class)
        return;
    vorlclass *c = class_new("vorlviewerbox", as_method(viewer_new), as_method(viewer_free), sizeof(t_vorlviewerbox),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, kClassFlags);
    add_char(c, "showcontextmenu", offsetof(t_vorlviewerbox, showcontextmenu));
    add_char(c, "globalvorlwindow", offsetof(t_vorlviewerbox, globalvorlwindow));
    for (const ColourAttr &a : kColours)
        class_addattr(c, static_cast<object *>(attr_offset_array_new(a.name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                     nullptr, 0, static_cast<long>(a.offset))));
    add_char(c, "focused", offsetof(t_vorlviewerbox, focused));
    add_char(c, "autoscroll", offsetof(t_vorlviewerbox, autoscroll));

    class_addmethod(c, as_method(vorlviewerbox_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_patcherview_vis), "patcherview_vis", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_rowdoubleclicked), "rowdoubleclicked", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_selectionchanged), "selectionchanged", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlviewerbox_background), "background", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlviewerbox_textcolor), "textcolor", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlviewerbox_name_textcolor), "name_textcolor", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_showonlyerrors), "showonlyerrors", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_classfilter), "classfilter", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_patcherfilter), "patcherfilter", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_textfilter), "textfilter", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlviewerbox_contextmenu), "contextmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlviewerbox_tinge), "tinge", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_performfilter), "performfilter", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_scrolltoend), "scrolltoend", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_focusgained), "focusgained", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_focuslost), "focuslost", AT_DIRECT, 0);
    class_addmethod(c, as_method(viewer_bang), "bang", 0);
    class_addmethod(c, as_method(viewer_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(viewer_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(viewer_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(viewer_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

vorl::console::EventViewerComponent *vorlviewerbox_component(t_vorlviewerbox *x)
{
    // Two things can be missing: the holder, until viewer_new has made it, and the component
    // inside it, before the first patcher view or after the component was deleted.
    return x->component ? x->component->getComponent() : nullptr;
}

void vorlviewerbox_refresh(t_vorlviewerbox *x)
{
    if (EventViewerComponent *c = vorlviewerbox_component(x))
        c->rowsChanged(false);
}

void vorlviewerbox_setfont(t_vorlviewerbox *x, symbol *name, double size)
{
    // Each half is optional and keeps its old value when left out, so a name of null with size 14
    // changes the size alone.
    if (name)
        x->fontname = name;
    if (size > 0)
        x->fontsize = size;
    const juce::Font font(x->fontname->name, static_cast<float>(x->fontsize), juce::Font::plain);
    // The cast drops the fraction: size 13 gives 19.5 and so a line height of 19. The component is
    // told last, once the model has the new font.
    x->lineheight = static_cast<long>(1.5f * font.getHeight());
    x->model->setFont(font.withPointHeight(static_cast<float>(x->fontsize)));
    if (EventViewerComponent *c = vorlviewerbox_component(x))
        c->fontChanged();
}

void vorlviewerbox_clearfilterlist(t_vorlviewerbox *x) { x->model->filter().clearLists(); }

void vorlviewerbox_linkcolors(t_vorlviewerbox *x)
{
    // The theme colour is the source and the attribute the follower, both found by name, so the
    // names in the table must match the registered attributes.
    for (const ColourAttr &a : kColours)
        jcolor_linkcolor(&x->box.b_ob, gensym(a.theme), gensym(a.name));
}
