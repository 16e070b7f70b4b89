// param_hub.h: the parameter hub of a hub-holding patcher (class "param_hub" in "nobox", kept in the
// patcher's object extension as "_parameter_hub"). Its parameters register in its registry by long
// name; the hub gathers them into the spare of its two data slots (sorted by order, then long name),
// gives the automatable ones dense host indices at a swap, follows additions, renames and removals,
// and lets a host automate and modulate them by index: the setters queue a parameter in the current
// notify buffer, the tick applies and announces what was queued. The hub also keeps the patcher's
// parameter banks.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parameters/record/param_object.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

// One bank: its index, its name and eight parameter names ("-" for an empty slot). A placeholder bank
// only fills a gap in the indices.
struct param_bank {
    long index;
    symbol *name;
    symbol *slots[8];
    bool placeholder;
};

// A hash table a slot owns (its values are not owned).
struct param_hub_table_free {
    void operator()(_hashtab *table) const { object_free(table); }
};

// A data slot: what one gather found. Counts are -1 for a slot never gathered.
struct param_hub_slot {
    std::vector<_param_object *> *params = nullptr;  // owned list; null when nothing was registered
    std::vector<_param_object *> active;             // by host index
    int64_t active_count = -1;
    std::vector<object *> remotes;
    int64_t remote_count = -1;
    std::vector<object *> modulators;
    int64_t modulator_count = -1;
    std::unique_ptr<_hashtab, param_hub_table_free> filerefs;  // long name to file parameter; null when none
    std::vector<_param_object *> fileref_list;                 // the values of filerefs, in the table's own order
    int64_t fileref_count = -1;
    char attached = 0;
};

// A change buffer: one entry per parameter of the last gather, at its gather index.
struct param_notify_entry {
    _param_object *parameter;
    char notify_state;
};
struct param_notify_buffer {
    int64_t count = 0;
    int64_t capacity = 0;
    std::vector<param_notify_entry> entries;
    std::vector<param_notify_entry> overflow;  // parameters that came after the gather (no entry of their own)
};

// The description of a working parameter by long name that "api_getinfo" fills for the parameter
// access functions.
// What the hub passes with "param_modify": the record, the name of its attribute that changed and the
// attribute.
struct param_modify_change {
    object *parameter;
    symbol *name;
    object *attr;
};

struct parameter_api_info {
    object *owner;
    symbol *name;
    symbol *shortname;
    int64_t type;      // 0 float, 1 int, 2 enum, 3 blob, 4 file
    double min;
    double zaz;
    char numeric;      // 1 for the types below 3
};

struct _param_hub {
    object ob;
    object *patcher;                     // the hub holder; null once it has been freed
    _hashtab *registry;                  // the holder's registry (long name to record); null once it is gone
    object *window;                      // the parameters window while one is open (attached)
    object *banks_window;                // the banks window while one is open (attached)
    param_hub_slot *slot_a;              // owned
    param_hub_slot *slot_b;              // owned
    param_hub_slot *current;             // null until the first swap
    object *plug_interface;
    object *plug_device;
    _hashtab *restore_cache;             // present from beginrestore to endrestore
    _hashtab *applying_cache;            // the same table while endrestore applies it
    char *blob_copy;                     // owned: the block the last getblob handed out
    long blob_copy_size;
    char *restore_blob;                  // owned: a copy of the blob set during a restore
    long restore_blob_size;
    _dictionary *stored_parameters;      // owned: the patcher's saved "parameters", emptied as boxes claim them
    object *focused;
    char in_setblob;
    char in_beginsetblob;                // set between beginsetblob and the next blob applied
    char restored_once;                  // set by the first endrestore
    int32_t restore_state;               // 0 idle, 1 a restore was asked for while one ran, 2 its re-run
    uint32_t device_state;
    char owns_parameters;                // the freed patcher was its own holder: the slots free the parameters
    param_notify_buffer *notify_a;       // owned
    param_notify_buffer *notify_b;       // owned
    param_notify_buffer *notify_current;
    std::recursive_mutex *notify_lock;   // owned; guards the buffers, the current slot's active array and
                                         // the gather indices and host indices read by host threads
    qelem *blobchanged_qelem;
    qelem *valuechanged_qelem;           // none under the hosted-edition target
    char visible_changed;
    _hashtab *deletions;                 // long name to 1 while deletions are logged
    char floatprecision;
    std::vector<param_bank> *banks;      // by index, without gaps; owned
    char banks_made;                     // the list was made from the saved banks or the mapping indices
    // Placeholders by their box path, so that a re-created box finds its placeholder without a scan.
    std::unordered_map<symbol *, _param_object *> *placeholders;  // owned
    // The members of the current list, and the records that just left the registry under a name a
    // newcomer is about to take: registrations find both without scanning the list.
    std::unordered_set<_param_object *> *listed;                  // owned
    std::unordered_map<symbol *, _param_object *> *leaving;       // owned
};

