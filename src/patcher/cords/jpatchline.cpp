// jpatchline.cpp: patch cords: the class "jpatchline", making cords from atoms or "patchline"
// dictionaries, plugging them into and out of their outlets, their midpoints with the straightening
// rules, and their "patchline" dictionaries.
#include "patcher/cords/jpatchline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "patcher/cords/jbogus_iolets.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_packedrects.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Filled by jpatchline_initclass and read by jpatchline_new when it allocates, so the class has to
// be set up before the first cord is made.
vorlclass *g_class = nullptr;

symbol *sym(const char *text) { return gensym(text); }

// Names every cord reads, looked up once rather than for every cord.
symbol *s_patchlinecolor() { static symbol *const s = gensym("patchlinecolor"); return s; }
symbol *s_nolt() { static symbol *const s = gensym("nolt"); return s; }
symbol *s_lineconnected() { static symbol *const s = gensym("lineconnected"); return s; }
symbol *s_linedisconnected() { static symbol *const s = gensym("linedisconnected"); return s; }
symbol *s_watchpoint_gotmessage() { static symbol *const s = gensym("watchpoint_gotmessage"); return s; }
// The methods the patch-cord views add to the class.
symbol *s_addwiretap() { static symbol *const s = gensym("addwiretap"); return s; }
symbol *s_appendwiretap() { static symbol *const s = gensym("appendwiretap"); return s; }
symbol *s_cancelanimations() { static symbol *const s = gensym("cancelanimations"); return s; }
symbol *s_endprobe() { static symbol *const s = gensym("endprobe"); return s; }
symbol *s_eventprobe_stop() { static symbol *const s = gensym("eventprobe_stop"); return s; }
symbol *s_initpaintmethod() { static symbol *const s = gensym("initpaintmethod"); return s; }

// The smallest room a midpoint record is made with. new_trail raises smaller requests to it, so a
// cord can gain its first ten midpoints without another allocation.
constexpr long kMinimumCapacity = 10;
// Ends are held on their box's x within this distance, whatever the threshold.
constexpr double kEndDistance = 6.0;

// The header and its points are one block: the offset of the points array plus room for each
// point. A request for 3 points gives room for 10, one for 25 gives 25. The block is cleared, so
// count starts at 0 and only the capacity has to be written. Null when memory runs out, which the
// callers turn into -4.
jpatchline_trail *new_trail(int64_t capacity)
{
    capacity = std::max<int64_t>(capacity, kMinimumCapacity);
    auto *trail = static_cast<jpatchline_trail *>(
        sysmem_newptrclear(static_cast<long>(offsetof(jpatchline_trail, points) + capacity * sizeof(t_pt))));
    if (trail)
        trail->capacity = capacity;
    return trail;
}

// A cord without midpoints has no record: most cords never get any, and the record is made when the
// first midpoint comes.
int64_t count_of(const _jpatchline *x) { return x->trail ? x->trail->count : 0; }
int64_t capacity_of(const _jpatchline *x) { return x->trail ? x->trail->capacity : 0; }
// No check is made here: the cord must have a record and the index must lie below its count, so
// callers test count_of first.
t_pt &point(_jpatchline *x, int64_t i) { return x->trail->points[i]; }

// A cord without a patcher has nobody to tell, and the message is dropped.
void notify(_jpatchline *x, symbol *message)
{
    if (x->patcher)
        jpatcher_linenotify(x->patcher, &x->ob, message);
}

// Drops the cached paths and tells the views the geometry or the connection changed.
void changed(_jpatchline *x)
{
    // The cached paths go before the message is sent, so that a listener asking for the cord's
    // shape while it handles the message is not given the old one.
    jpatchline_freepath(x);
    notify(x, _common_symbols->s_linechanged);
}

// A symbol first goes through the patcher's name changes, and the result is tried as a box id
// before it is tried as a box name. An object atom is taken as a box without a check, so the
// caller must pass one. A number, such as the -1 an absent end is preset with, gives null.
t_jbox *box_from_reference(_jpatcher *p, const atom *a)
{
    if (atom_gettype(a) == AT_SYMBOL) {
        symbol *id = jpatcher_getnamechange(p, atom_getsym(a));
        if (t_jbox *box = jpatcher_getboxfromid(p, id))
            return box;
        return jpatcher_getnamedbox(p, id);
    }
    return atom_gettype(a) == AT_OBJECT ? static_cast<t_jbox *>(atom_getobj(a)) : nullptr;
}

// The centre of an inlet or outlet of a box, on its patching rectangle.
bool iolet_centre(t_jbox *box, int64_t index, bool is_outlet, double *px, double *py)
{
    // The placement rectangle is relative to the box, so the box's corner is added: a box at x 100
    // with an inlet at 10 that is 8 wide gives 100 + 10 + 4 = 114. On failure the out values are
    // left alone, which lets end_point go on to its next choice.
    t_rect r{};
    if (jbox_ioplacement(box, 0, static_cast<long>(index), &r, nullptr, is_outlet) != 0)
        return false;
    *px = box->patching_rect.x + r.x + 0.5 * r.width;
    *py = box->patching_rect.y + r.y + 0.5 * r.height;
    return true;
}

// Both creation and jpatchline_plugin call this, because plugging in looks the outlet up again and
// may come back with one that did not exist before.
void apply_namespace_rule(_jpatchline *x)
{
    if (x->outlet && x->patcher && x->patcher->classnamespace == s_nolt())
        outlet_enable(x->outlet, 0);
}

// The straightening rule for one midpoint.
void dosetmidpoint(_jpatchline *x, int64_t index, double px, double py)
{
    // The record must already count the point being set: an index outside the range means the last
    // midpoint, and a cord without midpoints is left as it is.
    const int64_t n = count_of(x);
    if (n == 0)
        return;
    if (index < 0 || index >= n)
        index = n - 1;
    // A threshold of 0 or less turns straightening off. Otherwise the point is compared with a
    // neighbour: the midpoint before it, or for the first midpoint the start at the box. When the
    // start is loose, the first midpoint is itself the start, so the second one serves instead,
    // and the end point when there is no second.
    if (x->straightthresh > 0.0) {
        double rx = 0.0;
        double ry = 0.0;
        if (index > 0) {
            rx = point(x, index - 1).x;
            ry = point(x, index - 1).y;
        } else if (x->box1) {
            jpatchline_getstartpoint(x, &rx, &ry);
        } else if (n >= 2) {
            rx = point(x, 1).x;
            ry = point(x, 1).y;
        } else {
            jpatchline_getendpoint(x, &rx, &ry);
        }
        // Only the smaller distance is closed, so a nearly upright or nearly level segment becomes
        // exactly so. With a neighbour at (100, 50) and a threshold of 6, (104, 90) becomes (100,
        // 90) and (180, 53) becomes (180, 50). Equal distances count as upright.
        const double dx = std::fabs(rx - px);
        const double dy = std::fabs(ry - py);
        if (dx > dy) {
            // The first midpoint after a source box is never pulled up to the height of its
            // outlet; it can only be lined up with the outlet's x.
            if (dy <= x->straightthresh && !(index == 0 && x->box1))
                py = ry;
        } else if (dx <= x->straightthresh) {
            px = rx;
        }
    }
    point(x, index) = {px, py};
}

