// geometry_test_support.cpp: the classes and patchers of the box geometry tests.
#include "geometry_test_support.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_vis.h"

#include <cstddef>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"

namespace vorl::test {

namespace {

// Shared by the two text classes. flags_of hands it out both when the class is set up and when a
// box is made.
constexpr long kTextFlags = BOXF_TEXTFIELD | BOXF_TEXT | BOXF_FIXWIDTH | BOXF_TEXTJUSTIFICATION;

// Set once by make_view_class. make_shown_patcher allocates from it, so geometry_up has to run
// before.
vorlclass *g_view_class = nullptr;

// Exposes a char field as an attribute stored in the object itself. A test may therefore write the
// struct field directly, and code that asks for the attribute sees the new value.
void add_char(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(
                         attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr, static_cast<long>(offset))));
}

// The same for a field of exactly four doubles. The count 4 is fixed here, so the field must be a
// double[4].
void add_doubles(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, static_cast<long>(offset))));
}

vorlclass *g_textfield_class = nullptr;

// Takes the owner as its one argument, which fits the AT_OBJECT signature given in
// make_textfield_class.
void *textfield_new(object *owner)
{
    auto *x = static_cast<geo_textfield *>(object_alloc(g_textfield_class));
    x->owner = owner;
    x->justification = 1;
    return x;
}

void textfield_textchanged(geo_textfield *x) { ++x->textchanged; }

void make_textfield_class()
{
    vorlclass *c = class_new("textfield", as_method(textfield_new), nullptr, sizeof(geo_textfield), nullptr, AT_OBJECT, 0);
    // Tells the class where the obex pointer lies in the struct. It has to follow the field if
    // geo_textfield is rearranged.
    class_obexoffset_set(c, offsetof(geo_textfield, obex));
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(geo_textfield, owner))));
    add_doubles(c, "textmargins", offsetof(geo_textfield, textmargins));
    add_char(c, "isediting", offsetof(geo_textfield, isediting));
    add_char(c, "useellipsis", offsetof(geo_textfield, useellipsis));
    add_char(c, "justification", offsetof(geo_textfield, justification));
    class_addmethod(c, as_method(textfield_textchanged), "textchanged", 0);
    g_textfield_class = c;
}

// Asked by make_box_class for the class and by box_new for each box, so the two cannot disagree. A
// name not listed here has no flags.
long flags_of(symbol *name)
{
    if (name == gensym("geotextbox") || name == gensym("geocappedtextbox"))
        return kTextFlags;
    return name == gensym("geofixbox") ? long{BOXF_FIXWIDTH} : 0L;
}

// One constructor for all the box classes: the name it is called with selects the class and the
// flags. It gives null if the box cannot be made, and make_geo_box passes that on to the test.
void *box_new(symbol *name, long argc, atom *argv)
{
    auto *x = new_self_box<geo_box>(class_getifloaded(_common_symbols->s_box, name), flags_of(name), argc, argv,
                                    false);
    if (!x)
        return nullptr;
    inlet_append(x, x, nullptr, nullptr);
    outlet_new(x, nullptr);
    // Comes last, when the box already has its inlet and outlet.
    jbox_ready(&x->box);
    return x;
}

void box_free(geo_box *x) { jbox_free(&x->box); }

// Vetoes the limits after making the candidate 3 by 4.
long veto_oksize(geo_box *, t_rect *rect, symbol *)
{
    rect->width = 3.0;
    rect->height = 4.0;
    return 0;
}

// Makes the candidate 3 by 4 and lets the limits run.
long adjust_oksize(geo_box *, t_rect *rect, symbol *)
{
    rect->width = 3.0;
    rect->height = 4.0;
    return 1;
}

// The box classes, among them one named as the application's "inlet" box: they stand in for each test.
std::vector<vorlclass *> g_box_classes;

// size must cover the struct that tests cast the box to: "inlet" passes that of geo_inlet_box,
// which has the extra field made. Without an oksize the class has no such method and goes straight
// on to the other limits.
vorlclass *make_box_class(const char *name, method oksize = nullptr, long size = sizeof(geo_box))
{
    vorlclass *c = class_new(name, as_method(box_new), as_method(box_free), size, nullptr, AT_VARARGS, 0);
    jbox_initclass(c, flags_of(gensym(name)));
    if (oksize)
        class_addmethod(c, oksize, "oksize", AT_DIRECT, 0);
    // Remembered so that geometry_up can put every class in place again on each call.
    g_box_classes.push_back(c);
    return c;
}

// The arguments are the message's symbol and then the box, for example "patching_rect" and the box
// that moved. Shorter calls are ignored, as there would be no box to record.
void geo_view_boxnotify(geo_view *x, symbol *, long argc, atom *argv)
{
    if (argc >= 2)
        x->heard->push_back({atom_getsym(argv)->name, static_cast<t_jbox *>(atom_getobj(argv + 1))});
}

// Told "vis", the view counts itself once among its patcher's visible views, as a patcher view does.
void geo_view_patchernotify(geo_view *x, symbol *, long argc, atom *argv)
{
    // The shown test stops a second "vis" from raising visviews to 2 for a single view.
    if (argc < 2 || atom_getsym(argv) != gensym("vis") || x->shown)
        return;
    x->shown = 1;
    ++static_cast<_jpatcher *>(atom_getobj(argv + 1))->visviews;
}

