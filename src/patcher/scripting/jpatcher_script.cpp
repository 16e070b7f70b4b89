// jpatcher_script.cpp: the "script" message. Its sub-commands are tried in a fixed order, each with a
// minimum pattern of argument types; a sub-command that does not match, or names no box, does nothing.
// Boxes are found by scripting name in the receiving patcher only. Deleting and replacing free boxes
// whose notifications and names live on the main thread, so off it those two are queued whole.
#include "patcher/scripting/jpatcher_script.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/boxes/jbox_busy.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatchline_messages.h"
#include "patcher/model/atoms_text.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/symbol_binding.h"
#include "patcher/scripting/jpatcher_newinstance.h"
#include "vorl/atomarray.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;
using vorl::long_atom;
using vorl::obj_atom;

// At most this many atoms reach a cord through "sendpatchline".
constexpr long sendpatchline_limit = 256;

// One "script" command: the sub-command's arguments and whether it runs hidden.
struct Command {
    // The arguments start after the sub-command's name, so index 0 is usually the scripting name
    // of the box.
    _jpatcher *p;
    long argc;
    atom *argv;
    bool hidden;

    // sym, num and box check neither the count nor the type: a sub-command may use them only for
    // positions that its pattern, or a check of its own, has covered.
    symbol *sym(long i) const { return atom_getsym(argv + i); }
    long num(long i) const { return static_cast<long>(atom_getlong(argv + i)); }
    t_jbox *box(long i) const { return jpatcher_getnamedbox(p, sym(i)); }
    bool match(std::initializer_list<short> tags) const
    {
        // The tags are compared with the leading arguments only, so extra ones are allowed. Types
        // must be equal and are not converted: "move a 10.5 20" fails because a float stands where
        // a long is asked for.
        if (argc < static_cast<long>(tags.size()))
            return false;
        long i = 0;
        for (short tag : tags)
            if (atom_gettype(argv + i++) != tag)
                return false;
        return true;
    }
};



// The atoms as box text, their own quotes left bare: the attribute text escapes them once.
std::optional<std::string> text_of(long argc, atom *argv)
{
    return vorl::patcher::atoms_text(argc, argv, ATOMTEXT_NO_ESCAPE);
}

void take_name(_jpatcher *p, t_jbox *box, symbol *name)
{
    // A null box is accepted, so callers can hand over the result of a lookup or a maker directly.
    if (box)
        jpatcher_forceboxname(p, box, name);
}

void *script_new(const Command &c)
{
    _jpatcher *p = c.p;
    // The newest object is cleared first, so that the fallback below cannot pick up one made
    // before this message.
    g_vorl_newest.store(nullptr, std::memory_order_release);
    // The hidden setting is meant for this one creation: the old value is kept and put back after
    // the call whether or not anything was made.
    const int64_t hidenext = p->hidenext;
    if (c.hidden)
        p->hidenext = 1;
    atom made = obj_atom(nullptr);
    {
        const vorl::patcher::Binding current(_common_symbols->s_pound_P, p);
        // "script new foo toggle 10 20" sends the patcher "toggle" with 10 and 20; foo is only
        // used afterwards, as the name.
        object_method_typed(p, c.sym(1), c.argc - 2, c.argv + 2, &made);
    }
    p->hidenext = hidenext;
    // The message's own answer is preferred. Creation messages that answer nothing are covered by
    // the newest object, which stays null when none was made.
    object *x = atom_gettype(&made) == AT_OBJECT && atom_getobj(&made) ? static_cast<object *>(atom_getobj(&made))
                                                                      : g_vorl_newest.load(std::memory_order_acquire);
    if (!x)
        return nullptr;
    if (object_isnogood(x)) {
        object_error(&p->p_ob, "instantiating object via scripting: name=%s", c.sym(0)->name);
        return nullptr;
    }
    // Only a box of this patcher (or the object one holds) takes the name: the newest object may be
    // anything the message made.
    atom a = obj_atom(x);
    take_name(p, jpatcher_ownboxfromatom(p, &a), c.sym(0));
    return nullptr;
}

