// jpatchercontroller_attrs.cpp: the controller's undoable attribute edits: values of boxes and cords
// ("setattr"), of the patcher ("setpatcherattr") and of a named global object ("setglobalattr", never
// recorded) and the reset to default appearance. Within one command a run of changes to one attribute
// of one thing merges into one call each way: the newest value to do, the oldest to undo.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/base/owned_atoms.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::long_atom;
using vorl::obj_atom;
using vorl::sym_atom;

symbol *sym(const char *name) { return gensym(name); }

// Gives null for a null controller, so a caller can test the patcher alone, as
// jpatchercontroller_saveattr does.
_jpatcher *patcher_of(object *x) { return x ? reinterpret_cast<_jpatcher *>(as_controller(x)->patcher) : nullptr; }

// The box or cord an atom names (an object, a moniker or a box id), or null.
object *edited_thing(_jpatcher *p, atom *a)
{
    static symbol *const jpatchline = gensym("jpatchline");
    // Cords are tried first, through the moniker lookup, and accepted when the class is
    // jpatchline. An object atom that leads to something else falls through to the box lookup, as
    // do atoms that hold no object.
    if (atom_gettype(a) == AT_OBJECT) {
        object *o = jpatcher_objectformoniker(p, static_cast<object *>(atom_getobj(a)));
        if (o && object_classname(o) == jpatchline)
            return o;
    }
    t_jbox *box = jpatcher_boxfromatom(p, a);
    return box ? &box->b_ob : nullptr;
}

// The object that holds the attribute: the box itself, else the object in it.
object *attr_holder(object *thing, symbol *name)
{
    // The thing itself wins when both it and the object in it have the attribute. When neither has
    // it, the thing comes back, so callers need no null check on the holder. A cord has no object
    // in it to ask.
    if (object_attr_get(thing, name))
        return thing;
    static symbol *const jpatchline = gensym("jpatchline");
    object *held = object_classname(thing) == jpatchline ? nullptr : jbox_get_object(reinterpret_cast<t_jbox *>(thing));
    return held && object_attr_get(held, name) ? held : thing;
}

using Values = vorl::owned_atoms;

// Fills the count and the pointer together. The buffer is one that sysmem_freeptr can release,
// which default_of relies on when it swaps the buffer for another.
void read_value(object *holder, symbol *name, Values &v) { object_attr_getvalueof(holder, name, &v.ac, &v.av); }

// The atoms of an attribute edit: the head (the attribute, and for "setattr" the mode), the count, the
// values (cloned when asked, so that the atoms own what they hold) and the things edited.
std::vector<atom> edit_atoms(std::initializer_list<atom> head, long count, const atom *values, bool clone,
                             long nthings, const atom *things)
{
    // A negative count copies no values but still goes into the message as given, so the receiving
    // method can judge it by its own rule.
    const long kept = count > 0 ? count : 0;
    std::vector<atom> args;
    // Room for the whole message is reserved at once. A "setattr" of four values for one box takes
    // 2 head atoms, 1 count, 4 values and 1 thing: 8 atoms.
    args.reserve(head.size() + 1 + static_cast<size_t>(kept + nthings));
    args.assign(head);
    args.push_back(long_atom(count));
    // Only object atoms differ between a clone and a copy.
    const bool holds_objects = std::any_of(values, values + kept, [](const atom &a) { return a.type == AT_OBJECT; });
    long copied = 0;
    atom *copy = nullptr;
    // When cloning does not succeed, values still points at the caller's atoms and those are
    // copied as they are.
    if (clone && holds_objects && cloneatoms(count, values, &copied, &copy) == 0)
        values = copy;
    // The values must be copied into args before the next line frees the array they may lie in.
    // That line releases the array of atoms, while the cloned objects live on through the pointers
    // now in args.
    args.insert(args.end(), values, values + kept);
    sysmem_freeptr(copy);
    args.insert(args.end(), things, things + nthings);
    return args;
}

// The inheritance mode recorded with a value: its style inheritance for a style attribute, else -1.
long mode_of(object *holder, symbol *name)
{
    // The -1 matters on replay: jpatchercontroller_setattr_imp touches the inheritance mode for
    // modes of 0 and up, so a recorded -1 restores the value alone.
    return vorlcore_object_attr_isstyleattr(holder, name) ? vorlcore_object_attr_getinherited(holder, name) : -1;
}