// Registers the class "param_hub" in "nobox" and gives the records their hub services, once.
void param_hub_initclass();
// What a hub tells the mapping tables, which lie above it and set these calls when they start: a new
// hub's patcher gets its table (not under the hosted edition), and every value change of a parameter
// may send MIDI feedback. Unset, nothing is told.
struct param_hub_mapping_calls {
    long (*initpatcher)(object *patcher);
    void (*valueof_set)(object *patcher, symbol *name);
};
void param_hub_set_mapping_calls(const param_hub_mapping_calls *calls);
const param_hub_mapping_calls *param_hub_get_mapping_calls();
// The patcher's hub, looked up in its object extension; with create set and none there, the registry
// tables and a new hub made and stored there (freed with the patcher). Null without a patcher.
object *parameter_get_hub_for_patcher(object *patcher, long create);
// The hub that serves the object (a patcher itself, any other object through its patcher): the hub of
// the hub holder found walking up (told whether the object is a "param" box), never made; an object
// outside any patcher answers the hub it holds itself. Null without one.
object *object_parameter_get_hub(object *x);
// The active parameter with that long name (the message "getnamedparameter"), also in out; or null.
_param_object *param_hub_getnamedparameter(_param_hub *x, symbol *name, object **out);
// Whether a parameter of the hub other than the asker (a placeholder aside) holds the automapping
// index: 1 with it in holder, else 0 ("automappingindexexists", param_hub_automapping.cpp).
long param_hub_automappingindexexists(_param_hub *x, long index, object *asker, object **holder);
// The first parameter of the hub's current list with that long name (placeholders too), or null.
object *object_parameter_get_param_object(object *x, symbol *longname);
// The object's parameter record ("_parameter" in its extension), or null; whether it is a parameter.
object *object_parameter_getparameter(object *x);
extern "C" long object_parameter_is_parameter(object *x);
// The host index of the current list's parameter of that name (type 0 to 2, index not negative), -1.
long param_hub_get_param_index(object *hub, symbol *longname);