void *script_newdefault(const Command &c)
{
    // Both coordinates must be of the same type. "foo 10 20 metro 500" is placed and its text is
    // "metro 500"; "foo 10 20.5 metro" matches neither placed form nor the short one and makes
    // nothing. The table's pattern is empty because the choice is made here.
    const bool placed = c.match({AT_SYMBOL, AT_LONG, AT_LONG, AT_SYMBOL}) ||
                        c.match({AT_SYMBOL, AT_FLOAT, AT_FLOAT, AT_SYMBOL});
    if (!placed && !c.match({AT_SYMBOL, AT_SYMBOL}))
        return nullptr;
    const long first = placed ? 3 : 1;
    const std::optional<std::string> text = text_of(c.argc - first, c.argv + first);
    if (!text)
        return nullptr;
    std::string description = "@vorlclass newobj @varname " + std::string(c.sym(0)->name) +
                              " @hidden " + (c.hidden ? "1" : "0");
    if (placed) {
        char position[96];
        std::snprintf(position, sizeof position, " @patching_position %f %f", atom_getfloat(c.argv + 1),
                      atom_getfloat(c.argv + 2));
        description += position;
    }
    description += " @text \"" + jpatcher_quotedboxtext(text->c_str()) + "\"";
    // The description is passed as an argument, not as the format, so a percent sign in the box
    // text stays plain text.
    newobject_sprintf(c.p, "%s", description.c_str());
    return nullptr;
}

void *script_class(const Command &c)
{
    // The atoms handed on begin with the class name itself, not with the argument after it.
    take_name(c.p, jpatcher_classintobox(c.p, c.sym(1), c.argc - 1, c.argv + 1), c.sym(0));
    return nullptr;
}

void *script_nth(const Command &c)
{
    take_name(c.p, jpatcher_nthintobox(c.p, c.sym(1), c.num(2)), c.sym(0));
    return nullptr;
}

// "connect" and "connectcolor": the checks, then the patcher's "connect" with a fifth argument when
// there is one.
void connect(const Command &c, bool with_fifth, long fifth)
{
    t_jbox *source = c.box(0);
    t_jbox *destination = c.box(2);
    const long outletnum = c.num(1);
    const long inletnum = c.num(3);
    // The numbers are tested before the boxes are asked whether they can connect, so a negative
    // outlet or inlet never reaches them.
    if (outletnum < 0 || inletnum < 0 || !source || !destination ||
        !jbox_outletcanconnecttoinlet(destination, source, outletnum, inletnum)) {
        // A connection that exists already is not reported, so a script can repeat its "connect"
        // silently; other refusals are posted.
        if (!(source && destination && jpatcher_getpatchline(c.p, source, outletnum, destination, inletnum)))
            post("script connect: can't make connection (%s %ld -> %s %ld)", c.sym(0)->name, outletnum, c.sym(2)->name,
                 inletnum);
        return;
    }
    atom args[5] = {obj_atom(source), long_atom(outletnum), obj_atom(destination), long_atom(inletnum), long_atom(fifth)};
    // A result of 0 means the connection was made; the outlet is looked up afterwards and an error
    // is given when the source has none at that number.
    if (jpatcher_connect(c.p, _common_symbols->s_connect, with_fifth ? 5 : 4, args) == 0 &&
        !jbox_getoutlet(source, outletnum))
        object_error(&c.p->p_ob, "script connect: NULL outlet returned");
}

void *script_connect(const Command &c)
{
    // A hidden connect passes -1 as the fifth argument; a plain one sends four arguments and
    // leaves the fifth out.
    connect(c, c.hidden, -1);
    return nullptr;
}

void *script_connectcolor(const Command &c)
{
    // The table's pattern covers the first four arguments only. Without a fifth one that is a
    // long, nothing is connected, and the "hidden" prefix makes no difference here.
    if (c.match({AT_SYMBOL, AT_LONG, AT_SYMBOL, AT_LONG, AT_LONG}))
        connect(c, true, c.num(4));
    return nullptr;
}

