// jed_place.cpp: where a text editor window stands: its rectangle, asked of the owner first and of the
// window next, and the places remembered by title while the application runs (never written to disk),
// so that windows titled alike open where the last one was.
#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/texteditor/jed_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"

namespace vorl::views {

namespace {

// Made with the first window.
_dictionary *windowlocations()
{
    // Created on the first call and shared by all windows from then on. The callers test the
    // result for null, so a failed creation only means that no place is remembered.
    static _dictionary *const places = dictionary_new();
    return places;
}

}  // namespace

// Window rectangle: the owner's, else the window's, else the object's own.
void jed_getrect(t_jed *x, t_rect *r)
{
    static symbol *const getrect = gensym("getrect");
    // An owner of class plq.gl.slab is not asked even when it has a getrect, so the question
    // passes on to the window. An owner that answers 0 is passed over in the same way.
    static symbol *const slab = gensym("plq.gl.slab");
    if (x->owner && zgetfn(x->owner, getrect) && object_classname(x->owner) != slab &&
        object_method(x->owner, getrect, x, r))
        return;
    if (x->editor && object_method(x->editor, getrect, r))
        return;
    *r = {x->rect[0], x->rect[1], x->rect[2], x->rect[3]};
}

// An owner without getwindowrect, or one that answers 0, leaves the question to jed_getrect, which
// may ask the same owner again under getrect.
void jed_windowrect(t_jed *x, t_rect *r)
{
    static symbol *const getwindowrect = gensym("getwindowrect");
    if (x->owner && zgetfn(x->owner, getwindowrect) && object_method(x->owner, getwindowrect, x, r))
        return;
    jed_getrect(x, r);
}

// The rectangle goes to the owner when it takes it, else to the window.
void jed_setwindowrect(t_jed *x, t_rect *r)
{
    static symbol *const setwindowrect = gensym("setwindowrect");
    if (x->owner && zgetfn(x->owner, setwindowrect) && object_method(x->owner, setwindowrect, x, r))
        return;
    // Reached when the owner has no setwindowrect or answered 0. The object's own x->rect is not
    // touched on either path.
    jed_tell_editor(x, "setrect", r);
}

// The file name counts only while the title is empty. Both can be empty, so the users of the key
// test it again.
symbol *jed_location_key(t_jed *x) { return !jed_is_empty(x->title) ? x->title : x->filename; }

// The key is passed in, not taken from the title, because jed_saveto stores the place under the
// new file name before the title and file name change.
void jed_savewindowlocation(t_jed *x, symbol *key)
{
    if (jed_is_empty(key) || !windowlocations())
        return;
    t_rect r{};
    jed_windowrect(x, &r);
    // The order x, y, width, height is the one jed_restorewindowlocation reads back, so the two
    // must change together.
    atom place[4];
    atom_setfloat(place, r.x);
    atom_setfloat(place + 1, r.y);
    atom_setfloat(place + 2, r.width);
    atom_setfloat(place + 3, r.height);
    dictionary_appendatoms(windowlocations(), key, 4, place);
}

void jed_restorewindowlocation(t_jed *x)
{
    object *window = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    symbol *key = jed_location_key(x);
    // A full-screen window keeps its place, and a key nobody has saved under leaves the window
    // where it stands.
    if (!window || object_attr_getlong(window, gensym("fullscreen")) != 0 || jed_is_empty(key) || !windowlocations() ||
        !dictionary_hasentry(windowlocations(), key))
        return;
    long count = 0;
    atom *place = nullptr;
    // The count guards the four reads below against a shorter entry.
    if (dictionary_getatoms(windowlocations(), key, &count, &place) == 0 && count >= 4) {
        t_rect r{atom_getfloat(place), atom_getfloat(place + 1), atom_getfloat(place + 2), atom_getfloat(place + 3)};
        jed_setwindowrect(x, &r);
    }
}

namespace {

long out_rect(const t_rect &r, long *argc, atom **argv)
{
    const double values[4] = {r.x, r.y, r.width, r.height};
    return vorl::patcher::out_doubles(values, 4, argc, argv);
}

long jed_getrectattr(t_jed *x, void *, long *argc, atom **argv)
{
    t_rect r{};
    jed_getrect(x, &r);
    return out_rect(r, argc, argv);
}

long jed_setrectattr(t_jed *x, void *, long argc, atom *argv)
{
    static symbol *const setrect = gensym("setrect");
    // Fewer than four numbers change nothing and answer -1; numbers after the fourth are ignored.
    if (argc < 4 || !argv)
        return -1;
    t_rect r{atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)};
    const bool owner_took = x->owner && zgetfn(x->owner, setrect) && object_method(x->owner, setrect, x, &r);
    // The object's own copy is written when the owner took the rectangle or when there is no
    // window yet. Setting 10 20 400 300 without a window stores those four, and jed_getrect
    // answers them as its last resort. With a window and no owner taking it, only the window is
    // told.
    if (owner_took || !x->editor) {
        x->rect[0] = r.x;
        x->rect[1] = r.y;
        x->rect[2] = r.width;
        x->rect[3] = r.height;
    } else {
        jed_tell_editor(x, "setrect", &r);
    }
    return 0;
}

long jed_getwindowrectattr(t_jed *x, void *, long *argc, atom **argv)
{
    t_rect r{};
    jed_windowrect(x, &r);
    return out_rect(r, argc, argv);
}

long jed_setwindowrectattr(t_jed *x, void *, long argc, atom *argv)
{
    if (argc < 4 || !argv)
        return -1;
    t_rect r{atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)};
    // Unlike "rect", this goes through the owner's setwindowrect and never writes x->rect.
    jed_setwindowrect(x, &r);
    return 0;
}

}  // namespace

void jed_add_place_attributes(vorlclass *c)
{
    using vorl::as_method;
    symbol *const type = _common_symbols->s_float64;
    class_addattr(c, static_cast<object *>(
                         attribute_new("rect", type, 0, as_method(jed_getrectattr), as_method(jed_setrectattr))));
    class_addattr(c, static_cast<object *>(attribute_new("windowrect", type, 0, as_method(jed_getwindowrectattr),
                                                         as_method(jed_setwindowrectattr))));
}

}  // namespace vorl::views
