// jpatcher_attributes.cpp: the attributes of the class "jpatcher", declared in their order with their
// flags, defaults and inspector settings, and the getters and setters that do more than store a value:
// the locks that views take over once there are views, the edit lock that only "allowedit" lifts, the
// rectangle, grid and colours, and the global patcher name. Setters that refuse a value answer -1 and
// change nothing; "notify X" below is an announcement to the patcher's views (jpatcher_patchernotify).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "patcher/controller/jpatcher_editlock.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/services/jpatcher_osc.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::out_doubles;
using vorl::patcher::out_long;
using vorl::patcher::out_object;
using vorl::patcher::out_symbol;

using getter = long (*)(_jpatcher *, void *, long *, atom **);
using setter = long (*)(_jpatcher *, void *, long, atom *);

// The hex values show the bits: ATTR_NOSET_CODE is 0x002, ATTR_NOSET_USER 0x200 and
// ATTR_NOGET_USER 0x100. Declarer::field looks at the 0x002 bit to decide whether an attribute
// without a setter gets one that refuses.
constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;           // 0x202
// Without the 0x002 bit, so no refusing setter is installed and code can still store a value.
constexpr long kCodeOnly = ATTR_NOGET_USER | ATTR_NOSET_USER;           // 0x300
constexpr long kHiddenReadOnly = kReadOnly | ATTR_NOGET_USER;           // 0x302

symbol *sym(const char *text) { return gensym(text); }

// Guards the count and the pointer together; setters call it before they read the first atom.
bool has_argument(long ac, atom *av) { return ac > 0 && av; }

// An absent list counts as no views. Several setters branch on this: with no views a value is kept
// in the patcher, otherwise it is handed to the views.
long view_count(_jpatcher *p) { return p->views ? linklist_getsize(p->views) : 0; }

// Hands back a vector of the items, so the loops below do not walk the linked list itself while
// they call into the views.
std::vector<void *> views_of(_jpatcher *p) { return jpatcher_listitems(p->views); }