void *script_disconnect(const Command &c)
{
    t_jbox *source = c.box(0);
    t_jbox *destination = c.box(2);
    if (!source || !destination)
        return nullptr;
    atom args[4] = {obj_atom(source), long_atom(c.num(1)), obj_atom(destination), long_atom(c.num(3))};
    if (jpatcher_disconnect(c.p, _common_symbols->s_disconnect, 4, args) != 0)
        object_error(&c.p->p_ob, "script disconnect: connection not found");
    return nullptr;
}

void *script_sendpatchline(const Command &c)
{
    t_jbox *source = c.box(0);
    t_jbox *destination = c.box(2);
    // The pattern guarantees the four arguments that name the cord; the fifth is the start of what
    // is sent to it.
    if (!source || !destination || c.argc < 5)
        return nullptr;
    // The atoms are copied because two of them are overwritten with boxes. The limit counts the
    // four that name the cord, which leaves room for 252 more.
    std::vector<atom> args(c.argv, c.argv + std::min(c.argc, sendpatchline_limit));
    args[0] = obj_atom(source);
    args[2] = obj_atom(destination);
    jpatcher_sendpatchline(c.p, gensym("sendpatchline"), static_cast<long>(args.size()), args.data());
    return nullptr;
}

void *script_delete(const Command &c)
{
    if (t_jbox *box = c.box(0)) {
        // The name is cleared while the box still exists; box must not be used once it has been
        // deleted.
        jbox_set_varname(box, _common_symbols->s_empty);
        jpatcher_deleteobj(c.p, box);
    }
    return nullptr;
}

// The box's method runs while the message is sent: the box must outlive it.
void send_to(t_jbox *box, object *x, const Command &c)
{
    const vorl::patcher::BoxMethodScope running(box);
    jpatcher_sendmessage(x, c.argc - 1, c.argv + 1);
}

void *script_send(const Command &c)
{
    if (t_jbox *box = c.box(0)) {
        // "send" goes to the object the box holds, or to the box itself when it holds none;
        // "sendbox" goes to the box in either case.
        object *x = jbox_getobject(box);
        send_to(box, x ? x : &box->b_ob, c);
    }
    return nullptr;
}

void *script_sendbox(const Command &c)
{
    if (t_jbox *box = c.box(0))
        send_to(box, &box->b_ob, c);
    return nullptr;
}

// Moves the box's patching rectangle to x, y (plus the offset from its own place when relative).
void place(t_jbox *box, double x, double y, bool relative)
{
    // Null boxes end here, which lets "move" and "offset" pass their lookup straight in. With
    // relative set, a box at 100, 50 given 10 and -5 goes to 110, 45.
    t_rect r{};
    if (!box || jbox_get_patching_rect(box, &r) != 0)
        return;
    t_pt at{relative ? r.x + x : x, relative ? r.y + y : y};
    jbox_set_patching_position(box, &at);
}

void *script_move(const Command &c)
{
    place(c.box(0), static_cast<double>(c.num(1)), static_cast<double>(c.num(2)), false);
    return nullptr;
}

void *script_offset(const Command &c)
{
    place(c.box(0), static_cast<double>(c.num(1)), static_cast<double>(c.num(2)), true);
    return nullptr;
}

// Setter and value are template arguments, so each pair such as "hide" and "show" becomes a plain
// function of the type the table stores.
template <long (*set)(t_jbox *, char), char value>
void *set_flag(const Command &c)
{
    if (t_jbox *box = c.box(0))
        set(box, value);
    return nullptr;
}

template <long (*order)(_jpatcher *, symbol *, long, atom *)>
void *reorder(const Command &c)
{
    if (t_jbox *box = c.box(0)) {
        // The ordering functions have the shape of patcher messages, so the box travels as a
        // single atom; they are called without a message symbol.
        atom a = obj_atom(box);
        order(c.p, nullptr, 1, &a);
    }
    return nullptr;
}

void *script_background(const Command &c)
{
    // Any number other than 0 counts as 1.
    if (t_jbox *box = c.box(0))
        jbox_set_background(box, c.num(1) ? 1 : 0);
    return nullptr;
}

