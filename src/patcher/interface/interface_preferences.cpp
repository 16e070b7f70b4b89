// interface_preferences.cpp: the patcher layer's own answers for the preferences (the system font is
// "Arial", "crashrecovery" is "Ask", "syntaxcoloring" 1 ("On"), "autofixwidth" 1 (typed boxes are
// fitted to their text), "patchingmechanics" and "autocompletionspace" 1, the rest 0, and a "transactions" table of the names of the edits the patcher
// layer makes), the table in use and its stubs.
#include "patcher/interface/interface_preferences.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "kernel/interface/installed_table.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Both pointers refer to string literals, so a text handed out by lookupstring lasts as long as
// the program and the caller has nothing to free.
struct Named {
    const char *key;
    const char *text;
};

// The names of the edits, by the selectors the controller looks up, and the labels of the menu commands
// and submenu items that name edits, until the menus answer them.
constexpr Named transaction_names[] = {
    {"addtopresentation", "Add to Presentation"},
    {"align_bottom", "Align Bottom Edges"},
    {"align_center", "Align Horizontal Centers"},
    {"align_left", "Align Left Edges"},
    {"align_middle", "Align Vertical Centers"},
    {"align_right", "Align Right Edges"},
    {"align_top", "Align Top Edges"},
    {"applygrid", "Snap to Grid"},
    {"applyprototype", "Apply Prototype"},
    {"autosavesnapshot", "Autosave Snapshot"},
    {"back", "Send to Back"},
    {"backward", "Send Backward"},
    {"bfront", "Bring to Front"},
    {"changefont", "Change Font"},
    {"connect", "Connect"},
    {"delete", "Delete"},
    {"deletesnapshot", "Delete Snapshot"},
    {"distribute_horizontally", "Distribute Horizontally"},
    {"distribute_vertically", "Distribute Vertically"},
    {"dup", "Duplicate"},
    {"excludebg", "Exclude from Background"},
    {"extract", "Extract"},
    {"extractbox", "Extract Box"},
    {"fixwidth", "Fix Width"},
    {"forward", "Bring Forward"},
    {"hide", "Hide on Lock"},
    {"ignoreclick", "Ignore Click"},
    {"includebg", "Include in Background"},
    {"insertline", "Insert Patch Cord"},
    {"insertlines", "Insert Patch Cords"},
    {"insertobject", "Insert Object"},
    {"insertobjects", "Insert Objects"},
    {"lineup", "Align"},
    {"lineupconnections", "Line Up Connections"},
    {"mapping_create", "Create Mapping"},
    {"mapping_delete", "Delete Mapping"},
    {"mapping_state", "Change Mappings"},
    {"mapping_update", "Change Mapping"},
    {"movelines", "Move Patch Cords"},
    {"parameterattrchange", "Change Parameter Attribute"},
    {"parameterbanks_editbank", "Edit Parameter Bank"},
    {"parameterbanks_newbank", "New Parameter Bank"},
    {"pasteattr", "Paste Attribute"},
    {"patcherattrchange", "Change Patcher Attribute"},
    {"removefrompresentation", "Remove from Presentation"},
    {"removeline", "Delete Patch Cord"},
    {"removelines", "Delete Patch Cords"},
    {"removeobject", "Delete Object"},
    {"removeobjects", "Delete Objects"},
    {"removesegment", "Remove Segment"},
    {"respondtoclick", "Respond to Click"},
    {"reverttosaved", "Revert to Saved"},
    {"route", "Route Patch Cords"},
    {"saveboxrects", "Save Box Positions"},
    {"setboxrect", "Move or Resize"},
    {"setdefaults", "Restore Default Appearance"},
    {"show", "Show on Lock"},
    {"sizebox", "Resize Box"},
    {"sizeboxes", "Resize Boxes"},
    {"snapshot", "Snapshot"},
    {"typing", "Typing"},
    {"Modify Watchpoint", "Modify Watchpoint"},
    {"Remove Watchpoint", "Remove Watchpoint"},
};

// The stubs below fetch the table on each call and keep no pointer to it, so a table installed
// with set_preferences_interface answers from the next call on.
vorl::installed_table<interface_preferences> s_table;

}  // namespace

// gensym gives the same symbol for the same name, so a caller may compare the answer by pointer.
symbol *interface_preferences::systemfontname() { return gensym("Arial"); }
symbol *interface_preferences::defaultfontname() { return gensym("Arial"); }
double interface_preferences::defaultfontsize() { return 12.0; }