// Null when there is no view, which the getters use as their test for answering from the patcher's
// own field instead.
object *first_view(_jpatcher *p)
{
    return view_count(p) > 0 ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

// Stores "nonzero or not" and announces the change.
long store_flag(char &field, long ac, atom *av, _jpatcher *p, symbol *announce)
{
    if (!has_argument(ac, av))
        return -1;
    // Any nonzero number becomes 1, so 5 and -1 are both stored as 1. The field is written before
    // the announcement, so a view that reads it back in response finds the new value.
    field = atom_getlong(av) != 0;
    if (announce)
        jpatcher_patchernotify(p, announce);
    return 0;
}

// The edit lock, as the attribute "noedit" reads it: also on for an abstraction not made editable.
bool edit_locked(const _jpatcher *p) { return p->noedit || (p->abstraction && !p->editedabstraction); }

// Structure.

long set_locked(_jpatcher *p, void *, long ac, atom *av)
{
    // The runtime ignores the request and answers 0, in keeping with declare_structure, which
    // makes the attribute read-only there. A missing argument is also answered with 0 here, not
    // with the -1 of most setters.
    if ((vorl_target_flags_get() & VORL_TARGET_RUNTIME) || !has_argument(ac, av))
        return 0;
    const bool lock = atom_getlong(av) != 0;
    // The edit lock stops unlocking only; a request to lock goes through in either case. The
    // caller is not told, as the answer is 0.
    if (!lock && edit_locked(p))
        return 0;
    // With no view to ask, the wish is kept in the patcher, "on" as -1. Once there are views this
    // function leaves the field alone and passes 1 or 0 to each of them.
    if (view_count(p) == 0) {
        p->locked = lock ? -1 : 0;
        return 0;
    }
    for (void *view : views_of(p))
        patcherview_set_locked(static_cast<object *>(view), lock ? 1 : 0);
    return 0;
}

// The first view speaks for all of them; the patcher's field is read only when there is none.
long get_presentation(_jpatcher *p, void *, long *ac, atom **av)
{
    if (object *view = first_view(p))
        return out_long(patcherview_get_presentation(view), ac, av);
    // Plain char is unsigned on some platforms, where the -1 that set_presentation stores would
    // read as 255. Going through signed char gives -1 everywhere.
    return out_long(static_cast<signed char>(p->presentation), ac, av);
}

// Follows the same split as set_locked, but without its runtime and edit lock tests, and a missing
// argument is an error.
long set_presentation(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    const bool on = atom_getlong(av) != 0;
    if (view_count(p) == 0) {
        p->presentation = on ? -1 : 0;
        return 0;
    }
    for (void *view : views_of(p))
        patcherview_set_presentation(static_cast<object *>(view), on ? 1 : 0);
    return 0;
}

long set_openinpresentation(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Kept as the low byte of the number, not reduced to 0 or 1: 2 stays 2 and 256 becomes 0. The
    // current presentation state is not touched.
    p->openinpresentation = static_cast<char>(atom_getlong(av));
    jpatcher_patchernotify(p, _common_symbols->s_redraw);
    return 0;
}

// A negative background counts every box, 0 those in the foreground and any other value those in
// the background. With five boxes of which two are in the background, -1, 0 and 1 give 5, 3 and 2.
long count_boxes(_jpatcher *p, int background)
{
    long n = 0;
    for (void *item : jpatcher_listitems(p->boxes))
        if (background < 0 || (static_cast<t_jbox *>(item)->background != 0) == (background != 0))
            ++n;
    return n;
}

long get_count(_jpatcher *p, void *, long *ac, atom **av) { return out_long(count_boxes(p, -1), ac, av); }
long get_fgcount(_jpatcher *p, void *, long *ac, atom **av) { return out_long(count_boxes(p, 0), ac, av); }
long get_bgcount(_jpatcher *p, void *, long *ac, atom **av) { return out_long(count_boxes(p, 1), ac, av); }
long get_numviews(_jpatcher *p, void *, long *ac, atom **av) { return out_long(view_count(p), ac, av); }

// Counts the views whose "viewownswindow" attribute is nonzero, so the result is at most that of
// get_numviews.
long get_numwindowviews(_jpatcher *p, void *, long *ac, atom **av)
{
    // Looked up on the first call and reused afterwards.
    static symbol *const owns = sym("viewownswindow");
    long n = 0;
    for (void *view : views_of(p))
        n += object_attr_getlong(view, owns) != 0;
    return out_long(n, ac, av);
}

// The first or the last item; the last is read from the list's tail, not counted to.
object *list_end(_linklist *list, bool head)
{
    void *item = nullptr;
    // The two ends are reached differently: the tail call fills in item itself, while the head is
    // fetched by index, and only after the list is known to exist and to hold something. Otherwise
    // item stays null.
    if (!head)
        linklist_last(list, &item);
    else if (list && linklist_getsize(list) > 0)
        item = linklist_getindex(list, 0);
    return static_cast<object *>(item);
}

long get_firstobject(_jpatcher *p, void *, long *ac, atom **av) { return out_object(list_end(p->boxes, true), ac, av); }
long get_lastobject(_jpatcher *p, void *, long *ac, atom **av) { return out_object(list_end(p->boxes, false), ac, av); }
long get_firstline(_jpatcher *p, void *, long *ac, atom **av) { return out_object(list_end(p->lines, true), ac, av); }
long get_firstview(_jpatcher *p, void *, long *ac, atom **av) { return out_object(first_view(p), ac, av); }

// Names and files.

long set_title(_jpatcher *p, void *, long ac, atom *av)
{
    // One less than the buffer, which leaves room for the terminating zero in its 512 bytes.
    constexpr long kMaxTitle = 511;
    char buffer[kMaxTitle + 1] = "";
    // Without arguments the buffer keeps its initial empty text, so the title is cleared and still
    // announced.
    if (has_argument(ac, av)) {
        char *text = buffer;
        long size = sizeof buffer;
        // All the atoms are joined into one text, so a title sent as several words need not be
        // quoted, and no quotes are added to it.
        atom_gettext(ac, av, &size, &text, ATOMTEXT_NO_QUOTE);
    }
    p->title = gensym(buffer);
    jpatcher_patchernotify(p, _common_symbols->s_title);
    return 0;
}

// Null and zero-length names count the same, so the fallbacks below need a single test.
bool empty(const symbol *s) { return !s || !s->name[0]; }

// Takes the first that exists of three: the text the associated object makes, the title, the name.
// An untitled patcher without an associated object therefore answers its name.
long get_fulltitle(_jpatcher *p, void *, long *ac, atom **av)
{
    if (p->assoc) {
        using titleassoc_fn = void (*)(object *, _jpatcher *, char **);
        // An associated object without this method, or one that leaves text null, falls through to
        // the title.
        if (auto fn = vorl::as_fn<titleassoc_fn>(zgetfn(p->assoc, _common_symbols->s_titleassoc))) {
            char *text = nullptr;
            fn(p->assoc, p, &text);
            if (text) {
                const long err = out_symbol(gensym(text), ac, av);
                // The text belongs to this function once the method has filled it in. It is freed
                // only after gensym has made a symbol of it, and on this path alone.
                sysmem_freeptr(text);
                return err;
            }
        }
    }
    return out_symbol(empty(p->title) ? p->name : p->title, ac, av);
}

// Falls back to the title, not to the name, and only in the answer: the filename field stays
// empty.
long get_filename(_jpatcher *p, void *, long *ac, atom **av)
{
    return out_symbol(empty(p->filename) ? p->title : p->filename, ac, av);
}

// "abstraction" and "editedabstraction": integers over one-byte flags.
template <char _jpatcher::*field>
long get_byte_flag(_jpatcher *p, void *, long *ac, atom **av)
{
    return out_long(p->*field, ac, av);
}

template <char _jpatcher::*field>
long set_byte_flag(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Keeps the low byte as it is: 1 stays 1, 257 becomes 1 and 256 becomes 0. No view is told of
    // the change.
    p->*field = static_cast<char>(atom_getlong(av) & 0xff);
    return 0;
}

long get_filepath(_jpatcher *p, void *, long *ac, atom **av) { return out_symbol(jpatcher_getfilepath(p), ac, av); }
long get_vol(_jpatcher *p, void *, long *ac, atom **av) { return out_long(static_cast<long>(p->vol), ac, av); }
long get_pathname(_jpatcher *p, void *, long *ac, atom **av) { return out_symbol(jpatcher_getpathname(p), ac, av); }

// Climbs from the patcher through the box that holds it to the patcher around that box, and
// answers the first file path that is not empty. A subpatcher two levels inside a saved file thus
// gives that file's path; a tree with no path at all gives the empty symbol.
long get_savefilepath(_jpatcher *p, void *, long *ac, atom **av)
{
    for (_jpatcher *at = p; at; at = at->box ? reinterpret_cast<_jpatcher *>(at->box->patcher) : nullptr) {
        symbol *path = jpatcher_getfilepath(at);
        if (!empty(path))
            return out_symbol(path, ac, av);
    }
    return out_symbol(_common_symbols->s_empty, ac, av);
}

// Reports the combined lock, so an abstraction that was not made editable answers 1 even when its
// own noedit flag is 0.
long get_noedit(_jpatcher *p, void *, long *ac, atom **av) { return out_long(edit_locked(p) ? 1 : 0, ac, av); }

// The edit lock is set here and lifted only by "allowedit".
long set_noedit(_jpatcher *p, void *, long ac, atom *av)
{
    // Zero is refused with -1 instead of being ignored, so a caller can tell that nothing was
    // unlocked.
    if (!has_argument(ac, av) || atom_getlong(av) == 0)
        return -1;
    jpatcher_noedit(p);
    return 0;
}

// The patcher holds a reference to its collective while it is set; an object that cannot be referenced
// is refused.
long set_collective(_jpatcher *p, void *, long ac, atom *av)
{
    // The atom must be of object type, but its pointer may be null, which lets go of the current
    // collective.
    if (!has_argument(ac, av) || atom_gettype(av) != AT_OBJECT)
        return -1;
    auto *next = static_cast<object *>(atom_getobj(av));
    // The new object is retained before the old one is released. If both are the same object, the
    // opposite order could drop its last reference and leave the patcher with a dead pointer. A
    // failed retain leaves the current collective in place.
    if (next && object_retain(next) != 0)
        return -1;
    if (p->collective)
        object_release(p->collective);
    p->collective = next;
    return 0;
}

long set_bglocked(_jpatcher *p, void *, long ac, atom *av)
{
    return store_flag(p->bglocked, ac, av, p, _common_symbols->s_bglocked);
}

// Rectangles.

object *window_view(_jpatcher *p)
{
    // Picks the first view whose "getholder" method answers something other than null; this need
    // not be the first view in the list.
    for (void *view : views_of(p))
        if (object_method(view, _common_symbols->s_getholder))
            return static_cast<object *>(view);
    return nullptr;
}

long get_rect(_jpatcher *p, void *, long *ac, atom **av)
{
    // Starts from the stored rectangle, which is the answer when no view has a holder. A view that
    // is found writes over it.
    t_rect r = p->defrect;
    if (object *view = window_view(p))
        patcherview_get_rect(view, &r);
    const double values[] = {r.x, r.y, r.width, r.height};
    return out_doubles(values, 4, ac, av);
}

// Needs at least four atoms and ignores any beyond them. On false, r has not been written, so
// callers must leave before using it.
bool four_numbers(long ac, atom *av, t_rect &r)
{
    if (ac < 4 || !av)
        return false;
    // The order is x, y, width, height, the same as get_rect gives out, so a rectangle that was
    // read can be sent straight back.
    r = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    return true;
}

long set_rect(_jpatcher *p, void *, long ac, atom *av)
{
    t_rect r;
    if (!four_numbers(ac, av, r))
        return -1;
    // With a view the rectangle goes to it, its result is the answer, and defrect keeps its old
    // value. Only a patcher without views stores the numbers itself.
    if (object *view = first_view(p))
        return patcherview_set_rect(view, &r);
    p->defrect = r;
    return 0;
}

long set_openrect(_jpatcher *p, void *, long ac, atom *av)
{
    t_rect r;
    if (!four_numbers(ac, av, r))
        return -1;
    // A nonzero device size replaces the size asked for, each direction on its own, while the
    // position is kept. With a device width of 375 and height of 0, the rectangle 100 100 800 600
    // is stored as 100 100 375 600.
    if (p->devicewidth != 0)
        r.width = p->devicewidth;
    if (p->deviceheight != 0)
        r.height = p->deviceheight;
    p->openrect = r;
    jpatcher_patchernotify(p, _common_symbols->s_redraw);
    return 0;
}

long set_devicewidth(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Only the width itself changes here. An openrect stored earlier is not recomputed; the new
    // width counts from the next set_openrect on.
    p->devicewidth = atom_getfloat(av);
    jpatcher_patchernotify(p, _common_symbols->s_redraw);
    return 0;
}

// Relatives.

long get_parentpatcher(_jpatcher *p, void *, long *ac, atom **av)
{
    _jpatcher *parent = jpatcher_getparentpatcher_loadsafe(p);
    // The null test comes first because the address of a member may not be formed from a null
    // patcher.
    return out_object(parent ? &parent->p_ob : nullptr, ac, av);
}

// Goes up parent by parent until there is none, so a patcher without a parent answers itself. The
// comparison with p ends the climb if the chain should lead back to where it began.
long get_toppatcher(_jpatcher *p, void *, long *ac, atom **av)
{
    _jpatcher *top = p;
    for (_jpatcher *up = jpatcher_getparentpatcher_loadsafe(top); up && up != p;
         up = jpatcher_getparentpatcher_loadsafe(top))
        top = up;
    return out_object(&top->p_ob, ac, av);
}

// Class names travel as symbols in the atoms of these object attributes.
long get_vorlclass(_jpatcher *p, void *, long *ac, atom **av) { return out_symbol(object_classname(p), ac, av); }

long get_parentclass(_jpatcher *p, void *, long *ac, atom **av)
{
    _jpatcher *parent = jpatcher_getparentpatcher_loadsafe(p);
    // Without a parent the symbol handed on is null.
    return out_symbol(parent ? object_classname(parent) : nullptr, ac, av);
}

long get_filetype(_jpatcher *p, void *, long *ac, atom **av) { return out_symbol(jpatcher_getfiletype(p), ac, av); }

long set_project(_jpatcher *p, void *, long ac, atom *av)
{
    // A missing argument counts as a null object and so clears the project.
    auto *next = has_argument(ac, av) ? static_cast<object *>(atom_getobj(av)) : nullptr;
    // The old project is detached while its pointer is still in the field; after the assignment it
    // could no longer be reached. Unlike the collective, the project is attached to and not
    // retained here.
    if (p->project)
        object_detach_byptr(&p->p_ob, p->project);
    p->project = next;
    if (next)
        object_attach_byptr_register(&p->p_ob, next, _common_symbols->s_nobox);
    return 0;
}

// Colours.

long store_colour(t_jrgba &colour, long ac, atom *av) { return jrgba_attr_set(&colour, ac, av); }

// One setter is made for each colour member named as template argument. The colour is parsed
// first, and a failure returns its error before any cord is told.
template <t_jrgba _jpatcher::*field>
long set_cord_colour(_jpatcher *p, void *, long ac, atom *av)
{
    if (long err = store_colour(p->*field, ac, av))
        return err;
    // Every cord is told one by one, where the inlet and outlet colours below ask the views for a
    // redraw.
    for (void *line : jpatcher_listitems(p->lines))
        jpatchline_notifychanged(static_cast<_jpatchline *>(line));
    return 0;
}

// The same scheme for colours that belong to no cord: store, then one redraw announcement to the
// patcher's views.
template <t_jrgba _jpatcher::*field>
long set_io_colour(_jpatcher *p, void *, long ac, atom *av)
{
    if (long err = store_colour(p->*field, ac, av))
        return err;
    jpatcher_patchernotify(p, _common_symbols->s_redraw);
    return 0;
}

// One colour for the placeholders of every patcher.
std::mutex g_bogus_lock;
// Lives outside any patcher, so reads and writes go through g_bogus_lock. The same four numbers
// stand as the default text in declare_colours, and the two should be changed together.
t_jrgba g_boguscolor{0.73, 0.62, 0.52, 0.35};

// Copies the components under the lock, so the answer cannot mix an old red with a new blue. The
// patcher argument plays no part.
long get_boguscolor(_jpatcher *, void *, long *ac, atom **av)
{
    std::lock_guard lock(g_bogus_lock);
    const double values[] = {g_boguscolor.red, g_boguscolor.green, g_boguscolor.blue, g_boguscolor.alpha};
    return out_doubles(values, 4, ac, av);
}

long set_boguscolor(_jpatcher *p, void *, long ac, atom *av)
{
    {
        // The inner block ends the lock before the announcement. A view that answers the redraw by
        // reading "boguscolor" would otherwise lock the same non-recursive mutex again on this
        // thread. The colour changes for all patchers, but only this one's views are asked to
        // redraw.
        std::lock_guard lock(g_bogus_lock);
        if (long err = store_colour(g_boguscolor, ac, av))
            return err;
    }
    jpatcher_patchernotify(p, _common_symbols->s_redraw);
    return 0;
}

// Editing.

// A component below 1 keeps its value; the same grid again announces nothing.
long set_gridsize(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    const double x = atom_getfloat(av);
    // A single number is used for both directions, so 20 means a grid of 20 by 20.
    const double y = ac > 1 ? atom_getfloat(av + 1) : x;
    if (x == p->gridsize[0] && y == p->gridsize[1])
        return 0;
    // Each direction is tested by itself: on a grid of 15 by 15, the message 0.5 20 leaves the
    // first at 15 and sets the second to 20.
    if (x >= 1)
        p->gridsize[0] = x;
    if (y >= 1)
        p->gridsize[1] = y;
    jpatcher_patchernotify(p, _common_symbols->s_snaptogrid);
    return 0;
}

long set_enablehscroll(_jpatcher *p, void *, long ac, atom *av)
{
    return store_flag(p->enablehscroll, ac, av, p, _common_symbols->s_enablehscroll);
}

long set_enablevscroll(_jpatcher *p, void *, long ac, atom *av)
{
    static symbol *const announce = sym("enablevscroll");
    return store_flag(p->enablevscroll, ac, av, p, announce);
}

long set_toolbarvisible(_jpatcher *p, void *, long ac, atom *av)
{
    // The null symbol makes store_flag save the value without announcing it.
    return store_flag(p->toolbarvisible, ac, av, p, nullptr);
}

long set_tallnewobj(_jpatcher *p, void *, long ac, atom *av)
{
    // The flag must be stored before the boxes are updated, since each update is handed the
    // patcher. A missing argument returns here and leaves the boxes alone.
    if (long err = store_flag(p->tallnewobj, ac, av, p, nullptr))
        return err;
    for (void *box : jpatcher_listitems(p->boxes))
        jpatcher_updatetallnewobj(static_cast<t_jbox *>(box), p);
    return 0;
}

// Asks the first view when there is one, because set_zoomfactor no longer writes the patcher's
// field once views exist.
long get_zoomfactor(_jpatcher *p, void *, long *ac, atom **av)
{
    const double zoom = first_view(p) ? patcherview_get_zoomfactor(first_view(p)) : p->zoomfactor;
    return out_doubles(&zoom, 1, ac, av);
}

long set_zoomfactor(_jpatcher *p, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    const double zoom = atom_getfloat(av);
    // The factor is either stored or passed on, not both: without views the loop below has nothing
    // to visit. No range is checked here.
    if (view_count(p) == 0)
        p->zoomfactor = zoom;
    for (void *view : views_of(p))
        patcherview_set_zoomfactor(static_cast<object *>(view), zoom);
    return 0;
}

// The global name moves to a name no other patcher holds; the table is gone after the quit task.
long set_globalpatchername(_jpatcher *p, void *, long ac, atom *av)
{
    _hashtab *table = vorl::patcher::global_names();
    if (!table)
        return 0;
    // No argument means the empty name, which takes the old one away and puts none in its place.
    symbol *name = has_argument(ac, av) ? atom_getsym(av) : _common_symbols->s_empty;
    // The old name is given up and the field emptied before a new one is sought, so the patcher
    // carries no global name during the search.
    vorl::patcher::forget_globalpatchername(p);
    p->globalpatchername = _common_symbols->s_empty;
    if (!empty(name)) {
        // The result may differ from the name asked for, so it replaces the variable, and the
        // table and the field both receive what was granted.
        name = jpatcher_uniqueglobalpatchername(p, name);
        // The flag marks the entry as not owned, so the table holds a plain pointer and has no say
        // over the patcher's lifetime.
        hashtab_storeflags(table, name, &p->p_ob, HASHTAB_FLAG_NOT_OWNED);
        p->globalpatchername = name;
    }
    return 0;
}

// Declaring.

// Read-only values kept in the patcher: the attribute layer would otherwise store what code sets.
long refuse(_jpatcher *, void *, long, atom *) { return -1; }

// Independent bits: Save | SelfSave is 3 and sets both, as "globalpatchername" does.
enum Saved : unsigned { None = 0, SelfSave = 1, Save = 2 };

// Filled by position in the declarations below, as in {"View", "Open in Presentation", "onoff",
// true}, where true is basic. Reordering or inserting members would silently shift those values.
// Whatever is left out stays null or false, and shown() then writes nothing for it.
struct Inspector {
    const char *category = nullptr;
    const char *label = nullptr;
    const char *style = nullptr;
    bool basic = false;
    bool paint = false;
    bool invisible = false;
};

// Declares one attribute at a time. field() or computed() creates it and adds it to the class; the
// calls chained after that describe the attribute named last. A chain must therefore begin with
// one of those two.
class Declarer {
public:
    explicit Declarer(vorlclass *c) : c_(c) {}