void *script_size(const Command &c)
{
    if (t_jbox *box = c.box(0)) {
        t_size size{static_cast<double>(c.num(1)), static_cast<double>(c.num(2))};
        jbox_set_patching_size(box, &size);
    }
    return nullptr;
}

void *script_offsetfrom(const Command &c)
{
    t_jbox *box = c.box(0);
    t_jbox *reference = c.box(1);
    t_rect r{};
    if (!box || !reference || jbox_get_patching_rect(reference, &r) != 0)
        return nullptr;
    // The flag picks the corner of the reference box to measure from. For one at 100, 50 sized 60
    // x 20 and offsets 10 and 5, flag 1 places the box at 170, 75 and flag 0 at 110, 55. The size
    // of the moved box plays no part.
    const bool far_corner = c.num(2) != 0;
    place(box, (far_corner ? r.x + r.width : r.x) + static_cast<double>(c.num(3)),
          (far_corner ? r.y + r.height : r.y) + static_cast<double>(c.num(4)), false);
    return nullptr;
}

void *script_replace(const Command &c)
{
    jpatcher_script_replace(c.p, c.argc, c.argv);
    return nullptr;
}

void *script_pastereplace(const Command &c)
{
    t_jbox *source = c.box(0);
    if (!source)
        return nullptr;
    std::vector<atom> args;
    // Arguments that are not symbols and names that find no box are skipped, so the remaining
    // targets are still replaced.
    for (long i = 1; i < c.argc; ++i)
        if (atom_gettype(c.argv + i) == AT_SYMBOL)
            if (t_jbox *target = c.box(i))
                args.push_back(obj_atom(target));
    if (args.empty())
        return nullptr;
    _dictionary *d = dictionary_new();
    atom named = obj_atom(source);
    jpatcher_appendboxestodictionary(c.p, d, 1, &named);
    // The dictionary has to come first: "replace" is given the new content and then the boxes it
    // replaces, as in replace_with.
    args.insert(args.begin(), obj_atom(d));
    jpatcher_replace(c.p, _common_symbols->s_replace, static_cast<long>(args.size()), args.data());
    object_free(d);
    return nullptr;
}

void *script_duplicate(const Command &c)
{
    std::vector<atom> boxes;
    for (long i = 0; i < c.argc; ++i)
        if (atom_gettype(c.argv + i) == AT_SYMBOL)
            if (t_jbox *box = c.box(i))
                boxes.push_back(obj_atom(box));
    object *controller = c.p->controller;
    // The work is done by the patcher's controller; without one, or with no box found, nothing is
    // sent.
    if (boxes.empty() || !controller)
        return nullptr;
    atom dummy;
    atom_setsym(&dummy, gensym("dummy"));
    // The duplicate message is sent between these two transaction messages, with no return in
    // between, so a begun transaction is not left open here.
    object_method_typed(controller, gensym("begintransaction"), 1, &dummy, nullptr);
    object_method_typed(controller, _common_symbols->s_duplicate, static_cast<long>(boxes.size()), boxes.data(),
                        nullptr);
    object_method_typed(controller, gensym("canceltransaction"), 0, nullptr, nullptr);
    return nullptr;
}

// The only sub-command that passes an answer back to the caller; the others answer null.
void *script_newobject(const Command &c) { return newobject_fromatoms(c.p, c.argc, c.argv); }

struct SubCommand {
    const char *name;
    // This is the least a command must have; sub-commands with further or alternative arguments
    // check those themselves.
    std::initializer_list<short> pattern;
    void *(*run)(const Command &);
    bool main_thread;  // frees boxes: queued to the main thread when called off it
};

