// edit_view.cpp: the stand-in view and typed box classes of the box creation and typing tests.
#include "patcher/support/edit_view.h"

#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/kept_textfield.h"
#include "support/patcher/self_box.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Gives a patcher a view without a window and boxes that can be typed into, so that edits can be
// run and then checked. link_edit_view() allocates the view, fills it and links it to the patcher;
// the view's methods then answer from its fields or append to its lists, which the test reads
// directly. typed_boxes_up() puts the box classes in place, and they share one constructor that
// tells them apart by name. The view has to be unlinked before its patcher is freed.
template <std::vector<atom> *edit_view::*List>
long get_list(edit_view *x, void *, long *ac, atom **av)
{
    const std::vector<atom> &list = *(x->*List);
    char made = 0;
    // A failed allocation returns before anything is copied, so the caller's array isn't written
    // to.
    if (atom_alloc_array(static_cast<long>(list.size()), ac, av, &made) != 0)
        return -1;
    // The count is set again after the copy, so it is the length of the list whatever the
    // allocation left there.
    std::copy(list.begin(), list.end(), *av);
    *ac = static_cast<long>(list.size());
    return 0;
}

// The atoms are copied in and replace the old list as a whole; a count of 0 leaves it empty.
template <std::vector<atom> *edit_view::*List>
long set_list(edit_view *x, void *, long ac, atom *av)
{
    (x->*List)->assign(av, av + ac);
    return 0;
}

void view_visible(edit_view *x, t_rect *r) { *r = x->visible; }
void view_scroll(edit_view *x, const t_rect *r, long) { x->scrolls->push_back(*r); }
void view_edit(edit_view *x, t_jbox *box) { x->edited->push_back(box); }
// The screen point is ignored, so the answer depends only on mousex and mousey, which a test can
// change between two edits.
long view_screentocanvas(edit_view *x, long, long, double *cx, double *cy)
{
    *cx = x->mousex;
    *cy = x->mousey;
    return 0;
}

// The lists are held by pointer because object_alloc runs no C++ constructors; link_edit_view()
// makes them with new and they are deleted here.
void view_free(edit_view *x)
{
    delete x->selectedboxes;
    delete x->selectedlines;
    delete x->scrolls;
    delete x->edited;
}

vorlclass *view_class()
{
    // The class is built and registered on the first call only; later views share it.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("editview", nullptr, as_method(view_free), sizeof(edit_view), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(edit_view, patcher))));
        // These three flags are plain chars in the struct, so an offset is enough to read and set
        // them. The selections below are vectors behind pointers and need a getter and a setter.
        for (const auto &[name, offset] : {std::pair{"locked", offsetof(edit_view, locked)},
                                           std::pair{"presentation", offsetof(edit_view, presentation)},
                                           std::pair{"gridsnap", offsetof(edit_view, gridsnap)}})
            class_addattr(k, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr,
                                                                   static_cast<long>(offset))));
        class_addattr(k, static_cast<object *>(attribute_new("selectedboxes", _common_symbols->s_atom, 0,
                                                             as_method(get_list<&edit_view::selectedboxes>),
                                                             as_method(set_list<&edit_view::selectedboxes>))));
        class_addattr(k, static_cast<object *>(attribute_new("selectedlines", _common_symbols->s_atom, 0,
                                                             as_method(get_list<&edit_view::selectedlines>),
                                                             as_method(set_list<&edit_view::selectedlines>))));
        // AT_DIRECT goes with methods that take raw C arguments, such as a t_rect pointer, instead
        // of atoms.
        class_addmethod(k, as_method(view_visible), "getvisiblecanvasrect", AT_DIRECT, 0);
        class_addmethod(k, as_method(view_scroll), "scrollviewtoshow", AT_DIRECT, 0);
        class_addmethod(k, as_method(view_edit), "begineditbox", AT_DIRECT, 0);
        class_addmethod(k, as_method(view_screentocanvas), "screentocanvas", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

struct typed_box {
    t_jbox box;
};

// Entered with a text beginning "swap", the box gives its place to a new box of that text, as an object
// box made into another object does.
void typed_enter(typed_box *x)
{
    const std::string text = interface_textfield_gettext(x->box.textfield);
    // Searching from position 0 only makes this a prefix test: "swap 3" goes on, "my swap"
    // returns.
    if (text.rfind("swap", 0) != 0)
        return;
    // The dictionaries are nested as in a patcher file. For the text "swap 3" the result is
    // {"boxes":[{"box":{"vorlclass":"message","text":"swap 3"}}]}.
    _dictionary *made = dictionary_new();
    dictionary_appendsym(made, _common_symbols->s_vorlclass, gensym("message"));
    dictionary_appendsym(made, _common_symbols->s_text, gensym(text.c_str()));
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, reinterpret_cast<object *>(made));
    atom entry;
    atom_setobj(&entry, holder);
    _dictionary *outer = dictionary_new();
    dictionary_appendatomarray(outer, gensym("boxes"), reinterpret_cast<object *>(atomarray_new(1, &entry)));
    atom args[2];
    atom_setobj(args, outer);
    atom_setobj(args + 1, &x->box);
    // The box being replaced is x's own, so x isn't used after this call.
    jpatcher_replace(reinterpret_cast<_jpatcher *>(x->box.patcher), gensym("replace"), 2, args);
    // The array holds the box's entry by reference only: the entry goes on its own.
    object_free(outer);
    object_free(holder);
}