    // A value at an offset of the patcher (count values for arrays), or computed when offset < 0.
    Declarer &field(const char *name, symbol *type, long flags, long offset, setter set = nullptr, getter get = nullptr,
                    long count = 1)
    {
        name_ = name;
        // A setter given explicitly is kept. Otherwise a kReadOnly attribute such as "box" gets
        // refuse, while "classnamespace", declared kCodeOnly, has no ATTR_NOSET_CODE bit and stays
        // writable from code.
        if (!set && (flags & ATTR_NOSET_CODE))
            set = refuse;
        void *attribute = nullptr;
        // Negative means computed, because 0 is a valid offset. Otherwise the count chooses
        // between an array, such as the four numbers of "openrect", and a single value.
        if (offset < 0)
            attribute = attribute_new(name, type, flags, vorl::as_method(get), vorl::as_method(set));
        else if (count > 1)
            attribute = attr_offset_array_new(name, type, count, flags, vorl::as_method(get), vorl::as_method(set), 0,
                                              offset);
        else
            attribute = attr_offset_new(name, type, flags, vorl::as_method(get), vorl::as_method(set), offset);
        // The attribute has to be in the class before anything is chained, as the later calls find
        // it there by name.
        class_addattr(c_, static_cast<object *>(attribute));
        return *this;
    }