// Moves the corner next to each flagged end onto that end's x. With a loose end the outermost
// midpoint is the end itself, so the corner is the one after it: index 1 at the start, n - 2 at
// the finish. At least two midpoints are needed, which both callers check.
void apply_straight_ends(_jpatchline *x, double sx, double ex)
{
    const int64_t n = count_of(x);
    if (x->straightstart)
        point(x, x->box1 ? 0 : 1).x = sx;
    if (x->straightend)
        point(x, x->box2 ? n - 1 : n - 2).x = ex;
}

// Decides anew which ends are straight and stores the answer in the two flags, which dostraighten
// relies on later when boxes move. With fewer than two midpoints the flags keep their earlier
// values.
void straightenends(_jpatchline *x)
{
    const int64_t n = count_of(x);
    if (n < 2)
        return;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(x, &sx, &sy);
    jpatchline_getendpoint(x, &ex, &ey);
    // When the first two midpoints share a height, the first can slide along that level segment
    // without bending it, so it goes right to the start's x however far away it was. The last one
    // is treated the same way further down.
    if (point(x, 0).y == point(x, 1).y)
        point(x, 0).x = sx;
    const int64_t first = x->box1 ? 0 : 1;
    // The test is strict: a corner at x 105 under a start at x 100 is 5 away and is held, one at
    // 106 is not. When the start is loose, the corner tested is midpoint 1.
    x->straightstart = std::fabs(point(x, first).x - sx) < kEndDistance ? 1 : 0;
    if (x->straightstart)
        point(x, 0).x = sx;
    if (point(x, n - 1).y == point(x, n - 2).y)
        point(x, n - 1).x = ex;
    const int64_t last = x->box2 ? n - 1 : n - 2;
    x->straightend = std::fabs(point(x, last).x - ex) < kEndDistance ? 1 : 0;
    if (x->straightend)
        point(x, n - 1).x = ex;
    // Needed for loose ends: the assignments above touch the outermost midpoints, which are then
    // the ends themselves, and this call moves the corners next to them.
    apply_straight_ends(x, sx, ex);
}

// The place of a connection's target along the patcher: the x of the box it reaches, plus the
// inlet's own place on that box when it reaches an inlet; a target without a box sits at 0.
double connection_key(void *target)
{
    // For a box at x 120 and an inlet placed 30.5 along it the key is 150.5. A target that is the
    // box's object rather than an inlet gets the plain x of the box, which puts it at or left of
    // inlets with a position of 0 or more.
    const t_jbox *box = vorl::patcher::box_of_target(target);
    double key = box ? box->patching_rect.x : 0.0;
    if (is_inlet(target))
        key += static_cast<inlet *>(target)->position;
    return key;
}

double connection_y(void *target)
{
    const t_jbox *box = vorl::patcher::box_of_target(target);
    return box ? box->patching_rect.y : 0.0;
}

// Whether connection target a, an inlet of the box that b is an inlet of, lies right of b: the box's
// object is its inlet 0, and the chain of the others runs towards the right.
bool inlet_right_of(void *a, void *b)
{
    // Meant for two targets of one box, which goes_first makes sure of. A target that is not an
    // inlet is the leftmost and so never lies right of anything, and the walk begins after b, so
    // an inlet does not lie right of itself.
    if (!is_inlet(a))
        return false;
    if (!is_inlet(b))
        return true;
    for (const inlet *at = static_cast<inlet *>(b)->next; at; at = at->next)
        if (at == a)
            return true;
    return false;
}

// Whether the connection to a is called before the one to b: messages leave an outlet right to left,
// and bottom to top at the same place. Two inlets of one box at the same place (a box of no width)
// go right to left by their numbers, so that the order never depends on which cord was made first, as
// it changes when a sorted save is read back.
long goes_first(void *a, void *b, void *)
{
    const double key_a = connection_key(a);
    const double key_b = connection_key(b);
    // Places are compared by whole units, so keys of 150.2 and 150.9 count as the same place and
    // the height decides.
    if (std::trunc(key_a) != std::trunc(key_b))
        return std::trunc(key_a - key_b) > 0.0 ? 1 : 0;
    if (const double below = std::trunc(connection_y(a) - connection_y(b)); below != 0.0)
        return below > 0.0 ? 1 : 0;
    // Two different boxes at the same place answer 0 whichever is asked first, so neither is put
    // before the other. The walk along the inlets makes sense only within one box.
    if (vorl::patcher::box_of_target(a) != vorl::patcher::box_of_target(b))
        return 0;
    return inlet_right_of(a, b) ? 1 : 0;
}

// For a cord that fails during creation, before its patcher lists it. The release runs first and
// leaves the cord's pointers null for object_free.
void free_cord(_jpatchline *x)
{
    jpatchline_free(x);
    object_free(&x->ob);
}

// An end of the dictionary form, which comes from a file: a box id and a number. Anything else there
// names no box, so that no other value of the file is ever taken for a box.
void read_dictionary_end(_dictionary *d, symbol *key, atom end[2])
{
    // The end is copied only when the entry holds a symbol followed by an integer. In any other
    // case it keeps what read_ends preset, a null object and -1, which box_from_reference reads as
    // no box.
    long count = 0;
    atom *values = nullptr;
    if (dictionary_getatoms(d, key, &count, &values) == 0 && count >= 2 && atom_gettype(values) == AT_SYMBOL &&
        atom_gettype(values + 1) == AT_LONG)
        std::copy(values, values + 2, end);
}

// The id a missing end of the dictionary form gave, for the report.
const char *end_id(_dictionary *d, symbol *key)
{
    long count = 0;
    atom *values = nullptr;
    if (dictionary_getatoms(d, key, &count, &values) == 0 && count >= 1 && atom_gettype(values) == AT_SYMBOL)
        return atom_getsym(values)->name;
    return "no box id";
}

// Creation steps 1 to 7: the patcher, the ends and their checks.
bool read_ends(long argc, atom *argv, _jpatcher **p, _dictionary **d, atom ends[4])
{
    if (argc < 1 || !argv)
        return false;
    *p = atom_gettype(argv) == AT_OBJECT ? reinterpret_cast<_jpatcher *>(atom_getobj(argv)) : nullptr;
    if (!*p) {
        error("jpatchline_new: missing patcher");
        return false;
    }
    // All four atoms are preset so that a short argument list is still complete: each end starts
    // as a null box with number -1. A patcher, a box and 0 thus describe a cord from that box's
    // outlet 0 with a loose end.
    for (int i = 0; i < 4; ++i)
        atom_setlong(ends + i, -1);
    atom_setobj(ends, nullptr);
    atom_setobj(ends + 2, nullptr);
    // The second argument is either a dictionary, told by its class name, or the source box of the
    // plain form, so the class has to be asked before the object is used as either.
    object *candidate = argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv + 1)) : nullptr;
    if (candidate && object_classname(candidate) == _common_symbols->s_dictionary) {
        *d = reinterpret_cast<_dictionary *>(candidate);
        read_dictionary_end(*d, _common_symbols->s_source, ends);
        read_dictionary_end(*d, _common_symbols->s_destination, ends + 2);
        return true;
    }
    // A null object as the only argument after the patcher is refused. With more arguments a null
    // object is a missing source, and the cord may start loose.
    if (argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT && !candidate && argc == 2)
        return false;  // a null dictionary
    for (long i = 1; i < argc && i <= 4; ++i)
        ends[i - 1] = argv[i];
    return true;
}