// The atoms of a "setattr" for one thing: attribute, mode, count, values, then the thing's moniker.
_invocation *setattr_invocation(object *controller, symbol *name, long mode, long count, const atom *values,
                                _dictionary *moniker)
{
    // The moniker is handed over with this call. Callers do not free it afterwards, and saveattr
    // frees one itself just when it has no command to put the invocation in.
    const atom thing = obj_atom(moniker);
    std::vector<atom> args = edit_atoms({sym_atom(name), long_atom(mode)}, count, values, true, 1, &thing);
    return invocation_new(controller, sym("setattr"), static_cast<long>(args.size()), args.data());
}

// What remains after attribute, mode, count and values: with argc 8 and a count of 4 it is 8 - 3 -
// 4 = 1. A message whose count is too large gives zero or less, so users of this number test it
// for being below 1.
long box_atom_count(_invocation *x) { return x->argc >= 3 ? static_cast<long>(x->argc - 3 - atom_getlong(x->argv + 2)) : 0; }

// Tells whether two recorded edits set the same attribute on the same things. Mode and values are
// left out of the comparison, because edits that differ in just those are the ones to merge.
long match_setattr(_invocation *earlier, _invocation *added)
{
    static symbol *const setattr = gensym("setattr");
    if (earlier->selector != setattr || added->selector != setattr || earlier->argc < 3 || added->argc < 3)
        return 0;
    if (atom_getsym(earlier->argv) != atom_getsym(added->argv) || box_atom_count(earlier) != box_atom_count(added) ||
        box_atom_count(earlier) < 1)
        return 0;
    // The things stand at the end of the message, so their start is found from the back. That
    // stays right when the two edits carry different numbers of values.
    return jpatcher_compareboxatoms(nullptr, earlier->argv + earlier->argc - box_atom_count(earlier),
                                    added->argv + added->argc - box_atom_count(added));
}

// The attribute's name and the thing its first moniker names, mixed into one key.
void *hash_setattr(_invocation *x)
{
    // Four atoms are the least that can name a thing: attribute, mode, count and one moniker.
    // Without them, or without a target to reach the patcher through, there is no key.
    if (x->argc < 4 || box_atom_count(x) < 1 || !x->target)
        return nullptr;
    // The moniker is resolved to the thing before mixing, since separate edits of one box carry
    // separate moniker dictionaries whose addresses would give different keys.
    object *thing = edited_thing(patcher_of(x->target), x->argv + x->argc - box_atom_count(x));
    // The product is taken before the exclusive or. With small numbers in place of the addresses,
    // a name at 2 and a thing at 5 give 62 ^ 5 = 59.
    const auto mixed = reinterpret_cast<uintptr_t>(atom_getsym(x->argv)) * 31u ^ reinterpret_cast<uintptr_t>(thing);
    return reinterpret_cast<void *>(mixed);
}

// The selectors are compared with each other, not with a fixed name. There are no things to
// compare, because the patcher is the one target, so the attribute's name decides.
long match_setpatcherattr(_invocation *earlier, _invocation *added)
{
    return earlier->selector == added->selector && earlier->argc >= 1 && added->argc >= 1 &&
           atom_getsym(earlier->argv) == atom_getsym(added->argv);
}

// Symbols are unique per name, so the symbol's address serves as the key without mixing.
void *hash_setpatcherattr(_invocation *x) { return x->argc >= 1 ? atom_getsym(x->argv) : nullptr; }