// The list is a plain pointer made with new in make_shown_patcher, and the view owns it. It has to
// be deleted here because the kernel frees only the object's own memory.
void view_free(geo_view *x) { delete x->heard; }

// The class has no constructor. A view comes from object_alloc, and whoever allocates it must set
// heard before any notification arrives.
void make_view_class()
{
    vorlclass *c = class_new("geoview", nullptr, as_method(view_free), sizeof(geo_view), nullptr, 0);
    add_char(c, "locked", offsetof(geo_view, locked));
    add_char(c, "presentation", offsetof(geo_view, presentation));
    add_doubles(c, "viewspan", offsetof(geo_view, viewspan));
    class_addmethod(c, as_method(geo_view_boxnotify), "boxnotify", AT_VARARGS, 0);
    class_addmethod(c, as_method(geo_view_patchernotify), "patchernotify", AT_VARARGS, 0);
    g_view_class = c;
}

}  // namespace

void geometry_up()
{
    objects_up();
    static const bool made = [] {
        jpatcher_initclass();
        jpatchercontroller_initclass();
        make_textfield_class();
        make_view_class();
        make_box_class("geobox");
        make_box_class("geotextbox");
        make_box_class("geofixbox");
        make_box_class("geovetobox", as_method(veto_oksize));
        make_box_class("geoadjustbox", as_method(adjust_oksize));
        vorlclass *capped = make_box_class("geocappedbox");
        vorlclass *cappedText = make_box_class("geocappedtextbox");
        vorlclass *inlet = make_box_class("inlet", nullptr, sizeof(geo_inlet_box));
        // Lets code that only knows the attribute "inlet" find the inlet kept in made.
        class_addattr(inlet, static_cast<object *>(attr_offset_new("inlet", _common_symbols->s_object, 0, nullptr,
                                                                   nullptr, offsetof(geo_inlet_box, made))));
        // Gives both capped classes a default patching_size, which the size limits take as the
        // maximum of 100 by 60.
        for (vorlclass *c : {capped, cappedText})
            class_attr_addattr_parse(c, "patching_size", "zaz", _common_symbols->s_float64, 0, "100. 60.");
        return true;
    }();
    (void)made;
    stand_in_class(_common_symbols->s_nobox, g_textfield_class);
    for (vorlclass *c : g_box_classes)
        stand_in_class(_common_symbols->s_box, c);
}

_jpatcher *make_hidden_patcher()
{
    return reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
}

_jpatcher *make_shown_patcher(geo_view **view)
{
    _jpatcher *p = make_hidden_patcher();
    auto *v = static_cast<geo_view *>(object_alloc(g_view_class));
    // The order matters from here on: the list must exist before the view is linked and can be
    // notified, and the link must exist before the showing, since it is the "vis" message that
    // makes the view count itself in visviews.
    v->heard = new std::vector<std::pair<std::string, t_jbox *>>;
    jpatcher_linkview(p, &v->ob);
    jpatcher_vis_imp(p, 0);
    *view = v;
    return p;
}

void free_patcher(_jpatcher *p, geo_view *view)
{
    // The patcher goes first, so that the view and its list still exist for anything sent while
    // the boxes are torn down.
    object_free(p);
    if (view)
        object_free(view);
}

geo_box *make_geo_box(_jpatcher *p, const char *class_name, const char *attributes)
{
    // The text is passed as an argument of "%s" so that a percent sign in it is not read as a
    // format. Empty text makes no dictionary, and the box is then created with the patcher as its
    // only argument.
    _dictionary *d = attributes[0] ? dictionary_sprintf("%s", attributes) : nullptr;
    atom av[2];
    atom_setobj(av, p);
    if (d)
        atom_setobj(av + 1, d);
    auto *box = reinterpret_cast<geo_box *>(object_new_typed(_common_symbols->s_box, gensym(class_name), d ? 2 : 1, av));
    // The dictionary belongs to this function and is needed only during creation.
    if (d)
        object_free(d);
    return box;
}

// The cast holds because geometry_up puts the double in place of the "textfield" class. A box
// without a text field gives null.
geo_textfield *textfield_of(geo_box *box) { return reinterpret_cast<geo_textfield *>(box->box.textfield); }

std::vector<std::string> heard(const geo_view *view)
{
    std::vector<std::string> messages;
    for (const auto &[message, box] : *view->heard)
        messages.push_back(message);
    return messages;
}

std::vector<std::string> heard_about(const geo_view *view, const geo_box *box)
{
    std::vector<std::string> messages;
    // Compares addresses of the box header, which is what the view recorded, and keeps the order
    // of arrival.
    for (const auto &[message, about] : *view->heard)
        if (about == &box->box)
            messages.push_back(message);
    return messages;
}

// These must agree with the plain font metrics that the tests run under. At size 10, five
// characters are 30 wide and two lines are 24 high.
double plain_width(double size, double characters) { return 0.6 * size * characters; }
double plain_height(double size, double lines) { return 1.2 * size * lines; }

}  // namespace vorl::test