// The setters behind these attributes run as the values arrive, so the cord must have its ends by
// now. The colour is stored under the key "color" but belongs to the attribute "patchlinecolor",
// the same pairing jpatchline_appendtodictionary writes. A key that is missing leaves the cord's
// value alone.
void read_formatting(_jpatchline *x, _dictionary *d)
{
    if (dictionary_hasentry(d, _common_symbols->s_hidden))
        dictionary_getattribute(d, _common_symbols->s_hidden, _common_symbols->s_hidden, &x->ob);
    if (dictionary_hasentry(d, _common_symbols->s_color))
        dictionary_getattribute(d, _common_symbols->s_color, s_patchlinecolor(), &x->ob);
    for (symbol *key : {_common_symbols->s_midpoints, _common_symbols->s_disabled})
        if (dictionary_hasentry(d, key))
            dictionary_getattribute(d, key, key, &x->ob);
    object_process_saved_attr_attributes(&x->ob, d);
}

// Attribute accessors.
long get_points(_jpatchline *x, bool start, long *ac, atom **av)
{
    double px = 0, py = 0;
    // An end that cannot be placed reads as 0 0, without an error.
    if (start)
        jpatchline_getstartpoint(x, &px, &py);
    else
        jpatchline_getendpoint(x, &px, &py);
    const double values[] = {px, py};
    return vorl::patcher::out_doubles(values, 2, ac, av);
}
long get_startpoint(_jpatchline *x, void *, long *ac, atom **av) { return get_points(x, true, ac, av); }
long get_endpoint(_jpatchline *x, void *, long *ac, atom **av) { return get_points(x, false, ac, av); }

long get_midpoints(_jpatchline *x, void *, long *ac, atom **av)
{
    const int64_t n = count_of(x);
    if (long err = vorl::patcher::out_atoms(static_cast<long>(2 * n), ac, av))
        return err;
    for (int64_t i = 0; i < n; ++i) {
        atom_setfloat(*av + 2 * i, point(x, i).x);
        atom_setfloat(*av + 2 * i + 1, point(x, i).y);
    }
    return 0;
}

// The atoms are turned into numbers first and handed to jpatchline_settrail as x, y pairs. An
// empty list takes all midpoints away.
long set_midpoints(_jpatchline *x, void *, long ac, atom *av)
{
    std::vector<double> values(static_cast<size_t>(std::max<long>(ac, 0)));
    for (long i = 0; i < ac; ++i)
        values[static_cast<size_t>(i)] = atom_getfloat(av + i);
    const long result = jpatchline_settrail(x, ac, values.data());
    changed(x);
    return result;
}

long get_nummidpoints(_jpatchline *x, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(static_cast<long>(count_of(x)), ac, av);
}

long get_pending(_jpatchline *x, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(x->box2 ? 0 : 1, ac, av);
}

t_jrgba patcher_colour(_jpatchline *x) { return x->patcher ? x->patcher->default_plcolor : t_jrgba{0, 0, 0, 1}; }

long get_colour(_jpatchline *x, void *, long *ac, atom **av)
{
    t_jrgba c{};
    jpatchline_getcolor(x, &c);
    const double values[] = {c.red, c.green, c.blue, c.alpha};
    return vorl::patcher::out_doubles(values, 4, ac, av);
}

long set_colour(_jpatchline *x, void *, long ac, atom *av)
{
    // Three values are enough and mean an opaque colour; fewer are refused with -1 and change
    // nothing.
    if (ac < 3 || !av)
        return -1;
    x->patchlinecolor = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2),
                         ac >= 4 ? atom_getfloat(av + 3) : 1.0};
    // A colour equal to the patcher's default in all four parts is not counted as the cord's own.
    // Such a cord follows the patcher again, and its colour is left out of its dictionary unless
    // the patcher asks for it.
    const t_jrgba p = patcher_colour(x);
    const t_jrgba &c = x->patchlinecolor;
    x->owncolor = (c.red != p.red || c.green != p.green || c.blue != p.blue || c.alpha != p.alpha) ? 1 : 0;
    notify(x, _common_symbols->s_color);
    return 0;
}

long set_hidden(_jpatchline *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    x->hidden = atom_getlong(av) != 0 ? 1 : 0;
    // Hiding a cord does not change its shape, so the paths stay and only the extent kept for it
    // is dropped.
    jpatcher_forgetcordextent(x);
    notify(x, _common_symbols->s_hidden);
    return 0;
}

// Goes by the outlet and inlet pointers, not by the boxes and numbers: a cord can know both boxes
// and still be unresolved, as after jpatchline_unplug.
bool ends_resolved(const _jpatchline *x) { return x->outlet && x->inlet; }

long set_disabled(_jpatchline *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const char value = atom_getlong(av) != 0 ? 1 : 0;
    // Setting the same value again stops here; otherwise enabling an enabled cord would ask for
    // its connection a second time.
    if (value == x->disabled)
        return 0;
    x->disabled = value;
    // Disabling takes the connection out of the outlet but keeps the outlet and inlet pointers and
    // the plugged flag, so enabling only has to add the connection back.
    if (value) {
        if (ends_resolved(x))
            outlet_rm(x->outlet, x->inlet);
        jpatchline_patchlineupdate(x, 0);
    } else if (ends_resolved(x)) {
        // A newly added connection stands at the front of the outlet's list, so it is moved to its
        // place by position; without this a cord switched off and on would change the order in
        // which messages leave.
        if (outlet_add(x->outlet, x->inlet) == 0)
            outlet_placenewestconnection(x->outlet, goes_first, nullptr);
        jpatchline_patchlineupdate(x, 1);
    } else {
        // The ends were never resolved, so the whole plugging is done. The disabled field is
        // already 0 here, which jpatchline_plugin needs to see to make the connection.
        jpatchline_plugin(x);
    }
    changed(x);
    return 0;
}

long get_allpoints(_jpatchline *x, void *, long *ac, atom **av)
{
    std::vector<double> values;
    double px = 0, py = 0;
    // An end is added only when it has a box. For a loose end jpatchline_getstartpoint answers
    // with the first midpoint, which the loop below lists anyway, so it would appear twice.
    if (x->box1 && jpatchline_getstartpoint(x, &px, &py) == 0)
        values.insert(values.end(), {px, py});
    for (int64_t i = 0; i < count_of(x); ++i)
        values.insert(values.end(), {point(x, i).x, point(x, i).y});
    if (x->box2 && jpatchline_getendpoint(x, &px, &py) == 0)
        values.insert(values.end(), {px, py});
    return vorl::patcher::out_doubles(values.data(), static_cast<long>(values.size()), ac, av);
}

long get_nextline(_jpatchline *x, void *, long *ac, atom **av)
{
    void *next = nullptr;
    if (x->patcher && x->patcher->lines)
        linklist_next(x->patcher->lines, x, &next);
    if (long err = vorl::patcher::out_atoms(1, ac, av))
        return err;
    atom_setobj(*av, next);
    return 0;
}

long get_colorattrname(_jpatchline *, void *, long *ac, atom **av)
{
    if (long err = vorl::patcher::out_atoms(1, ac, av))
        return err;
    atom_setsym(*av, s_patchlinecolor());
    return 0;
}