// Names are matched by symbol pointer, so the argument must come from gensym. A null or unknown
// name matches nothing and gets the empty symbol, which, unlike null, the caller can still read a
// name from.
symbol *interface_preferences::getsym(symbol *name)
{
    static symbol *const crashrecovery = gensym("crashrecovery");
    return name == crashrecovery ? gensym("Ask") : _common_symbols->s_empty;
}

// Answers 1 for a name in the list below and 0 otherwise, so a caller cannot tell a preference
// that is off from one that is unknown: "loadbangonpaste" and a null name both give 0.
long interface_preferences::getlong(symbol *name)
{
    // Built once, on the first call, and searched by pointer. The browser bar preference in the
    // last row is on as well. Adding a symbol here is all it takes to turn another preference on
    // by default.
    static symbol *const on_by_default[] = {gensym("syntaxcoloring"), gensym("autofixwidth"),
                                            gensym("patchingmechanics"), gensym("autocompletionspace"),
                                            gensym("popupbrowserbar")};
    return std::find(std::begin(on_by_default), std::end(on_by_default), name) != std::end(on_by_default);
}

// Only the table "transactions" exists at this level. The answer is null rather than the key
// itself when there is no text, so a caller that needs something to show must bring its own
// fallback.
const char *interface_preferences::lookupstring(symbol *table, symbol *key)
{
    static symbol *const transactions = gensym("transactions");
    // The null key is turned away here because the loop reads key->name. A null table needs no
    // test of its own, since it never equals the symbol.
    if (table != transactions || !key)
        return nullptr;
    // Compares spelling, case included, and the first match wins: "dup" gives "Duplicate" while
    // "Dup" gives null. The rows are scanned from the top, so their order matters only if a key
    // were entered twice.
    for (const Named &n : transaction_names)
        if (std::strcmp(n.key, key->name) == 0)
            return n.text;
    return nullptr;
}

// Null tells the caller that no attribute was made. The accessors passed in are not kept, so they
// are never called from here.
void *interface_preferences::define_preference(const char *, const char *, const char *, const char *, const char *,
                                               long, method, method, long)
{
    return nullptr;
}

// The byte at flag is neither read nor written, so the option keeps the value its owner gave it.
void *interface_preferences::define_option(const char *, const char *, const char *, char *, method, long)
{
    return nullptr;
}

// With no defaults to follow there is nothing to record, so these three need no state and may be
// called in whatever order.
void interface_preferences::follow_defaults(object *) {}
void interface_preferences::leave_defaults(object *) {}
void interface_preferences::defaults_changed(object *, symbol *, void *, void *) {}

// A table that stands in for this one must remain alive while it is installed, because the stubs
// call straight through it.
interface_preferences *set_preferences_interface(interface_preferences *table) { return s_table.set(table); }

symbol *interface_preferences_getsystemfontname() { return s_table.get()->systemfontname(); }
symbol *interface_preferences_getdefaultfontname() { return s_table.get()->defaultfontname(); }
double interface_preferences_getdefaultfontsize() { return s_table.get()->defaultfontsize(); }
symbol *interface_preferences_getsym(symbol *name) { return s_table.get()->getsym(name); }
long interface_preferences_getlong(symbol *name) { return s_table.get()->getlong(name); }
// Reaches lookupstring under another name; null still means that there is no text, and it is
// passed on unchanged.
const char *interface_preferences_localize(symbol *table, symbol *key)
{
    return s_table.get()->lookupstring(table, key);
}
void *interface_preferences_define(const char *name, const char *type, const char *label, const char *style,
                                   const char *category, long attrflags, method get, method set, long flags)
{
    return s_table.get()->define_preference(name, type, label, style, category, attrflags, get, set, flags);
}
void *interface_preferences_defineoption(const char *name, const char *label, const char *category, char *flag,
                                         method notifier, long flags)
{
    return s_table.get()->define_option(name, label, category, flag, notifier, flags);
}
// jpatcher_new calls this near its end, once the patcher has its boxes, its arguments and its
// attachment to itself.
void interface_preferences_followdefaults(object *patcher) { s_table.get()->follow_defaults(patcher); }
// jpatcher_free calls this after the patcher's free notice but before its boxes and cords go. A
// table can be asked to leave a patcher it never followed: one whose registration failed, or one
// made before the table was installed.
void interface_preferences_leavedefaults(object *patcher) { s_table.get()->leave_defaults(patcher); }
void interface_preferences_defaultschanged(object *patcher, symbol *message, void *sender, void *data)
{
    s_table.get()->defaults_changed(patcher, message, sender, data);
}