// Records, for each thing, its present value of the attribute into one list of the open command.
void saveattr(object *controller, undoable_list list, symbol *name, const std::vector<object *> &things)
{
    // A null command is dealt with inside the loop, where a moniker already made for the thing has
    // to be freed. A thing without a moniker is skipped, as a replay could not find it again.
    _undoable_command *cmd = jpatchercontroller_currentcommand(controller);
    _jpatcher *p = patcher_of(controller);
    for (object *thing : things) {
        _dictionary *moniker = jpatcher_monikerforobject(p, thing);
        if (!cmd || !moniker) {
            if (moniker)
                object_free(moniker);
            continue;
        }
        object *holder = attr_holder(thing, name);
        Values v;
        read_value(holder, name, v);
        // Matching and key let repeated edits in one command merge. If a value goes 1, 2, 3 in one
        // command, the do list ends with 3 and the undo list keeps 1.
        undoable_command_add_invocation(cmd, list, UNDOABLE_REPLACE_IN_DO,
                                        setattr_invocation(controller, name, mode_of(holder, name), v.ac, v.av, moniker),
                                        match_setattr, hash_setattr);
    }
}

void savepatcherattr(object *controller, undoable_list list, symbol *name)
{
    _undoable_command *cmd = jpatchercontroller_currentcommand(controller);
    if (!cmd)
        return;
    // The value is read from the patcher at the moment of the call, so the caller must call once
    // before the change for the undo list and once after it for the do list.
    Values v;
    read_value(&patcher_of(controller)->p_ob, name, v);
    std::vector<atom> args = edit_atoms({sym_atom(name)}, v.ac, v.av, true, 0, nullptr);
    undoable_command_add_invocation(cmd, list, UNDOABLE_REPLACE_IN_DO,
                                    invocation_new(controller, sym("setpatcherattr"), static_cast<long>(args.size()),
                                                   args.data()),
                                    match_setpatcherattr, hash_setpatcherattr);
}

}  // namespace

// A replayed change shows what it changed: the thing joins the view's selection.
void jpatchercontroller_selectinview(object *view, object *thing)
{
    static symbol *const jpatchline = gensym("jpatchline");
    // Cords and boxes are kept in two separate selection attributes of the view, so the class of
    // the thing picks the list to extend.
    symbol *attr = object_classname(thing) == jpatchline ? sym("selectedlines") : sym("selectedboxes");
    Values v;
    read_value(view, attr, v);
    // The attribute is set as a whole, so the present selection is copied, extended and written
    // back. A thing already in it returns early, and the view then gets no needless change.
    std::vector<atom> selection(v.av, v.av + v.ac);
    for (const atom &a : selection)
        if (atom_gettype(&a) == AT_OBJECT && atom_getobj(&a) == thing)
            return;
    atom added;
    atom_setobj(&added, thing);
    selection.push_back(added);
    object_attr_setvalueof(view, attr, static_cast<long>(selection.size()), selection.data());
}

// Lets code that changes an attribute by itself record it: once before the change with after 0,
// once afterwards with after nonzero. A transaction must be open, else the result is -1. Atoms
// that name nothing are skipped, and the call still returns 0 when none of them names a thing.
long jpatchercontroller_saveattr(object *controller, long after, long count, atom *things, symbol *name)
{
    _jpatcher *p = patcher_of(controller);
    if (!p || !jpatchercontroller_currentcommand(controller) || count <= 0 || !things || !name)
        return -1;
    std::vector<object *> found;
    for (long i = 0; i < count; ++i)
        if (object *thing = edited_thing(p, things + i))
            found.push_back(thing);
    saveattr(controller, after ? UNDOABLE_DOLIST : UNDOABLE_UNDOLIST, name, found);
    return 0;
}

// Builds the invocation without adding it to a command, which is left to the caller. The values
// come from the caller, but the mode is the one the thing has now. Null means that the thing has
// no moniker.
_invocation *jpatchercontroller_setattr_invocation(object *controller, symbol *name, long count, const atom *values,
                                                   object *thing)
{
    _dictionary *moniker = jpatcher_monikerforobject(patcher_of(controller), thing);
    if (!moniker)
        return nullptr;
    return setattr_invocation(controller, name, mode_of(attr_holder(thing, name), name), count, values, moniker);
}