long set_editactive(_jpatchline *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const char value = static_cast<char>(atom_getlong(av));
    if (value != x->editactive) {
        x->editactive = value;
        notify(x, _common_symbols->s_color);
    }
    return 0;
}

// The views count the cord's channels; without them a cord carries one.
long get_channels(_jpatchline *x, void *, long *ac, atom **av)
{
    // The value stands when the class has no "getchannels" method; otherwise the method writes its
    // own count through the pointer.
    long channels = 1;
    static symbol *const getchannels = gensym("getchannels");
    if (method m = zgetfn(&x->ob, getchannels))
        vorl::as_fn<void (*)(_jpatchline *, symbol *, long *)>(m)(x, sym("probechannels"), &channels);
    return vorl::patcher::out_long(channels, ac, av);
}

// Calls a method the patch-cord views add to the class, when they have.
template <typename... Args>
void call_view_method(_jpatchline *x, symbol *name, Args... args)
{
    // The function type is built from the arguments as they are passed, so their types must match
    // the method's parameters exactly. This is why callers cast the wiretap id and flags to long
    // before passing them.
    if (method m = zgetfn(&x->ob, name))
        vorl::as_fn<void (*)(_jpatchline *, Args...)>(m)(x, args...);
}

// A message cached by the cord's wiretap is told to the views.
void notify_method(_jpatchline *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const attr_modified = gensym("attr_modified");
    static symbol *const getname = gensym("getname");
    if (message != attr_modified || !data || (sender != x && sender != x->wiretap))
        return;
    if (static_cast<symbol *>(object_method(data, getname)) == gensym("lastmessage"))
        notify(x, s_watchpoint_gotmessage());
}

long defaultattr(_jpatchline *x, symbol *) { return x->owncolor ? 0 : 1; }

// Only the flag changes. The colour last stored in the cord stays, so leaving the default again
// brings that colour back.
void setdefaultattr(_jpatchline *x, symbol *, long is_default, long redraw)
{
    x->owncolor = is_default ? 0 : 1;
    if (redraw)
        changed(x);
}

// Messages.
// Re-applies the flagged ends from the current end points; answers whether an end was applied.
bool dostraighten(_jpatchline *x)
{
    // The flags from the last straightenends decide, not the present distance: a corner once held
    // on its end follows it even when the box has moved much further than the 6 units of the first
    // test.
    if (count_of(x) < 2 || (!x->straightstart && !x->straightend))
        return false;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(x, &sx, &sy);
    jpatchline_getendpoint(x, &ex, &ey);
    apply_straight_ends(x, sx, ex);
    return true;
}

// The flagged corners are put back on the ends after the shift, because the midpoints may have
// moved by an amount the boxes did not, and a straight end would otherwise become slanted.
void offsetmidpoints(_jpatchline *x, double dx, double dy)
{
    const int64_t n = count_of(x);
    if (n == 0)
        return;
    for (int64_t i = 0; i < n; ++i)
        point(x, i) = {point(x, i).x + dx, point(x, i).y + dy};
    dostraighten(x);
    changed(x);
}

void straighten(_jpatchline *x, symbol *, long ac, atom *av, atom *rv)
{
    // The straightening comes first in the condition and so happens in any case. The optional
    // argument only decides whether the change is announced: 0 keeps it quiet, while no argument
    // or another number announces it.
    if (dostraighten(x) && (ac < 1 || atom_getlong(av) != 0))
        changed(x);
    if (rv)
        atom_setlong(rv, 0);
}


void add_attributes(vorlclass *c)
{
    symbol *const f64 = _common_symbols->s_float64;
    symbol *const char_type = _common_symbols->s_char;
    symbol *const object_type = _common_symbols->s_object;
    constexpr long kReadOnly = 0x202;
    // Two kinds of attribute are added: computed ones, which go through accessor functions, and
    // fields, which are read at their offset in the cord and may have a setter for side effects. A
    // field whose change must reach the views or the outlet needs such a setter.
    auto computed = [c](const char *name, symbol *type, long flags, method get, method set) {
        class_addattr(c, static_cast<object *>(attribute_new(name, type, flags, get, set)));
    };
    auto field = [c](const char *name, symbol *type, long flags, method set, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, nullptr, set, offset)));
    };
    computed("startpoint", f64, kReadOnly, as_method(get_startpoint), nullptr);
    computed("endpoint", f64, kReadOnly, as_method(get_endpoint), nullptr);
    computed("nummidpoints", _common_symbols->s_long, kReadOnly, as_method(get_nummidpoints), nullptr);
    computed("midpoints", f64, 0, as_method(get_midpoints), as_method(set_midpoints));
    computed("allpoints", f64, kReadOnly, as_method(get_allpoints), nullptr);
    field("box1", _common_symbols->s_object, kReadOnly, nullptr, offsetof(_jpatchline, box1));
    field("outletnum", _common_symbols->s_long, kReadOnly, nullptr, offsetof(_jpatchline, outletnum));
    field("box2", _common_symbols->s_object, kReadOnly, nullptr, offsetof(_jpatchline, box2));
    field("inletnum", _common_symbols->s_long, kReadOnly, nullptr, offsetof(_jpatchline, inletnum));
    computed("pending", char_type, kReadOnly, as_method(get_pending), nullptr);
    field("hidden", char_type, 0, as_method(set_hidden), offsetof(_jpatchline, hidden));
    computed("patchlinecolor", f64, 0, as_method(get_colour), as_method(set_colour));
    // No setter goes with this, so a new threshold does not move existing midpoints; it counts
    // from the next midpoint that is set.
    field("straightthresh", f64, 0, nullptr, offsetof(_jpatchline, straightthresh));
    field("straightstart", char_type, 0, nullptr, offsetof(_jpatchline, straightstart));
    field("straightend", char_type, 0, nullptr, offsetof(_jpatchline, straightend));
    computed("nextline", object_type, kReadOnly, as_method(get_nextline), nullptr);
    field("wiretap", object_type, kReadOnly, nullptr, offsetof(_jpatchline, wiretap));
    field("inlet", object_type, kReadOnly, nullptr, offsetof(_jpatchline, inlet));
    field("outlet", object_type, kReadOnly, nullptr, offsetof(_jpatchline, outlet));
    computed("colorattrname", _common_symbols->s_symbol, kReadOnly, as_method(get_colorattrname), nullptr);
    field("disabled", char_type, 0, as_method(set_disabled), offsetof(_jpatchline, disabled));
    field("editactive", char_type, 0, as_method(set_editactive), offsetof(_jpatchline, editactive));
    computed("channels", _common_symbols->s_atom, kReadOnly, as_method(get_channels), nullptr);
    field("pulsationtime", f64, 0, nullptr, offsetof(_jpatchline, pulsationtime));
    // Colour tools treat the cord's colour as theme-linked, defaulting to its patcher's.
    atom a;
    atom_setsym(&a, _common_symbols->s_rgba);
    class_attr_addattr_atoms(c, "patchlinecolor", "style", _common_symbols->s_symbol, 0, 1, &a);
    atom_setsym(&a, gensym_tr("Color"));
    class_attr_addattr_atoms(c, "patchlinecolor", "label", _common_symbols->s_symbol, 0, 1, &a);
    class_attr_addattr_parse(c, "patchlinecolor", "defaultattr", _common_symbols->s_long, 0, "1");
    atom_setsym(&a, s_patchlinecolor());
    class_attr_addattr_atoms(c, "patchlinecolor", "dynamiccolor_default", _common_symbols->s_symbol, 0, 1, &a);
}

}  // namespace