    // Takes the getter first and the setter second, the reverse of field().
    Declarer &computed(const char *name, symbol *type, long flags, getter get, setter set = nullptr)
    {
        return field(name, type, flags, -1, set, get);
    }

    // Category and label go through gensym_tr, whereas the style is a plain symbol because it is a
    // keyword and not text to show.
    Declarer &shown(const Inspector &i)
    {
        if (i.category)
            symbol_attr("category", gensym_tr(i.category));
        if (i.label)
            symbol_attr("label", gensym_tr(i.label));
        if (i.style)
            symbol_attr("style", sym(i.style));
        if (i.basic)
            long_attr("basic", "1");
        if (i.paint)
            long_attr("paint", "1");
        if (i.invisible)
            long_attr("invisible", "1");
        return *this;
    }

    Declarer &invisible() { return long_attr("invisible", "1"); }

    // What the inspector shows, the default (none when null) and how the value is saved.
    Declarer &setting(const Inspector &i, const char *default_text, unsigned how)
    {
        // A null default adds no default at all, which differs from passing a text that parses to
        // an empty symbol.
        shown(i);
        if (default_text)
            with_default(default_text);
        return saved(how);
    }

    Declarer &saved(unsigned how)
    {
        // The bits are tested separately, so None adds nothing and both may apply to one
        // attribute.
        if (how & SelfSave)
            long_attr("selfsave", "1");
        if (how & Save)
            long_attr("save", "1");
        return *this;
    }