// Adding a parameter to the current list (the registry's "hashtab_entry_new"); a parameter leaving it.
void param_hub_addparameter(object *hub, _param_object *parameter);
void param_hub_forget_parameter(_param_hub *x, _param_object *parameter);
// Gathering ("gather"; mode 1 refresh), swapping, and both.
long param_hub_gather(_param_hub *x, long mode);
long param_hub_swap(_param_hub *x);
long param_hub_gatherandswap(_param_hub *x);
// Removes the placeholder registered under the name (every placeholder when the name is null or empty).
void param_hub_prunename(_param_hub *x, symbol *longname);
// Prunes each name that is a key of the table.
void param_hub_prune_keys(_param_hub *x, _hashtab *names_table);
long param_hub_has_gathered(_param_hub *x);
// Gathers and swaps a hub that has never gathered, as a host's first question does.
void param_hub_ensure_gathered(_param_hub *x);
// The box of a parameter's owner, or null.
inline object *param_hub_box_of(const _param_object *parameter)
{
    return parameter && parameter->owner ? vorl::parameters::box_of(parameter->owner) : nullptr;
}
long param_hub_substitute_curdata(_param_hub *x, _param_object *old_parameter, _param_object *new_parameter);
// Sorting: by order, then by long name compared as unsigned bytes.
bool param_hub_param_sort_byorder(const _param_object *a, const _param_object *b);
// The registry, and the active parameter by host index under the notify lock (null for a bad index).
_hashtab *param_hub_registry(_param_hub *x);
_param_object *param_hub_active_at(_param_hub *x, long index);
// A placeholder enters or leaves the box-path index.
void param_hub_index_placeholder(_param_hub *x, _param_object *parameter);
void param_hub_unindex_placeholder(_param_hub *x, _param_object *parameter);
// The messages of gathering.
void param_hub_add_gather_methods(vorlclass *c);
// The restore protocol (beginrestore, endrestore) and the cached values a re-created box asks for.
long param_hub_beginrestore(_param_hub *x);
long param_hub_endrestore(_param_hub *x);
void param_hub_add_restore_methods(vorlclass *c);
// The patcher entry, the cached values of re-created boxes and the value and remote-like dictionaries.
void param_hub_add_persistence_methods(vorlclass *c);
// The host's state blob.
void param_hub_add_blob_methods(vorlclass *c);
// The blob dictionary of the current list (null when no parameter qualifies; the caller frees it), and
// a blob dictionary applied: into the restore cache during a restore, else to the owners.
_dictionary *param_hub_blob_dictionary(_param_hub *x);
void param_hub_setblob_dictionary(_param_hub *x, _dictionary *d);
// A file parameter's value is the symbol of its file: written to the owner inside a parameter-setting
// context (code 0x906 with the notify bit).
void param_hub_write_fileref(_param_object *parameter, symbol *path);
// Whether a restore is under way (either cache present).
inline bool param_hub_restoring(const _param_hub *x) { return x->restore_cache || x->applying_cache; }

// Automation and modulation (param_hub_automation.cpp).
extern "C" {
void param_hub_set_automation_value_imp(_param_hub *x, long index, long host, double value, double time,
                                        double duration, double extra);
void param_object_set_automation_value(_param_object *parameter, double value);
void param_hub_update_values_for_param(_param_hub *x, _param_object *parameter);
long param_hub_create_param_automation(_param_hub *x, _param_object *parameter);
long param_hub_write_param_automation(_param_hub *x, long index, double value);
object *param_hub_get_device_hub(_param_hub *x);
long param_hub_tick(_param_hub *x);
}
void param_hub_add_automation_methods(vorlclass *c);
// The blob rule: a state-blob parameter changed outside a restore tells the plug device, later.
void param_hub_blob_rule(_param_hub *x, _param_object *parameter);

// Banks, as the patcher controller reads and changes them (the caller posts in its name): the number
// of banks; a bank's name (null without the bank); up to count parameter names as symbols (the number
// written); and the changes, which answer 0 or -1. Each makes the list first when it was not made.
long param_banks_getbankcount(object *hub);
symbol *param_banks_getbankname(object *hub, long index);
long param_banks_getbankparamnames(object *hub, long index, long count, atom *names);
long param_banks_newbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                        atom *params);
long param_banks_editbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                         atom *params);
long param_banks_deletebank_fromcontroller(object *hub, object *caller, long index);
// The banks in their saved form (a new dictionary the caller frees; empty without banks), and the
// banks replaced from that form (nothing without a dictionary).
_dictionary *param_banks_todictionary(object *hub);
void param_banks_fromdictionary(object *hub, _dictionary *d);
// A whole bank stored as the bank of its index: directly under the runtime target, else as the
// controller's undoable edit. 0 or -1.
long param_banks_editbank_direct(object *hub, object *caller, param_bank *bank);
// What a host reads by host index (param_hub_host.cpp); the remote-like objects, file references and
// focus a host addresses (param_hub_host_objects.cpp), and the plug device told of a file parameter's
// new path.
void param_hub_add_host_methods(vorlclass *c);
void param_hub_add_host_object_methods(vorlclass *c);
void param_hub_fileref_changed(_param_object *parameter);
// The bank messages and the "parameterbanks_state" attribute of the hub class; the editor's bank
// changes ("newbank", "editbank", "deletebank"), which the class-registration hook of "param_hub" adds.
void param_hub_add_bank_methods(vorlclass *c);
void param_hub_register_editor(vorlclass *c);