long jpatchline_insertsegment(_jpatchline *x, long index, double px, double py)
{
    int64_t n = count_of(x);
    // The first midpoint makes a record with room for 10, and a full record grows by 20 beyond its
    // count, so 10 becomes 30. The old record is replaced only after the new one was had, so on -4
    // the cord is unchanged.
    if (n >= capacity_of(x)) {
        jpatchline_trail *bigger = new_trail(x->trail ? n + 20 : kMinimumCapacity);
        if (!bigger)
            return -4;
        if (x->trail)
            std::copy(x->trail->points, x->trail->points + n, bigger->points);
        bigger->count = n;
        sysmem_freeptr(x->trail);
        x->trail = bigger;
    }
    // An index outside the range appends the point. The point is stored exactly as given, without
    // the straightening that jpatchline_setmidpoint applies.
    if (index < 0 || index >= n)
        index = static_cast<long>(n);
    // The copy runs from the back because the ranges overlap: with three points and index 1, point
    // 2 must move to 3 before point 1 moves to 2, or it would be overwritten.
    std::copy_backward(x->trail->points + index, x->trail->points + n, x->trail->points + n + 1);
    point(x, index) = {px, py};
    x->trail->count = n + 1;
    changed(x);
    return 0;
}


long jpatchline_setmidpoint(_jpatchline *x, long index, double px, double py)
{
    if (count_of(x) == 0)
        return -1;
    dosetmidpoint(x, index, px, py);
    changed(x);
    return 0;
}

void jpatchline_removesegment(_jpatchline *x, long index)
{
    // A negative or too large index removes the last midpoint; jpatchline_completeconnection
    // passes -1 for this. The record stays when the count reaches 0 and is used again for later
    // midpoints. The change is announced even when there was nothing to remove.
    const int64_t n = count_of(x);
    if (n > 0) {
        if (index < 0 || index >= n)
            index = static_cast<long>(n - 1);
        std::copy(x->trail->points + index + 1, x->trail->points + n, x->trail->points + index);
        x->trail->count = n - 1;
    }
    changed(x);
}

void jpatchline_lineup(_jpatchline *x)
{
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(x, &sx, &sy);
    jpatchline_getendpoint(x, &ex, &ey);
    std::vector<atom> values;
    auto add = [&values](double px, double py) {
        atom a[2];
        atom_setfloat(a, px);
        atom_setfloat(a + 1, py);
        values.insert(values.end(), a, a + 2);
    };
    // An end below the start needs two corners at half height: from (100, 50) to (200, 150) they
    // are (100, 100) and (200, 100).
    if (ey > sy) {
        const double m = (sy + ey) / 2;
        add(sx, m);
        add(ex, m);
    } else {
        // An end level with or above the start is reached by a loop of four corners, 10 below the
        // start, across at the middle x, and 10 above the end: from (100, 200) to (300, 50) they
        // are (100, 210), (200, 210), (200, 40) and (300, 40).
        const double c = (sx + ex) / 2;
        add(sx, sy + 10);
        add(c, sy + 10);
        add(c, ey - 10);
        add(ex, ey - 10);
    }
    // Setting the attribute rather than the record sends the points through set_midpoints, which
    // stores, straightens and announces them.
    object_attr_setvalueof(&x->ob, _common_symbols->s_midpoints, static_cast<long>(values.size()), values.data());
}