    Declarer &with_default(const char *text, const char *key = "default")
    {
        // The type is read back from the attribute just declared, so the text is parsed to match
        // it: ".8 .8 .8 .9" on a float64 colour gives four floating-point numbers. The key lets
        // most colours use "defaultname" in place of "default".
        class_attr_addattr_parse(c_, name_, key, attr_gettype(static_cast<_attr *>(class_attr_get(c_, sym(name_)))), 0,
                                 text);
        return *this;
    }

    // The type of the choices is passed in because it can differ from that of the attribute:
    // "fontface" holds an integer, but its choices are symbols.
    Declarer &enumvals(const char *text, symbol *type)
    {
        class_attr_addattr_parse(c_, name_, "enumvals", type, 0, text);
        return *this;
    }

    Declarer &clipped(double low, double high)
    {
        // Both ends are in force, so with 0 and 10000 a value of 12000 becomes 10000 and -5
        // becomes 0.
        attr_addfilter_clip(class_attr_get(c_, sym(name_)), low, high, 1, 1);
        return *this;
    }

private:
    Declarer &long_attr(const char *key, const char *text)
    {
        class_attr_addattr_parse(c_, name_, key, _common_symbols->s_long, 0, text);
        return *this;
    }

    void symbol_attr(const char *key, symbol *value)
    {
        // The value travels as one ready atom, not as text to parse, so a label with spaces such
        // as "Open in Presentation" stays a single symbol.
        atom a;
        atom_setsym(&a, value);
        class_attr_addattr_atoms(c_, name_, key, _common_symbols->s_symbol, 0, 1, &a);
    }