// In the order of recognition.
const SubCommand sub_commands[] = {
    {"new", {AT_SYMBOL, AT_SYMBOL}, script_new, false},
    {"newobject", {AT_SYMBOL}, script_newobject, false},
    {"newdefault", {}, script_newdefault, false},
    {"class", {AT_SYMBOL, AT_SYMBOL}, script_class, false},
    {"nth", {AT_SYMBOL, AT_SYMBOL, AT_LONG}, script_nth, false},
    {"connect", {AT_SYMBOL, AT_LONG, AT_SYMBOL, AT_LONG}, script_connect, false},
    {"connectcolor", {AT_SYMBOL, AT_LONG, AT_SYMBOL, AT_LONG}, script_connectcolor, false},
    {"disconnect", {AT_SYMBOL, AT_LONG, AT_SYMBOL, AT_LONG}, script_disconnect, false},
    {"sendpatchline", {AT_SYMBOL, AT_LONG, AT_SYMBOL, AT_LONG}, script_sendpatchline, false},
    {"delete", {AT_SYMBOL}, script_delete, true},
    {"send", {AT_SYMBOL}, script_send, false},
    {"sendbox", {AT_SYMBOL}, script_sendbox, false},
    {"move", {AT_SYMBOL, AT_LONG, AT_LONG}, script_move, false},
    {"offset", {AT_SYMBOL, AT_LONG, AT_LONG}, script_offset, false},
    {"hide", {AT_SYMBOL}, set_flag<jbox_set_hidden, 1>, false},
    {"show", {AT_SYMBOL}, set_flag<jbox_set_hidden, 0>, false},
    {"ignoreclick", {AT_SYMBOL}, set_flag<jbox_set_ignoreclick, 1>, false},
    {"respondtoclick", {AT_SYMBOL}, set_flag<jbox_set_ignoreclick, 0>, false},
    {"bringtofront", {AT_SYMBOL}, reorder<jpatcher_bringtofront>, false},
    {"sendtoback", {AT_SYMBOL}, reorder<jpatcher_sendtoback>, false},
    {"background", {AT_SYMBOL, AT_LONG}, script_background, false},
    {"size", {AT_SYMBOL, AT_LONG, AT_LONG}, script_size, false},
    {"offsetfrom", {AT_SYMBOL, AT_SYMBOL, AT_LONG, AT_LONG, AT_LONG}, script_offsetfrom, false},
    {"replace", {AT_SYMBOL, AT_SYMBOL}, script_replace, true},
    {"pastereplace", {AT_SYMBOL, AT_SYMBOL}, script_pastereplace, false},
    {"duplicate", {AT_SYMBOL}, script_duplicate, false},
};

// Gives the queue a function without a result. The whole message is run again on the main thread,
// so it passes the thread check there and looks its boxes up by name at that time.
void script_later(_jpatcher *p, symbol *s, long argc, atom *argv) { jpatcher_script(p, s, argc, argv); }

// Asks the patcher to replace the box with the box dictionaries under "boxes" of the dictionary.
void replace_with(_jpatcher *p, t_jbox *old, _dictionary *d)
{
    // The old box gives up its name before the replacement is made, because a box in the
    // dictionary carries the same one.
    jbox_set_varname(old, _common_symbols->s_empty);
    atom args[2] = {obj_atom(d), obj_atom(old)};
    jpatcher_replace(p, _common_symbols->s_replace, 2, args);
}