void jpatchline_initclass()
{
    // The static value is built on the first call only, so calling this again does not register a
    // second class.
    static vorlclass *const made = [] {
        vorlclass *c = class_new("jpatchline", as_method(jpatchline_new), as_method(jpatchline_free),
                                 sizeof(_jpatchline), nullptr, AT_VARARGS, 0);
        add_attributes(c);
        class_addmethod(c, as_method(jpatchline_insertsegment), "insertsegment", AT_LONG, AT_FLOAT, AT_FLOAT, 0);
        class_addmethod(c, as_method(jpatchline_removesegment), "removesegment", AT_LONG, 0);
        class_addmethod(c, as_method(jpatchline_setmidpoint), "setmidpoint", AT_LONG, AT_FLOAT, AT_FLOAT, 0);
        class_addmethod(c, as_method(offsetmidpoints), "offsetmidpoints", AT_FLOAT, AT_FLOAT, 0);
        class_addmethod(c, as_method(straighten), "straighten", AT_VARARGS_RESULT, 0);
        class_addmethod(c, as_method(jpatchline_lineup), "lineup", 0);
        class_addmethod(c, as_method(jpatchline_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
        class_addmethod(c, as_method(jpatchline_plugin), "plugin", AT_DIRECT, 0);
        class_addmethod(c, as_method(jpatchline_unplug), "unplug", AT_DIRECT, 0);
        class_addmethod(c, as_method(notify_method), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(defaultattr), "defaultattr", AT_DIRECT, 0);
        class_addmethod(c, as_method(setdefaultattr), "setdefaultattr", AT_DIRECT, 0);
        run_class_registration(c);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}

_jpatchline *jpatchline_new(symbol *, long argc, atom *argv)
{
    _jpatcher *p = nullptr;
    _dictionary *d = nullptr;
    atom ends[4];
    if (!read_ends(argc, argv, &p, &d, ends))
        return nullptr;
    t_jbox *box1 = box_from_reference(p, ends);
    t_jbox *box2 = box_from_reference(p, ends + 2);
    const int64_t outletnum = atom_getlong(ends + 1);
    const int64_t inletnum = atom_getlong(ends + 3);
    // A placeholder box may not have its outlets yet, as jpatchline_plugin makes them on demand,
    // so its limit is the fixed maximum instead of its present count. The inlet number is checked
    // later, in jpatchline_completeconnection.
    if (box1 && outletnum >= (box1->bogus ? JBOGUS_MAX_IOLETS : jbox_numoutlets(box1))) {
        object_error(&box1->b_ob, "patchcord outlet out of range: deleting patchcord");
        return nullptr;
    }
    // One box is enough for a cord that is still being drawn. From here on at least one is set, so
    // each report below can be made on the box that was found.
    if (!box1 && !box2)
        return nullptr;
    // A cord from a dictionary must have both ends, since nobody is there to finish a loose one.
    if (d && !box1) {
        object_error(&box2->b_ob, "patchcord source not found: deleting patchcord (%s)", end_id(d, _common_symbols->s_source));
        return nullptr;
    }
    if (d && !box2) {
        object_error(&box1->b_ob, "patchcord destination not found: deleting patchcord (%s)",
                     end_id(d, _common_symbols->s_destination));
        return nullptr;
    }
    // Only ends that have a box need a number; a loose end keeps -1.
    if ((box1 && outletnum < 0) || (box2 && inletnum < 0))
        return nullptr;
    auto *x = static_cast<_jpatchline *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->trail = nullptr;
    x->patcher = p;
    x->box1 = box1;
    x->outletnum = box1 ? outletnum : -1;
    x->box2 = box2;
    x->inletnum = box2 ? inletnum : -1;
    x->outlet = box1 ? static_cast<outlet *>(jbox_getoutlet(box1, static_cast<long>(outletnum))) : nullptr;
    x->inlet = box2 ? jbox_getinlet(box2, static_cast<long>(inletnum)) : nullptr;
    x->straightthresh = 6.0;
    x->patchlinecolor = patcher_colour(x);
    // Stands for no order told yet, so the first order update that finds a real place in the
    // outlet counts as a change.
    x->order = -1;
    apply_namespace_rule(x);
    // With both boxes known the cord is plugged in at once, from the ends already stored. A cord
    // with one box skips this and waits for jpatchline_completeconnection.
    if (box1 && box2 && jpatchline_completeconnection(x, nullptr, 0, nullptr) != 0) {
        free_cord(x);
        return nullptr;
    }
    // Read after plugging in: a saved disabled flag then goes through set_disabled, which takes
    // the fresh connection out again, and saved midpoints are straightened against ends that can
    // be placed.
    if (d)
        read_formatting(x, d);
    // The patcher lists the cord only after every check that can fail, so a refused cord never
    // shows up in its list.
    jpatcher_linkline(p, &x->ob);
    call_view_method(x, s_initpaintmethod());
    notify(x, _common_symbols->s_newobject);
    if (d && dictionary_hasentry(d, _common_symbols->s_watchpoint_id) && dictionary_hasentry(d, _common_symbols->s_watchpoint_flags)) {
        long id = 0;
        long flags = 0;
        dictionary_getlong(d, _common_symbols->s_watchpoint_id, &id);
        dictionary_getlong(d, _common_symbols->s_watchpoint_flags, &flags);
        call_view_method(x, s_addwiretap(), id, flags);
    }
    if (x->outlet)
        x->outletcount = x->outlet->send_count;
    return x;
}

void jpatchline_free(_jpatchline *x)
{
    if (!x)
        return;
    // A cord freed while it animates leaves its patcher's animator first; the outlet must not tell a
    // freed cord of its messages, nor the source keep probing for it.
    call_view_method(x, s_cancelanimations());
    call_view_method(x, s_eventprobe_stop());
    // Unplugging comes before the patcher is told and the cord leaves its list, because
    // jpatchline_unplug still sends messages through the patcher and to both boxes.
    if (x->plugged && x->box1 && x->box2) {
        call_view_method(x, s_endprobe());
        jpatchline_unplug(x);
    }
    notify(x, _common_symbols->s_free);
    if (x->patcher)
        jpatcher_unlinkline(x->patcher, &x->ob);
    // Each pointer is cleared once its object is released, because free_cord calls this function
    // directly and then object_free, which runs the class's free method, this function again. The
    // second run must find nothing left to release.
    sysmem_freeptr(x->trail);
    x->trail = nullptr;
    if (x->wiretap)
        object_free(x->wiretap);
    x->wiretap = nullptr;
    jpatchline_freepath(x);
    sysmem_freeptr(x->animation);
    x->animation = nullptr;
}

void jpatchline_freepath(_jpatchline *x)
{
    // The extent the patcher keeps for the cord goes together with the paths, since all of them
    // follow from the same geometry.
    jpatcher_forgetcordextent(x);
    for (t_jpath **path : {&x->path, &x->strokedpath, &x->edgepath}) {
        if (*path)
            jgraphics_path_destroy(*path);
        *path = nullptr;
    }
}

void jpatchline_getcolor(_jpatchline *x, t_jrgba *colour)
{
    *colour = x->owncolor ? x->patchlinecolor : patcher_colour(x);
}

long jpatcher_freeifconnected_func(void *cord, void *box)
{
    auto *x = static_cast<_jpatchline *>(cord);
    if (x->box1 == box || x->box2 == box)
        object_free(&x->ob);
    return 0;
}

// The patcher's index finds the cords at the box without a walk over every cord, which made freeing many
// boxes take as long as the number of boxes times the number of cords. Without an index the walk frees
// them, each leaving the list once the walk is over.
void jpatchline_freeattached(_jpatcher *p, t_jbox *box)
{
    if (!p || !p->lines || !box)
        return;
    if (!p->cordsbysource) {
        linklist_funall(p->lines, jpatcher_freeifconnected_func, box);
        return;
    }
    for (_jpatchline *cord : p->cordsbysource->cordsAt(p->lines, box))
        object_free(&cord->ob);
}

namespace {

// The box of the patcher that is the target or holds it; null for anything else, so that a stray object
// never becomes an end.
t_jbox *own_box(_jpatcher *p, object *target)
{
    // The target may be the object inside a box or the box itself. When no box is found for it,
    // its pointer is only compared with the patcher's boxes and is not read here.
    t_jbox *box = jpatcher_getjboxfromobj(p, target);
    if (!box)
        box = reinterpret_cast<t_jbox *>(target);
    const std::vector<void *> boxes = jpatcher_listitems(p->boxes);
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end() ? box : nullptr;
}

}  // namespace

long jpatchline_completeconnection(_jpatchline *x, object *target, long index, t_pt *from)
{
    if (!x)
        return -1;
    if (x->plugged) {
        error("jpatchline_completeconnection: connection already completed.");
        return -1;
    }
    // Without a target the ends already stored are used, as jpatchline_new does. With one, the
    // target fills whichever end is loose, and the index is its inlet number when the cord has its
    // source, otherwise its outlet number.
    if (target) {
        t_jbox *box = x->patcher ? own_box(x->patcher, target) : nullptr;
        if (!box || index < 0)
            return -1;
        // The loose end was the end when the cord has its source, else the start; the corner point that
        // followed it goes.
        t_pt loose{};
        if (x->box1) {
            // The loose point is read before the corner is removed and the box is set; afterwards
            // the same call would answer with another midpoint or the centre of the new inlet.
            jpatchline_getendpoint(x, &loose.x, &loose.y);
            jpatchline_removesegment(x, -1);
            x->box2 = box;
            x->inletnum = index;
        } else {
            jpatchline_getstartpoint(x, &loose.x, &loose.y);
            jpatchline_removesegment(x, 0);
            x->box1 = box;
            x->outletnum = index;
        }
        // The patcher lists its cords by their ends: this one has both only now.
        if (x->patcher->cordsbysource)
            x->patcher->cordsbysource->invalidate();
        jpatcher_forgetcordextent(x);
        if (from)
            *from = loose;
    }
    if (!x->box1 || !x->box2) {
        error("jpatchline_completeeconnection: not enough information.");
        return -1;
    }
    // Checked before plugging in, so that a wrong number gets its own report. A placeholder box is
    // held only to the maximum, because the inlet may still have to be made.
    const bool exists = x->box2->bogus ? x->inletnum < JBOGUS_MAX_IOLETS
                                       : jbox_getinlet(x->box2, static_cast<long>(x->inletnum)) != nullptr;
    if (!exists) {
        object_error(&x->box2->b_ob, "patchcord inlet out of range: deleting patchcord");
        return -1;
    }
    return jpatchline_plugin(x);
}

long jpatchline_plugin(_jpatchline *x)
{
    if (!x || !x->box1 || !x->box2)
        return -1;
    // Cleared first so that a failure below leaves the cord unresolved instead of pointing at ends
    // from an earlier connection.
    x->outlet = nullptr;
    x->inlet = nullptr;
    // A placeholder grows the iolets its saved cords were made against.
    const auto outletnum = static_cast<long>(x->outletnum);
    const auto inletnum = static_cast<long>(x->inletnum);
    auto *out = static_cast<outlet *>(jbox_getoutlet(x->box1, outletnum));
    if (!out && x->box1->bogus)
        out = static_cast<outlet *>(jbogus_makeoutlet(x->box1, outletnum));
    void *in = jbox_getinlet(x->box2, inletnum);
    if (!in && x->box2->bogus)
        in = jbogus_makeinlet(x->box2, inletnum);
    if (!out || !in)
        return -1;
    // A disabled cord is resolved and marked plugged without joining the outlet; set_disabled adds
    // the connection when it is enabled. The report counts from 1, so outlet 0 appears as 1.
    if (!x->disabled && outlet_add(out, in) != 0) {
        object_error(jbox_getobject(x->box1), "error connecting outlet %ld to %s inlet %ld",
                     static_cast<long>(x->outletnum + 1), jbox_getclassname(x->box2)->name,
                     static_cast<long>(x->inletnum + 1));
        return -1;
    }
    x->plugged = 1;
    x->outlet = out;
    x->inlet = in;
    apply_namespace_rule(x);
    // The outlet was in order before this connection joined it at the front.
    if (!x->disabled)
        outlet_placenewestconnection(out, goes_first, nullptr);
    // The ends have their final places only now, so which corners count as straight is decided
    // again.
    straightenends(x);
    call_view_method(x, s_initpaintmethod());
    changed(x);
    // Comes after the fields are set, because the boxes receive the cord itself and may read its
    // outlet and inlet.
    jpatchline_patchlineupdate(x, 1);
    x->outletcount = out->send_count;
    return 0;
}

long jpatchline_unplug(_jpatchline *x)
{
    if (!x)
        return -1;
    // An unresolved cord has no connection to take out, but its change is still announced.
    if (ends_resolved(x)) {
        x->plugged = 0;
        // The boxes and the outlet are told while the outlet and inlet pointers are still set,
        // because jpatchline_patchlineupdate reaches the outlet through them. They are cleared
        // only afterwards.
        jpatchline_patchlineupdate(x, 0);
        // The connection of a disabled cord is already out of the outlet, or was never put in.
        if (!x->disabled)
            outlet_rm(x->outlet, x->inlet);
        x->outlet = nullptr;
        x->inlet = nullptr;
    }
    changed(x);
    return 0;
}

// Kind 0 tells of a disconnection, 1 of a connection and 2 of a changed order. A cord with a loose
// end has nobody to tell and answers -1.
long jpatchline_patchlineupdate(_jpatchline *x, long kind)
{
    if (!x || !x->box1 || !x->box2)
        return -1;
    // An order update goes on only when the cord's place in the outlet differs from the one
    // remembered: with order 1 stored and 1 found, neither box hears of it.
    if (kind == 2) {
        const int64_t order = x->outlet ? outlet_getorder(x->outlet, x->inlet) : -1;
        if (order == x->order)
            return 0;
        x->order = order;
    }
    object *source = jbox_getobject(x->box1);
    object *destination = jbox_getobject(x->box2);
    static symbol *const update = gensym("patchlineupdate");
    using update_fn = void (*)(object *, _jpatchline *, long, object *, long, object *, long);
    // Objects without the method are passed over. An object connected to itself is both ends and
    // gets the message twice.
    for (object *end : {source, destination})
        if (method m = zgetfn(end, update))
            vorl::as_fn<update_fn>(m)(end, x, kind, source, static_cast<long>(x->outletnum), destination,
                                      static_cast<long>(x->inletnum));
    if (kind == 0)
        notify(x, s_linedisconnected());
    if (kind == 1) {
        notify(x, s_lineconnected());
        // A cord that is connected again gets its wiretap back from the id and flags it kept.
        if (x->wiretap_flags)
            call_view_method(x, s_addwiretap(), static_cast<long>(x->wiretap_id), static_cast<long>(x->wiretap_flags));
    }
    if ((kind == 0 || kind == 1) && x->outlet)
        outlet_notify(x->outlet);
    return 0;
}

namespace {

// An end of the cord: the centre of its box's outlet (start) or inlet (end); without that box, the
// nearest midpoint; without midpoints either, the other end.
long end_point(_jpatchline *x, bool start, double *px, double *py)
{
    *px = *py = 0.0;
    t_jbox *near_box = start ? x->box1 : x->box2;
    t_jbox *far_box = start ? x->box2 : x->box1;
    const int64_t near_index = start ? x->outletnum : x->inletnum;
    const int64_t far_index = start ? x->inletnum : x->outletnum;
    // A box whose inlet or outlet cannot be placed is treated like a missing one, and the search
    // goes on to the midpoints. When every choice fails the point is 0, 0 and the answer -1.
    if (near_box && iolet_centre(near_box, near_index, start, px, py))
        return 0;
    if (const int64_t n = count_of(x); n > 0) {
        const t_pt &p = point(x, start ? 0 : n - 1);
        *px = p.x;
        *py = p.y;
        return 0;
    }
    if (far_box && iolet_centre(far_box, far_index, !start, px, py))
        return 0;
    return -1;
}

}  // namespace

void jpatchline_notifychanged(_jpatchline *x)
{
    if (x)
        changed(x);
}

long jpatcher_updateline_func(object *cord, _jpatcher *)
{
    jpatchline_notifychanged(reinterpret_cast<_jpatchline *>(cord));
    return 0;
}

long jpatchline_getstartpoint(_jpatchline *x, double *px, double *py) { return end_point(x, true, px, py); }

long jpatchline_getendpoint(_jpatchline *x, double *px, double *py) { return end_point(x, false, px, py); }

long jpatchline_settrail(_jpatchline *x, long count, double *values)
{
    // Values are taken in pairs and an odd one at the end is ignored: 7 values make 3 midpoints. A
    // count of 0 or less empties the cord.
    const int64_t n = std::max<long>(count, 0) / 2;
    // The old points are not copied into a larger record, since all of them are about to be
    // replaced. A cord without a record gets room for 10 even for 3 points, and one with room for
    // 10 gets exactly 12 for 12.
    if (n > 0 && capacity_of(x) < std::max<int64_t>(n, kMinimumCapacity)) {
        jpatchline_trail *bigger = new_trail(n);
        if (!bigger)
            return -4;
        sysmem_freeptr(x->trail);
        x->trail = bigger;
    }
    // The patcher's paste offset is added to every midpoint: with an offset of 20, 20 the pair
    // 100, 50 is set as 120, 70, before any straightening.
    const double dx = x->patcher ? x->patcher->pasteoffset[0] : 0.0;
    const double dy = x->patcher ? x->patcher->pasteoffset[1] : 0.0;
    // The new count must be in place before the loop, as dosetmidpoint turns an index at or beyond
    // the count into the last one.
    if (x->trail)
        x->trail->count = n;
    // The points are set from first to last because each is straightened against the one before
    // it, which must already have its final place.
    for (int64_t i = 0; i < n; ++i)
        dosetmidpoint(x, i, values[2 * i] + dx, values[2 * i + 1] + dy);
    straightenends(x);
    changed(x);
    return 0;
}

void jpatchline_appendtodictionary(_jpatchline *x, _dictionary *d)
{
    // A cord with a loose end is not written at all, which matches jpatchline_new refusing a
    // dictionary that lacks an end.
    if (!x || !d || !x->box1 || !x->box2)
        return;
    atom end[2];
    atom_setsym(end, x->box1->id);
    atom_setlong(end + 1, static_cast<long>(x->outletnum));
    dictionary_appendatoms(d, _common_symbols->s_source, 2, end);
    atom_setsym(end, x->box2->id);
    atom_setlong(end + 1, static_cast<long>(x->inletnum));
    dictionary_appendatoms(d, _common_symbols->s_destination, 2, end);
    // Flags, colour and midpoints are written only when they differ from a plain cord, so a
    // missing key stands for the default when the dictionary is read.
    if (x->hidden)
        dictionary_appendlong(d, _common_symbols->s_hidden, 1);
    // With the patcher's imprint attribute set, the colour is written even when it is the
    // patcher's default, so that it no longer depends on the patcher the cord is read into.
    const bool imprint = x->patcher && object_attr_getlong(x->patcher, _common_symbols->s_imprint) != 0;
    if (imprint || x->owncolor)
        dictionary_appendattribute(d, _common_symbols->s_color, s_patchlinecolor(), &x->ob);
    if (count_of(x) > 0)
        dictionary_appendattribute(d, _common_symbols->s_midpoints, _common_symbols->s_midpoints, &x->ob);
    if (x->wiretap)
        call_view_method(x, s_appendwiretap(), d);
    if (x->disabled)
        dictionary_appendlong(d, _common_symbols->s_disabled, 1);
    // The order matters only when the outlet has several connections; otherwise the remembered
    // order becomes 0 and no key is written. A negative order, for a connection the outlet does
    // not hold, is not written either.
    x->order = 0;
    if (x->outlet && outlet_hasmultipleconnections(x->outlet)) {
        x->order = outlet_getorder(x->outlet, x->inlet);
        if (x->order >= 0)
            dictionary_appendlong(d, _common_symbols->s_order, static_cast<long>(x->order));
    }
    object_append_saved_attr_attributes(&x->ob, d);
}

namespace {

// The index of the box's inlet (outlet) that is the cord's, walked from 0; -1 when none is.
long iolet_index(t_jbox *box, const void *iolet, bool is_outlet)
{
    for (long i = 0;; ++i) {
        void *at = is_outlet ? jbox_getoutlet(box, i) : jbox_getinlet(box, i);
        if (!at)
            return -1;
        if (at == iolet)
            return i;
    }
}

// The cord's pointers stay right when its box gains or loses other inlets or outlets, but the
// stored number may not, so the number is found again from the pointer. A cord whose outlet has
// become the third of its box gets 2.
void update_number(_jpatchline *x, bool is_outlet, long notify_flag)
{
    t_jbox *box = is_outlet ? x->box1 : x->box2;
    if (!x->plugged || !box)
        return;
    const long index = iolet_index(box, is_outlet ? static_cast<void *>(x->outlet) : x->inlet, is_outlet);
    // The old number is kept when the pointer is not found among the box's own.
    if (index < 0) {
        error(is_outlet ? "jpatchline_updateoutletnum: outlet not found" : "jpatchline_updateinletnum: inlet not found");
        return;
    }
    (is_outlet ? x->outletnum : x->inletnum) = index;
    if (notify_flag)
        changed(x);
}

}  // namespace

void jpatchline_updateinletnum(_jpatchline *x, long notify_flag)
{
    if (x)
        update_number(x, false, notify_flag);
}

void jpatchline_updateoutletnum(_jpatchline *x, long notify_flag)
{
    if (x)
        update_number(x, true, notify_flag);
}

// Makes a new dictionary for jpatchline_applyformatting to put on other cords. Hidden and disabled
// are written even when 0, so applying it can also show or enable a cord. The colour is there only
// when it is the cord's own, so otherwise the receiving cord keeps its colour.
_dictionary *jpatchline_getformatting(_jpatchline *x)
{
    if (!x)
        return nullptr;
    _dictionary *d = dictionary_new();
    if (x->owncolor)
        dictionary_appendattribute(d, s_patchlinecolor(), s_patchlinecolor(), &x->ob);
    dictionary_appendlong(d, _common_symbols->s_disabled, x->disabled);
    dictionary_appendlong(d, _common_symbols->s_hidden, x->hidden);
    return d;
}

void jpatchline_applyformatting(_jpatchline *x, _dictionary *d)
{
    if (!x || !d)
        return;
    // Each value goes through its attribute, so a change of the disabled flag really adds or
    // removes the connection.
    for (const char *key : {"patchlinecolor", "hidden", "disabled"})
        if (dictionary_hasentry(d, sym(key)))
            dictionary_getattribute(d, sym(key), sym(key), &x->ob);
}

// Sorts all connections by the rule jpatchline_plugin uses to place a single one. That placing
// counts on the others being in order, which moving a box can upset, since the rule goes by box
// positions.
void jbox_sort_outlet(t_jbox *, outlet *x) { outlet_sortconnections(x, goes_first, nullptr); }

namespace {

long ordinal_of(const outlet *x)
{
    // Counts the outlets in front of this one in its owner's chain, so the first is 0. The outlet
    // must have an owner.
    long index = 0;
    for (auto *o = static_cast<outlet *>(x->owner->outlets); o && o != x; o = o->next)
        ++index;
    return index;
}

}  // namespace

symbol *outlet_gets2(outlet *x, object **owner, long *index)
{
    if (!x)
        return nullptr;
    // An outlet that feeds an inlet of a subpatcher box has no type of its own here.
    if (x->chained_inlet)
        return nullptr;
    // Reached only by an outlet with a type to give; when null is answered, the two out values are
    // left as the caller set them.
    if (owner)
        *owner = x->owner;
    if (index)
        *index = ordinal_of(x);
    return x->type;
}

void outlet_gets2_nth(outlet *x, long n, object **owner, symbol **type, long *ordinal, long flag)
{
    if (!x || !type)
        return;
    // Moves from outlet to outlet until it reaches one that is not forwarded, so subpatchers
    // inside subpatchers are followed, with the same n used at each level.
    outlet *at = x;
    // A forwarded outlet sends what the outlets feeding its inlet send: the n-th of them stands for it.
    while (at->chained_inlet) {
        if (!is_inlet(at->chained_inlet))
            return;
        outlet *feeding = nullptr;
        long position = 0;
        // The position counts every source, but only a real outlet can be chosen, so this finds
        // the first outlet at position n or later: with n 1 and a source at position 1 that is no
        // outlet, the outlet at position 2 is taken. When none is left, the function returns
        // without writing the type.
        for (auto *back = static_cast<dll *>(at->chained_inlet->sources); back && !feeding; back = back->next, ++position)
            if (auto *source = reinterpret_cast<outlet *>(back->method_fn); position >= n && vorl::inout::is_outlet(source))
                feeding = source;
        if (!feeding)
            return;
        at = feeding;
        if (owner)
            *owner = at->owner;
    }
    // An outlet of its own has one type only.
    if (at == x && n != 0 && !flag)
        return;
    // The number belongs to the outlet finally reached, counted within that outlet's own owner,
    // not to the outlet that was asked about.
    if (ordinal)
        *ordinal = ordinal_of(at);
    *type = at->type;
}