    vorlclass *c_;
    // Null until the first field() or computed(). Only the pointer is kept, so the name must
    // outlive the chain; literals and table entries do.
    const char *name_ = nullptr;
};

// The offset as a signed long, the form field() needs to tell a member from the -1 of a computed
// value.
#define AT(field) static_cast<long>(offsetof(_jpatcher, field))

// Reads the common symbols when it is constructed, so they must exist by then. It is built inside
// jpatcher_addattributes and not as a global for that reason to hold.
struct Types {
    symbol *c = _common_symbols->s_char;
    symbol *l = _common_symbols->s_long;
    symbol *i = _common_symbols->s_int32;
    symbol *f = _common_symbols->s_float64;
    symbol *s = _common_symbols->s_symbol;
    symbol *o = _common_symbols->s_object;
};

void declare_structure(Declarer &d, const Types &t)
{
    // In the runtime the flag closes the attribute, and set_locked ignores requests there too. As
    // a setter is given, field() does not replace it with refuse.
    const long locked_flags = (vorl_target_flags_get() & VORL_TARGET_RUNTIME) ? kReadOnly : 0;
    d.field("box", t.o, kReadOnly, AT(box)).invisible();
    d.field("locked", t.c, locked_flags, AT(locked), set_locked).invisible();
    d.field("presentation", t.c, 0, AT(presentation), set_presentation, get_presentation).invisible();
    d.field("openinpresentation", t.c, 0, AT(openinpresentation), set_openinpresentation)
        .setting({"View", "Open in Presentation", "onoff", true}, "0", SelfSave);
    d.computed("count", t.l, kReadOnly, get_count).invisible();
    d.computed("fgcount", t.l, kReadOnly, get_fgcount).invisible();
    d.computed("bgcount", t.l, kReadOnly, get_bgcount).invisible();
    d.computed("numviews", t.l, kReadOnly, get_numviews).invisible();
    d.computed("numwindowviews", t.l, kReadOnly, get_numwindowviews).invisible();
    d.computed("firstobject", t.o, kReadOnly, get_firstobject).invisible();
    d.computed("lastobject", t.o, kReadOnly, get_lastobject).invisible();
    d.computed("firstline", t.o, kReadOnly, get_firstline).invisible();
    d.computed("firstview", t.o, kReadOnly, get_firstview).invisible();
    d.field("title", t.s, 0, AT(title), set_title).shown({"Description", "Title"}).saved(SelfSave);
    d.computed("fulltitle", t.s, kReadOnly, get_fulltitle).invisible();
    d.field("name", t.s, kReadOnly, AT(name)).invisible();
    // Stored as sent, without a setter of its own; the getter supplies the title while it is
    // empty.
    d.field("filename", t.s, 0, AT(filename), nullptr, get_filename).invisible();
    // Declared as integers although the members are single bytes. Reading through an offset would
    // take the neighbouring bytes along, so a getter and setter convert instead.
    d.computed("abstraction", t.l, 0, get_byte_flag<&_jpatcher::abstraction>, set_byte_flag<&_jpatcher::abstraction>)
        .invisible();
    d.computed("editedabstraction", t.l, 0, get_byte_flag<&_jpatcher::editedabstraction>,
               set_byte_flag<&_jpatcher::editedabstraction>)
        .invisible();
    d.computed("filepath", t.s, kReadOnly, get_filepath).shown({"Description", "File Path"}).saved(SelfSave);
    d.computed("vol", t.l, kReadOnly, get_vol).invisible();
    d.computed("savefilepath", t.s, kReadOnly, get_savefilepath).invisible();
    d.computed("pathname", t.s, kHiddenReadOnly, get_pathname).invisible();
    d.field("fileversion", t.l, 0, AT(fileversion)).invisible().with_default("1");
}

void declare_state(Declarer &d, const Types &t)
{
    d.computed("noedit", t.c, 0, get_noedit, set_noedit).invisible();
    d.field("collective", t.o, 0, AT(collective), set_collective).invisible();
    d.field("cansave", t.c, kReadOnly, AT(cansave)).invisible();
    d.field("bglocked", t.c, 0, AT(bglocked), set_bglocked).invisible().with_default("0");
    d.computed("rect", t.f, 0, get_rect, set_rect).invisible();
    // The count of 4 relies on t_rect being four consecutive doubles. This one writes the stored
    // rectangle directly, whereas "rect" above goes to a view when there is one.
    d.field("defrect", t.f, 0, AT(defrect), nullptr, nullptr, 4).invisible();
    d.field("openrect", t.f, 0, AT(openrect), set_openrect, nullptr, 4)
        .setting({"View", "Fixed Initial Window Location", "rect"}, nullptr, SelfSave);
    d.field("devicewidth", t.f, 0, AT(devicewidth), set_devicewidth)
        .shown({"View", "Device Width", nullptr, false, false, true})
        .with_default("0");
    d.field("deviceheight", t.f, 0, AT(deviceheight)).invisible();
    d.computed("parentpatcher", t.o, kReadOnly, get_parentpatcher).invisible();
    d.computed("toppatcher", t.o, kReadOnly, get_toppatcher).invisible();
    d.computed("vorlclass", t.o, kReadOnly, get_vorlclass).invisible();
    d.computed("parentclass", t.o, kReadOnly, get_parentclass).invisible();
    d.field("controller", t.o, kReadOnly, AT(controller)).invisible();
    d.field("classnamespace", t.s, kCodeOnly, AT(classnamespace)).invisible().with_default("box");
    d.computed("filetype", t.o, kReadOnly, get_filetype).invisible();
    d.field("project", t.o, 0, AT(project), set_project).invisible();
    d.field("lesson", t.s, 0, AT(lesson)).invisible();
    d.field("paramconnector", t.o, 0, AT(paramconnector)).invisible();
}

void declare_colours(Declarer &d, const Types &t)
{
    // The settings that the colours share. Each one copies them and fills in its own label.
    const Inspector colour{"Color", nullptr, "rgba", false, false, true};
    struct Entry {
        const char *name;
        const char *label;
        // The key under which the default text is recorded; only the first entry uses "default".
        const char *key;
        const char *value;
        setter set;
        long offset;
    };
    const Entry entries[] = {
        {"default_plcolor", "Default Patchline Color", "default", ".8 .8 .8 .9",
         set_cord_colour<&_jpatcher::default_plcolor>, AT(default_plcolor)},
        {"default_sigplcolor", "Default Signal Patchline Color", "defaultname", "0.854 1. 0.514 1.",
         set_cord_colour<&_jpatcher::default_sigplcolor>, AT(default_sigplcolor)},
        {"default_matrixplcolor", "Default Matrix Patchline Color", "defaultname", "0.5 0.9 .5 1.",
         set_cord_colour<&_jpatcher::default_matrixplcolor>, AT(default_matrixplcolor)},
        {"default_multichannelplcolor", "Default Multichannel Patchline Color", "defaultname", "0.43 0.85 1. 1.",
         set_cord_colour<&_jpatcher::default_multichannelplcolor>, AT(default_multichannelplcolor)},
        {"locked_iocolor", "Locked Inlet Outlet Color", "defaultname", ".45 .45 .45 1.",
         set_io_colour<&_jpatcher::locked_iocolor>, AT(locked_iocolor)},
        {"unlocked_iocolor", "Unlocked Inlet Outlet Color", "defaultname", ".33 .33 .33 1.",
         set_io_colour<&_jpatcher::unlocked_iocolor>, AT(unlocked_iocolor)},
    };
    for (const Entry &e : entries) {
        // A copy, so that one entry's label does not carry over to the next.
        Inspector shown = colour;
        shown.label = e.label;
        d.field(e.name, t.f, 0, e.offset, e.set, nullptr, 4).shown(shown).with_default(e.value, e.key);
    }
    // The background when locked, which the file's "bgcolor" and a "bgcolor" sent through the patcher's
    // controller set; the patcher writes it itself, as "bgcolor".
    d.field("locked_bgcolor", t.f, 0, AT(locked_bgcolor), jpatcher_attrsetlockedbgcolor, nullptr, 4)
        .saved(SelfSave);
    Inspector bogus = colour;
    bogus.label = "Bogus Object Color";
    // Computed because the colour is a global and has no offset in the patcher.
    d.computed("boguscolor", t.f, 0, get_boguscolor, set_boguscolor)
        .shown(bogus)
        .with_default("0.73 0.62 0.52 0.35", "defaultname");
}

void declare_view_settings(Declarer &d, const Types &t)
{
    d.field("gridsize", t.f, 0, AT(gridsize), set_gridsize, nullptr, 2).shown({"Editing", "Grid Size"}).saved(SelfSave);
    d.field("gridonopen", t.c, 0, AT(gridonopen)).setting({"View", "Show Grid on Open", "onoff"}, "0", SelfSave);
    d.field("gridsnaponopen", t.c, 0, AT(gridsnaponopen))
        .setting({"View", "Snap to Grid on Open", "onoff"}, "0", SelfSave);
    d.field("objectsnaponopen", t.c, 0, AT(objectsnaponopen))
        .setting({"View", "Snap to Objects on Open", "onoff"}, "1", SelfSave);
    d.field("defaultfocusbox", t.s, 0, AT(defaultfocusbox))
        .setting({"View", "Default Focus Box", "text_onesymbol"}, nullptr, SelfSave);
    d.field("enablehscroll", t.c, 0, AT(enablehscroll), set_enablehscroll)
        .setting({"View", "Show Horizontal Scrollbar", "onoff", true}, "1", SelfSave);
    d.field("enablevscroll", t.c, 0, AT(enablevscroll), set_enablevscroll)
        .setting({"View", "Show Vertical Scrollbar", "onoff", true}, "1", SelfSave);
    d.field("boxanimatetime", t.i, 0, AT(boxanimatetime))
        .setting({"Editing", "Box Animate Time"}, "200", SelfSave)
        .clipped(0, 10000);
    d.field("integercoordinates", t.c, 0, AT(integercoordinates))
        .setting({"Editing", "Snap to Pixel", "onoff"}, nullptr, SelfSave)
        .clipped(0, 1);
}

void declare_fonts(Declarer &d, const Types &t)
{
    d.field("fontname", t.s, 0, AT(fontname)).shown({"Font", "Default Font Name", "font", true, true}).saved(SelfSave);
    // Holds the position in the list, counted from 0: 1 is bold and 3 is bold italic. The inner
    // quotes keep those two words one choice, so the order here must not change.
    d.field("fontface", t.i, 0, AT(fontface))
        .shown({"Font", "Default Font Style", "enumindex", true, true})
        .enumvals("regular bold italic \"bold italic\"", t.s)
        .saved(SelfSave);
    // Holds the size itself, not a position. The atom type leaves the choices as numbers.
    d.field("fontsize", t.f, 0, AT(fontsize))
        .shown({"Font", "Default Font Size", "enum", true, true})
        .enumvals("8 9 10 11 12 13 14 16 18 20 24 30 36 48 64 72", _common_symbols->s_atom)
        .saved(SelfSave);
}

void declare_toolbars(Declarer &d, const Types &t)
{
    d.field("statusbarvisible", t.c, 0, AT(statusbarvisible)).invisible().with_default("2");
    d.field("toolbarvisible", t.c, 0, AT(toolbarvisible), set_toolbarvisible)
        .setting({"View", "Show Toolbar on Open", "onoff", true}, "1", SelfSave);
    struct Pin {
        const char *name;
        const char *label;
        long offset;
    };
    // Each value is a position in the list "last saved", pin, unpin: 0, 1 and 2. The default of 0
    // is therefore "last saved".
    const Pin pins[] = {{"lefttoolbarpinned", "Pin Left Toolbar on Open", AT(lefttoolbarpinned)},
                        {"toptoolbarpinned", "Pin Top Toolbar on Open", AT(toptoolbarpinned)},
                        {"righttoolbarpinned", "Pin Right Toolbar on Open", AT(righttoolbarpinned)},
                        {"bottomtoolbarpinned", "Pin Bottom Toolbar on Open", AT(bottomtoolbarpinned)}};
    for (const Pin &pin : pins)
        d.field(pin.name, t.c, 0, pin.offset)
            .shown({"View", pin.label, "enumindex"})
            .enumvals("\"last saved\" pin unpin", t.s)
            .with_default("0")
            .saved(SelfSave);
    d.field("toolbars_unpinned_last_save", t.c, 0, AT(toolbars_unpinned_last_save)).invisible().with_default("0");
}

void declare_editing(Declarer &d, const Types &t)
{
    d.field("tallnewobj", t.c, 0, AT(tallnewobj), set_tallnewobj)
        .setting({"Editing", "Tall Object Box", "onoff", true}, "0", SelfSave);
    d.field("subpatcher_template", t.s, 0, AT(subpatcher_template))
        .setting({"Editing", "Subpatcher Template", "enum"}, "\"\"", SelfSave);
    d.field("tracing", t.c, 0, AT(tracing)).invisible();
    d.field("importing", t.c, 0, AT(importing)).invisible();
    d.field("save_frozen_text", t.c, 0, AT(save_frozen_text)).invisible();
    d.computed("zoomfactor", t.f, 0, get_zoomfactor, set_zoomfactor).invisible();
    // A null category makes shown() skip it, so only the label and the paint and invisible marks
    // are written.
    d.field("inlettargetwidth", t.f, 0, AT(inlettargetwidth))
        .shown({nullptr, "Inlet/Outlet Width", nullptr, false, true, true});
    d.field("inletscaleratio", t.f, 0, AT(inletscaleratio))
        .shown({nullptr, "Inlet/Outlet Scale Ratio", nullptr, false, true, true});
    d.field("inletinset", t.f, 0, AT(inletinset)).shown({nullptr, "Inlet/Outlet Inset", nullptr, false, true, true});
    d.field("helpsidebarclosed", t.c, 0, AT(helpsidebarclosed))
        .setting({"Editing", "Help File Sidebar Closed", "onoff"}, nullptr, SelfSave);
}

void declare_description(Declarer &d, const Types &t)
{
    d.field("description", t.s, 0, AT(description))
        .setting({"Description", "Description", "text_onesymbol"}, "\"\"", Save);
    d.field("digest", t.s, 0, AT(digest)).setting({"Description", "Digest", "text_onesymbol"}, "\"\"", Save);
    d.field("tags", t.s, 0, AT(tags)).setting({"Description", "Tags", "text_onesymbol"}, "\"\"", Save);
    d.field("saver", t.o, kCodeOnly, AT(saver)).invisible();
    d.field("showcpuusage", t.c, 0, AT(showcpuusage)).invisible();
    d.field("ishelpfile", t.c, 0, AT(ishelpfile)).invisible();
    d.field("lockededit", t.c, 0, AT(lockededit)).invisible();
    d.field("newviewdisabled", t.c, 0, AT(newviewdisabled)).invisible().with_default("0");
    d.field("workspacedisabled", t.c, 0, AT(workspacedisabled))
        .setting({"Editing", "Disable Workspace", "onoff"}, nullptr, SelfSave);
    d.field("globalpatchername", t.s, 0, AT(globalpatchername), set_globalpatchername)
        .setting({"Description", "Global Patcher Name"}, "\"\"", Save | SelfSave);
    // Makes the name table while the class is being set up, before a patcher can be given a name;
    // set_globalpatchername does nothing as long as there is no table.
    vorl::patcher::make_global_names();
}

void declare_last(Declarer &d, const Types &t)
{
    d.field("isolateaudio", t.c, 0, AT(isolateaudio))
        .setting({"Editing", "Isolate Start and Stop of Patcher Audio", "onoff"}, nullptr, SelfSave);
    d.field("assistshowspatchername", t.c, 0, AT(assistshowspatchername))
        .setting({"Description", "Assistance Shows Patcher Name", "onoff"}, "0", SelfSave);
    d.field("boxidprefix", t.s, 0, AT(boxidprefix)).shown({"Description", "Box ID Prefix"});
    // The positions are 0 for the current preference, 1 for yes and 2 for no, so an untouched
    // patcher follows the preference.
    d.field("cluebar", t.c, 0, AT(cluebar))
        .shown({"View", "Show Clue Bar on Open", "enumindex"})
        .enumvals("\"Current Preference\" Yes No", t.s)
        .with_default("0")
        .saved(SelfSave);
}

#undef AT

}  // namespace

void jpatcher_addattributes(vorlclass *c)
{
    // One Declarer serves every group below. It remembers just the last attribute's name, so
    // nothing carries over from one group to the next, and the sequence of calls alone fixes the
    // order of declaration.
    Declarer d(c);
    const Types t;
    declare_structure(d, t);
    jpatcher_editlock_addmethods(c);
    declare_state(d, t);
    declare_colours(d, t);
    declare_view_settings(d, t);
    declare_fonts(d, t);
    declare_toolbars(d, t);
    declare_editing(d, t);
    declare_description(d, t);
    declare_last(d, t);
    jpatcher_osc_addattributes(c);
}