// The replacement made from one box dictionary, which the call takes: {"boxes": [{"box": it}]}, an
// object box of that scripting name.
void replace_with_box(_jpatcher *p, t_jbox *old, symbol *name, _dictionary *box)
{
    // Whatever class the box text or message led to, the entry is written as an object box, and
    // the old box's name goes in with it.
    dictionary_appendsym(box, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    dictionary_appendsym(box, _common_symbols->s_varname, name);
    _dictionary *element = dictionary_new();
    dictionary_appenddictionary(element, _common_symbols->s_box, reinterpret_cast<object *>(box));
    _dictionary *d = dictionary_new();
    atom wrapped = obj_atom(element);
    _atomarray *boxes = atomarray_new(1, &wrapped);
    // With this flag the array frees its element, so the box belongs to the element, the element
    // to the array and the array to d. The single object_free of d below releases them all.
    atomarray_flags(boxes, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym("boxes"), reinterpret_cast<object *>(boxes));
    replace_with(p, old, d);
    object_free(d);
}

// The replacement made from box text.
void replace_from_text(_jpatcher *p, t_jbox *old, symbol *name, long argc, atom *argv)
{
    const std::optional<std::string> text = text_of(argc, argv);
    // Text that cannot be built or read yields no dictionary, and the old box then stays as it is,
    // name included.
    if (_dictionary *box = text ? dictionary_fromboxtext(text->c_str()) : nullptr)
        replace_with_box(p, old, name, box);
}

// The box dictionary an old-form box message describes when that dictionary alone makes its box
// (an object box); null for any other old-form message.
_dictionary *old_form_box_dictionary(_jpatcher *p, long argc, atom *argv)
{
    // Only a description is wanted here, so the "#P" binding and the default path are put back on
    // each way out.
    const vorl::patcher::OldFormScope scope;
    symbol *selector = atom_getsym(argv);
    long count = 0;
    atom *atoms = nullptr;
    if (jpatcher_newinstance_prepareargs(p, &selector, argc - 1, argv + 1, &count, &atoms) != 0)
        return nullptr;
    auto *first = static_cast<object *>(atom_getobj(atoms));
    _dictionary *box = nullptr;
    // The patcher in first place means the class is not made from a dictionary; there is nothing
    // to free but the array, and the answer is null.
    if (first != &p->p_ob) {
        box = reinterpret_cast<_dictionary *>(first);
        // "#P" was only lent for the making.
        dictionary_chuckentry(box, _common_symbols->s_pound_P);
        // More than one atom means arguments still follow the dictionary, so it does not describe
        // the box alone. It is freed, and the caller falls back to sending the message.
        if (count != 1) {
            object_free(box);
            box = nullptr;
        }
    }
    sysmem_freeptr(atoms);
    return box;
}

// The replacement made by the patcher's own creation message: the boxes it made, written while
// recorded; the first takes the name.
void replace_from_message(_jpatcher *p, t_jbox *old, symbol *name, long argc, atom *argv)
{
    // Recording must be ended on every path, so the steps below are nested in one condition
    // instead of returning early.
    jpatcher_beginlognewobjects(p);
    // Messages that answer a result are only called with a place for it.
    atom answer = obj_atom(nullptr);
    object_method_typed(p, atom_getsym(argv), argc - 1, argv + 1, &answer);
    long count = 0;
    atom *made = nullptr;
    // The marks are pushed only when the new objects could be read, and are popped as soon as the
    // dictionary is written; in between only the made boxes are to be marked.
    if (jpatcher_getnewobjects(p, &count, &made) == 0 && jpatcher_box_pushtemp(p) == 0) {
        jpatcher_box_cleartemp(p);
        jpatcher_box_marktemp(p, count, made);
        auto *first = static_cast<t_jbox *>(atom_getobj(made));
        // The name is given before writing, so that it is stored in the dictionary with the first
        // box and comes back with the replacement.
        jpatcher_forceboxname(p, first, name);
        _dictionary *d = dictionary_new();
        jpatcher_doappendboxestodictionary(p, d, 1);
        jpatcher_box_poptemp(p);
        // Only the copy written into the dictionary is wanted: the made boxes go.
        for (long i = 0; i < count; ++i)
            object_free(atom_getobj(made + i));
        // The made boxes are already freed at this point, so the ones built from the dictionary do
        // not stand beside them.
        replace_with(p, old, d);
        object_free(d);
    }
    sysmem_freeptr(made);
    jpatcher_endlognewobjects(p);
}

}  // namespace