// The one place where box and cord attributes are set: direct calls, resets and replays all arrive
// here as atoms in the order attribute, mode, count, values, things. The state is recorded before
// and after the change, inside a transaction of its own or nested in the caller's.
long jpatchercontroller_setattr_imp(object *controller, symbol *, long argc, atom *argv)
{
    if (!controller || argc <= 3 || atom_gettype(argv) != AT_SYMBOL)
        return -1;
    symbol *name = atom_getsym(argv);
    const long count = atom_getlong(argv + 2);
    // At least one atom must follow the values to name a thing. With argc 8 there are 5 atoms
    // after the first three, so a count of 4 passes and leaves one thing, while 5 is refused.
    if (count < 0 || count >= argc - 3)
        return -1;
    atom *values = argv + 3;
    _jpatcher *p = patcher_of(controller);
    std::vector<object *> things;
    for (long i = 3 + count; i < argc; ++i)
        if (object *thing = edited_thing(p, argv + i))
            things.push_back(thing);
    // Asked once and kept, so that the begin here and the end below stay paired whatever the edits
    // in between do.
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        jpatchercontroller_begintransaction(controller, "setattr");
        // Must run before the loop below, while the old values can still be read.
        saveattr(controller, UNDOABLE_UNDOLIST, name, things);
    }
    _jpatchercontroller *c = as_controller(controller);
    // Mode 0 or 1 also makes a style attribute hold its own value or follow its style again.
    const long mode = atom_getlong(argv + 1);
    for (object *thing : things) {
        // Without recording the change is a replay, and it is shown in the view. The restoring
        // flag of the undo manager turns that off, so the selection is then left alone.
        if (!recording && !c->undomanager->restoring && c->currentview)
            jpatchercontroller_selectinview(c->currentview, thing);
        object *holder = attr_holder(thing, name);
        object_attr_setvalueof(holder, name, count, values);
        if (mode >= 0 && vorlcore_object_attr_isstyleattr(holder, name))
            vorlcore_object_attr_setinherited(holder, name, mode);
    }
    if (recording) {
        // The values are read back from the holders and not taken from argv, so redo repeats what
        // the attribute really took, for instance after its setter adjusted the value.
        saveattr(controller, UNDOABLE_DOLIST, name, things);
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

long jpatchercontroller_setpatcherattr_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const patcherattrchange = gensym("patcherattrchange");
    if (!controller || argc < 2 || atom_gettype(argv) != AT_SYMBOL)
        return -1;
    symbol *name = atom_getsym(argv);
    // The count is cut to the atoms present, where "setattr" refuses the message: a count of 6
    // with argc 5 becomes 3. A negative count becomes 0 at the call that sets the value.
    const long count = std::min<long>(atom_getlong(argv + 1), argc - 2);
    _jpatcher *p = patcher_of(controller);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, patcherattrchange);
        savepatcherattr(controller, UNDOABLE_UNDOLIST, name);
    }
    object_attr_setvalueof(&p->p_ob, name, count > 0 ? count : 0, argv + 2);
    // Sent after the value is in place, so that listeners who read the attribute find the new one.
    // It goes out for replays as well as for new edits.
    object_notify(&p->p_ob, patcherattrchange, name);
    if (recording) {
        savepatcherattr(controller, UNDOABLE_DOLIST, name);
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

long jpatchercontroller_setglobalattr_imp(object *controller, symbol *, long argc, atom *argv)
{
    if (!controller || argc < 3 || atom_gettype(argv) != AT_SYMBOL || atom_gettype(argv + 1) != AT_SYMBOL)
        return -1;
    symbol *bound = atom_getsym(argv);
    symbol *name = atom_getsym(argv + 1);
    const long count = atom_getlong(argv + 2);
    object *target = bound && bound->name[0] ? vorl::symbol_boundobject(bound) : nullptr;
    // No things follow the values here, so a count equal to argc - 3 is allowed. The target is
    // found by the symbol it is bound to, and an unbound name ends here with -1.
    if (count < 0 || count > argc - 3 || !name || !name->name[0] || !target)
        return -1;
    // Nothing is added to the command, so an outermost transaction ends with an empty do list and
    // files no undo step. The pair still sends the begin and end notices and holds back load bangs
    // during the change.
    jpatchercontroller_begintransaction(controller, "setglobalattr");
    object_attr_setvalueof(target, name, count, argv + 3);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long jpatchercontroller_setparameterattr_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const parameterattrchange = gensym("parameterattrchange");
    static symbol *const longname_attr = gensym("parameter_longname");
    if (!controller || argc <= 2 || atom_gettype(argv) != AT_SYMBOL || atom_gettype(argv + 1) != AT_SYMBOL)
        return -1;
    symbol *longname = atom_getsym(argv);
    symbol *name = atom_getsym(argv + 1);
    // Keeps the count between 0 and the atoms present: 10 with argc 5 becomes 2, and -1 becomes 0.
    const long count = std::max(0L, std::min<long>(atom_getlong(argv + 2), argc - 3));
    object *parameter = parameters_interface()->param_object(&patcher_of(controller)->p_ob, longname);
    if (!parameter)
        return -1;
    // This is the path of a replay: the value is set, and no transaction is opened that would
    // record it again.
    if (!jpatchercontroller_recording(controller)) {
        object_attr_setvalueof(parameter, name, count, argv + 3);
        return 0;
    }
    jpatchercontroller_begintransaction_localized(controller, parameterattrchange);
    // The old value must be read before the set below, as it becomes the content of the undo
    // message.
    Values old;
    read_value(parameter, name, old);
    object_attr_setvalueof(parameter, name, count, argv + 3);
    // Undo finds the parameter by the long name it has now, so that a change of the name itself undoes.
    symbol *renamed = object_attr_get(parameter, longname_attr) ? object_attr_getsym(parameter, longname_attr) : longname;
    if (_undoable_command *cmd = jpatchercontroller_currentcommand(controller)) {
        // Renaming A to B through parameter_longname records B, parameter_longname, 1, A for undo
        // and A, parameter_longname, 1, B for redo. Each message starts with the name the
        // parameter bears at the time that message is replayed.
        std::vector<atom> undo = edit_atoms({sym_atom(renamed), sym_atom(name)}, old.ac, old.av, true, 0, nullptr);
        std::vector<atom> redo = edit_atoms({sym_atom(longname), sym_atom(name)}, count, argv + 3, true, 0, nullptr);
        // No match or key function is passed for either list, unlike the box and patcher edits, so
        // nothing marks two parameter edits as the same change.
        undoable_command_add_invocation(
            cmd, UNDOABLE_UNDOLIST, 0,
            invocation_new(controller, sym("setparameterattr"), static_cast<long>(undo.size()), undo.data()), nullptr,
            nullptr);
        undoable_command_add_invocation(
            cmd, UNDOABLE_DOLIST, 0,
            invocation_new(controller, sym("setparameterattr"), static_cast<long>(redo.size()), redo.data()), nullptr,
            nullptr);
    }
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long jpatchercontroller_setparameterattr(object *controller, symbol *longname, symbol *name, long count, atom *values)
{
    if (!longname || !name || count < 0 || (count > 0 && !values))
        return -1;
    // The values are not cloned, because this message lasts just for the call. The copies that
    // must outlive it are made when undo and redo are recorded.
    std::vector<atom> args = edit_atoms({sym_atom(longname), sym_atom(name)}, count, values, false, 0, nullptr);
    return jpatchercontroller_setparameterattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

namespace {

// One reset of setdefaults: the attribute's new value with its mode, as a "setattr" edit of one thing.
void reset_one(object *controller, object *thing, symbol *name, long mode, long count, atom *values)
{
    // The thing goes in as a plain object atom. edited_thing accepts it like a moniker, and the
    // moniker needed for the history is made when the edit is recorded.
    const atom target = obj_atom(thing);
    std::vector<atom> args = edit_atoms({sym_atom(name), long_atom(mode)}, count, values, false, 1, &target);
    jpatchercontroller_setattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

// Asks for the "style" property of the attribute itself, which describes how its value is shown.
// This is not the box attribute of the same name that setdefaults clears.
bool is_rgba(object *holder, symbol *name)
{
    static symbol *const style = gensym("style");
    static symbol *const rgba = gensym("rgba");
    return object_attr_attr_getsym(holder, name, style) == rgba;
}

bool same_values(const Values &a, long count, const atom *b)
{
    if (a.ac != count)
        return false;
    // Types must agree before values are compared, so a long 1 and a float 1.0 count as different.
    // Symbols are compared by address, the other types as floats.
    for (long i = 0; i < count; ++i)
        if (atom_gettype(a.av + i) != atom_gettype(b + i) ||
            (atom_gettype(b + i) == AT_SYMBOL ? atom_getsym(a.av + i) != atom_getsym(b + i)
                                              : atom_getfloat(a.av + i) != atom_getfloat(b + i)))
            return false;
    return true;
}

// The default an attribute returns to: its "default", else "defaultname"; a colour that follows a theme
// colour adds that colour's name and 1.
void default_of(object *holder, symbol *name, Values &v)
{
    static symbol *const dflt = gensym("default");
    static symbol *const defaultname = gensym("defaultname");
    static symbol *const dynamiccolor_default = gensym("dynamiccolor_default");
    // An empty default counts as none. The first buffer is released and both fields are cleared
    // before the second read, so that it starts from an empty pair.
    if (object_attr_attr_getvalueof(holder, name, dflt, &v.ac, &v.av) != 0 || v.ac == 0) {
        sysmem_freeptr(v.av);
        v.av = nullptr;
        v.ac = 0;
        object_attr_attr_getvalueof(holder, name, defaultname, &v.ac, &v.av);
    }
    symbol *theme = object_attr_attr_getsym(holder, name, dynamiccolor_default);
    // Four values are a plain colour, which grows to six atoms: red, green, blue, alpha, the theme
    // colour's name and 1. The old buffer is released after its four atoms are copied, and v then
    // holds the new one.
    if (v.ac == 4 && theme && theme->name[0]) {
        auto *six = static_cast<atom *>(sysmem_newptr(sizeof(atom) * 6));
        for (long i = 0; i < 4; ++i)
            six[i] = v.av[i];
        atom_setsym(six + 4, theme);
        atom_setlong(six + 5, 1);
        sysmem_freeptr(v.av);
        v.av = six;
        v.ac = 6;
    }
}

// Goes through the names that the thing reports and sends a "setattr" where a reset is due. Style
// attributes go back to following their style, the others to their default value. With colorsonly
// set, attributes that are not rgba are passed over in both cases.
void reset_attributes(object *controller, object *thing, bool keepstyle, bool colorsonly)
{
    static symbol *const style = gensym("style");
    static symbol *const parentstyle = gensym("parentstyle");
    static symbol *const jboxattr = gensym("jboxattr");
    long count = 0;
    symbol **names = nullptr;
    if (object_attr_getnames(thing, &count, &names) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        symbol *name = names[i];
        if (keepstyle && (name == style || name == parentstyle))
            continue;
        object *holder = attr_holder(thing, name);
        Values now;
        if (vorlcore_object_attr_isstyleattr(holder, name)) {
            if (colorsonly && !is_rgba(holder, name))
                continue;
            read_value(holder, name, now);
            // Sends the present value again with mode 1. The value serves to make a complete
            // message, and the mode does the reset.
            reset_one(controller, thing, name, 1, now.ac, now.av);
            continue;
        }
        // Attributes marked jboxattr keep their values. The test comes after the style branch, so
        // a style attribute that bears the mark is still reset.
        if (object_attr_attr_getlong(holder, name, jboxattr) || (colorsonly && !is_rgba(holder, name)))
            continue;
        Values dflt;
        default_of(holder, name, dflt);
        read_value(holder, name, now);
        // An attribute without a default, or already at it, is left out, which keeps edits that
        // change nothing out of the undo step.
        if (dflt.ac > 0 && !same_values(now, dflt.ac, dflt.av))
            reset_one(controller, thing, name, -1, dflt.ac, dflt.av);
    }
    sysmem_freeptr(names);
}

}  // namespace

long jpatchercontroller_setattr(object *controller, long count, atom *boxes, symbol *name, long mode, long argc,
                                atom *argv)
{
    if (!controller || count <= 0 || !boxes || !name || argc < 0)
        return -1;
    // Two boxes and four values make 3 + 4 + 2 = 9 atoms. An argc of 0 is allowed and sets the
    // attribute with no values.
    std::vector<atom> args = edit_atoms({sym_atom(name), long_atom(mode)}, argc, argv, false, count, boxes);
    return jpatchercontroller_setattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

long jpatchercontroller_setcolorattr(object *controller, long count, atom *boxes, symbol *name, long mode,
                                     const t_jrgba *color)
{
    if (!color)
        return -1;
    atom rgba[4];
    atom_setfloat(rgba + 0, color->red);
    atom_setfloat(rgba + 1, color->green);
    atom_setfloat(rgba + 2, color->blue);
    atom_setfloat(rgba + 3, color->alpha);
    return jpatchercontroller_setattr(controller, count, boxes, name, mode, 4, rgba);
}

long jpatchercontroller_dictionary_setattr(object *controller, symbol *prefix, _dictionary *d, long mode, long count,
                                           atom *boxes)
{
    long keys = 0;
    symbol **names = nullptr;
    if (!controller || !prefix || !d || dictionary_getkeys(d, &keys, &names) != 0)
        return -1;
    for (long i = 0; i < keys; ++i) {
        char name[512];
        // The attribute's name is the prefix, an underscore and the key: prefix "a" with key "b"
        // sets "a_b". Names longer than 511 characters are cut by snprintf.
        std::snprintf(name, sizeof name, "%s_%s", prefix->name, names[i]->name);
        long argc = 0;
        atom *argv = nullptr;
        // Each key is an edit of its own, so a caller who wants one undo step for the dictionary
        // has to hold a transaction open around this call. A key that fails does not stop the
        // others or change the result.
        if (dictionary_getatoms(d, names[i], &argc, &argv) == 0)
            jpatchercontroller_setattr(controller, count, boxes, gensym(name), mode, argc, argv);
    }
    dictionary_freekeys(d, keys, names);
    return 0;
}

long jpatchercontroller_setpatcherattr(object *controller, symbol *name, long argc, atom *argv)
{
    if (!name || argc < 0)
        return -1;
    std::vector<atom> args = edit_atoms({sym_atom(name)}, argc, argv, false, 0, nullptr);
    return jpatchercontroller_setpatcherattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

long jpatchercontroller_setdefaults(object *controller, long count, atom *boxes, long keepstyle, long colorsonly,
                                    long)
{
    static symbol *const style = gensym("style");
    static symbol *const parentstyle = gensym("parentstyle");
    static symbol *const setdefaults = gensym("setdefaults");
    if (!controller)
        return -1;
    _jpatcher *p = patcher_of(controller);
    // One transaction spans the whole loop. The resets inside open nested ones, which just raise
    // the nesting count, so many boxes and attributes come back with a single undo.
    jpatchercontroller_begintransaction_localized(controller, setdefaults);
    for (long i = 0; boxes && i < count; ++i) {
        object *thing = edited_thing(p, boxes + i);
        if (!thing)
            continue;
        // The style is cleared before the attributes are reset, so reset_attributes reads values
        // that no longer come from the old style. Things without a style attribute skip this.
        if (!keepstyle && object_attr_get(attr_holder(thing, style), style)) {
            atom none;
            atom_setsym(&none, _common_symbols->s_empty);
            reset_one(controller, thing, style, 0, 1, &none);
            reset_one(controller, thing, parentstyle, 0, 1, &none);
        }
        reset_attributes(controller, thing, keepstyle != 0, colorsonly != 0);
    }
    jpatchercontroller_endtransaction(controller);
    return 0;
}

void jpatchercontroller_addeditmethods(vorlclass *c)
{
    jpatchercontroller_addeditmethod(c, vorl::as_method(jpatchercontroller_setattr_imp), "setattr", true);
    jpatchercontroller_addeditmethod(c, vorl::as_method(jpatchercontroller_setpatcherattr_imp), "setpatcherattr", true);
    // The last argument says whether a message is recorded. It is false here because setglobalattr
    // puts nothing into a command.
    jpatchercontroller_addeditmethod(c, vorl::as_method(jpatchercontroller_setglobalattr_imp), "setglobalattr", false);
    jpatchercontroller_addeditmethod(c, vorl::as_method(jpatchercontroller_setparameterattr_imp), "setparameterattr",
                                     true);
    // Registered directly because it takes typed arguments, not one list of atoms. It needs no
    // entry among the recorded messages: its resets enter the history as "setattr".
    class_addmethod(c, vorl::as_method(jpatchercontroller_setdefaults), "setdefaults", AT_DIRECT, 0);
}