void *typed_new(symbol *name, long argc, atom *argv)
{
    // The two flags give three kinds of box: "message" is joined and has text, "slider" is joined
    // without text, and "comment" has text but isn't joined. A class added under another name
    // would come out like "slider".
    const bool joined = name != _common_symbols->s_comment;
    const bool text = !joined || name == gensym("message");
    // The class is looked up by the name the box was made under, since this constructor serves
    // more than one class.
    auto *x = new_self_box<typed_box>(class_findbyname(_common_symbols->s_box, name),
                                      text ? BOXF_TEXTFIELD | BOXF_TEXT : 0, argc, argv, false);
    if (!x)
        return nullptr;
    // A comment, like the application's, has no inlets or outlets.
    if (joined) {
        inlet_append(x, x, nullptr, nullptr);
        outlet_new(x, nullptr);
    }
    // This comes last, when the box already has its inlet and outlet.
    jbox_ready(&x->box);
    return x;
}

void typed_free(typed_box *x) { jbox_free(&x->box); }

vorlclass *typed_class(const char *name)
{
    vorlclass *c = class_new(name, as_method(typed_new), as_method(typed_free), sizeof(typed_box), nullptr,
                             AT_VARARGS, 0);
    // These flags are the same for each typed class, "slider" included; whether a single box gets
    // a text field is settled by the flags typed_new() passes.
    jbox_initclass(c, BOXF_TEXTFIELD | BOXF_TEXT | BOXF_FIXWIDTH);
    class_addmethod(c, as_method(typed_enter), "enter", 0);
    return c;
}

}  // namespace

edit_view *link_edit_view(_jpatcher *p)
{
    auto *x = static_cast<edit_view *>(object_alloc(view_class()));
    x->patcher = &p->p_ob;
    x->selectedboxes = new std::vector<atom>;
    x->selectedlines = new std::vector<atom>;
    x->scrolls = new std::vector<t_rect>;
    x->edited = new std::vector<t_jbox *>;
    x->visible = t_rect{0, 0, 640, 480};
    // Linking waits until the fields are filled, because from here on the patcher can reach the
    // view.
    jpatcher_linkview(p, &x->ob);
    return x;
}

void unlink_edit_view(edit_view *view)
{
    // Unlinking comes before the free so that the patcher isn't left with a pointer to a dead
    // view. It goes through view->patcher, which must still be alive.
    jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(view->patcher), &view->ob);
    object_free(view);
}

// Writes the list directly, without going through the attribute; an empty vector clears the
// selection.
void select_boxes(edit_view *view, const std::vector<t_jbox *> &boxes)
{
    view->selectedboxes->clear();
    for (t_jbox *box : boxes) {
        atom a;
        atom_setobj(&a, box);
        view->selectedboxes->push_back(a);
    }
}

void typed_boxes_up()
{
    kept_textfield_up();
    // The classes are made once and kept in statics, while the loop below puts them in place again
    // on each call, as each test needs.
    static vorlclass *const message = typed_class("message");
    static vorlclass *const slider = typed_class("slider");
    static vorlclass *const comment = typed_class("comment");
    for (vorlclass *c : {message, slider, comment})
        stand_in_class(_common_symbols->s_box, c);
}

const char *field_text(t_jbox *box) { return interface_textfield_gettext(box->textfield); }

}  // namespace vorl::test