void *jpatcher_script(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    if (!p || argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return nullptr;
    static symbol *const hidden = gensym("hidden");
    const bool in_hidden = atom_getsym(argv) == hidden;
    // In "script hidden connect a 0 b 0" two atoms are skipped and four are left as arguments;
    // without "hidden" one is skipped. The atom before the arguments is the sub-command's name
    // either way.
    const long skip = in_hidden ? 2 : 1;
    if (argc < skip || atom_gettype(argv + skip - 1) != AT_SYMBOL)
        return nullptr;
    const char *name = atom_getsym(argv + skip - 1)->name;
    const Command command{p, argc - skip, argv + skip, in_hidden};
    for (const SubCommand &sub : sub_commands) {
        if (std::string_view(sub.name) != name)
            continue;
        // The name alone selects the entry: when its pattern fails the search ends, and no later
        // entry is tried.
        if (!command.match(sub.pattern))
            return nullptr;
        if (sub.main_thread && !systhread_ismainthread()) {
            // The full original message is queued, including "hidden", since it is parsed anew
            // when it runs. A command that does not match its pattern has been dropped before this
            // and is never queued.
            defer_low(p, as_method(script_later), s, static_cast<short>(argc), argv);
            return nullptr;
        }
        return sub.run(command);
    }
    return nullptr;
}

long jpatcher_script_validate_args(long argc, atom *argv, long n, ...)
{
    // More atoms than n are accepted and left unchecked. With n of 0 a null argv is valid too.
    if (argc < n || (n > 0 && !argv))
        return 0;
    va_list tags;
    va_start(tags, n);
    long valid = 1;
    // A short passed through the variable arguments arrives as an int, so it is read as one and
    // both sides are compared as 16-bit values. The first mismatch ends the loop.
    for (long i = 0; i < n && valid; ++i)
        valid = static_cast<int16_t>(va_arg(tags, int)) == static_cast<int16_t>(atom_gettype(argv + i));
    va_end(tags);
    return valid;
}

void jpatcher_sendmessage(object *x, long argc, atom *argv)
{
    // The count is handled as 16 bits; nothing is sent when it is zero or negative in that form.
    const auto count = static_cast<int16_t>(argc);
    if (!x || count <= 0 || !argv)
        return;
    switch (atom_gettype(argv)) {
    case AT_SYMBOL:
        // A leading symbol is the message and is taken off the arguments; a leading number stays
        // among them. "5" is sent as "int" with 5, and "5 6 7" as "list" with all three.
        object_method_typed(x, atom_getsym(argv), count - 1, argv + 1, nullptr);
        break;
    case AT_LONG:
        object_method_typed(x, count == 1 ? _common_symbols->s_int : _common_symbols->s_list, count, argv, nullptr);
        break;
    case AT_FLOAT:
        object_method_typed(x, count == 1 ? _common_symbols->s_float : _common_symbols->s_list, count, argv, nullptr);
        break;
    // Any other leading type, such as an object, sends nothing.
    default:
        break;
    }
}

void jpatcher_script_addmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpatcher_script), "script", AT_VARARGS, 0);
}

long jpatcher_script_replace(_jpatcher *p, long argc, atom *argv)
{
    // The types are checked again because this function is also callable without the sub-command's
    // pattern.
    if (!p || argc < 2 || !argv || atom_gettype(argv) != AT_SYMBOL || atom_gettype(argv + 1) != AT_SYMBOL)
        return 0;
    symbol *name = atom_getsym(argv);
    t_jbox *old = jpatcher_getnamedbox(p, name);
    if (!old)
        return 0;
    symbol *message = atom_getsym(argv + 1);
    // The method itself is compared, not the word, so each message registered with
    // jpatcher_newinstance takes the old-form way.
    const method answer = zgetfn(p, message);
    // An old-form object box message describes its replacement in one box dictionary; other creation
    // messages of the patcher make the boxes themselves; a message the patcher does not answer is read
    // as the replacement's box text.
    if (answer == vorl::as_method(jpatcher_newinstance))
        if (_dictionary *box = old_form_box_dictionary(p, argc - 1, argv + 1)) {
            replace_with_box(p, old, name, box);
            return 0;
        }
    // Old-form messages that gave no dictionary arrive here as well and make their boxes by being
    // sent. If the patcher has no "metro" message, "script replace foo metro 500" takes the other
    // branch, with "metro 500" as the box text.
    if (answer)
        replace_from_message(p, old, name, argc - 1, argv + 1);
    else
        replace_from_text(p, old, name, argc - 1, argv + 1);
    return 0;
}
