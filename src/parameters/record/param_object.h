// param_object.h: the parameter record ("param_object" in "nobox") that an object in parameter mode
// carries: the parameter's definition, its value in the parameter's own linear domain, the automation
// and modulation values set by a host or a patcher, and the links to its owner. Its setters keep it
// consistent (range, type, unit style, modulation mode); the value side (clamping, writing to the
// owner, conversions, display and edit texts, ticks) is in param_object_values.cpp and
// param_object_tick.cpp.
#pragma once

#include <atomic>

#include "parameters/colors/param_global.h"
#include "parameters/utils/param_utils.h"
#include "vorl/atomarray.h"
#include "vorl/object.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/systhread.h"

struct _param_object;
struct _dictionary;
using param_tick_finish = void (*)(_param_object *record, double now);

// The small objects that run a record's delayed output: a clock (on the hub's scheduler) or a qelem
// (on the main thread) that calls callback(owner, address of flags). Byte 0 of flags: the output
// notifies; byte 1: it was caused inside a tick (code 0x901).
using param_data_callback = void (*)(object *owner, short *flags);
struct _param_dataclock {
    object ob;
    object *owner;
    param_data_callback callback;
    short flags;
    vorlclock *clock;
};
struct _param_dataqelem {
    object ob;
    object *owner;
    param_data_callback callback;
    short flags;
    qelem *q;
};

struct _param_object {
    object ob;
    object *owner;                  // attached; receives the record's notifications
    char enabled;
    int32_t parameter_type;         // 0 float, 1 int, 2 enum, 3 blob, 4 file
    int64_t parameter_order;
    int64_t parameter_index;        // host automation index, -1 when not automatable
    symbol *parameter_longname;
    symbol *parameter_shortname;
    double parameter_mmin;
    double parameter_mmax;
    atom *enum_items;               // owned
    long enum_count;
    double parameter_lmin;          // the effective range: mmin..mmax, or 0..items - 1 for enum
    double parameter_lmax;
    double parameter_zarnval;       // the linear value, always clamped, stepped and (int, enum) rounded
    int32_t parameter_modmode;
    double parameter_modmin;
    double parameter_modmax;
    int32_t parameter_unitstyle;
    double parameter_exponent;
    int64_t parameter_steps;
    double parameter_speedlim;
    char parameter_defer;
    symbol *parameter_units;
    char registered;
    char display_text[256];
    std::atomic<int32_t> busy;      // writes in progress that must not report back
    double parameter_automation_value;
    param_rampstate automation_ramp;
    double parameter_clipmodulation_value;
    param_rampstate clipmodulation_ramp;
    double parameter_parammodulation_value;
    param_rampstate parammodulation_ramp;
    char tick_pending;
    double last_tick;
    _param_dataclock *speedlim_clock;  // owned, made at registration; delays output under the speed limit
    _param_dataqelem *defer_qelem;     // owned, made on first use; moves output to the main thread
    critical value_lock;            // held while the linear value is written to the owner
    param_tick_finish tick_finish;
    // The properties the object-parameter interface reads and writes besides the value.
    char parameter_type_enable;     // which types the user may choose: 0 and 3 fix the type
    char parameter_linknames;       // long name and scripting name follow each other
    char parameter_initial_enable;
    char parameter_invisible;       // 0 automated and stored, 1 stored only, 2 hidden
    char parameter_dirty;
    char parameter_focus;           // holds its hub's focus (set by the hub)
    char varname_guard;             // set while the record itself writes the box's scripting name
    int32_t parameter_bogus;        // 0 in use, 1 parameter mode switched off, 2 and 3 owner freed
    int64_t parameter_mapping_index;
    int64_t parameter_osc_enabled;
    int64_t parameter_osc_valuemode;
    symbol *parameter_osc_name;
    symbol *parameter_info;
    symbol *parameter_annotation_name;
    symbol *parameter_assignment_text_midi;  // the mappings' texts a host shows on the object
    symbol *parameter_assignment_text_key;
    symbol *parameter_assignment_text_macro;
    symbol *parameter_fileref_path;          // a file parameter's file, and how it is shown
    symbol *parameter_fileref_displaypath;
    symbol *parameter_fileref_displayname;
    atom *enum_icons;               // owned
    long enum_icon_count;
    _atomarray *initial_value;      // owned
    _atomarray *blob_value;         // owned: the value a state blob carries (blob, file, stored-only numbers)
    systhread_mutex blob_lock;      // guards blob_value
    object *hub;                    // attached, looked up once
    char hub_cached;
    object *plug_device;
    char plug_device_cached;
    object *valueof_attr;           // the owner's "valueof" attribute, looked up once
    char valueof_cached;
    double valueof_cache;           // the last real value written through "valueof"
    // Registration with the hub and the hub's bookkeeping.
    object *patcher;                // attached: the owner's patcher, after registration the hub holder
    symbol *hub_name;               // the registry's name (empty: not in any hub's tables)
    int64_t gather_index;           // place in the hub's list at its last gather (written by the hub)
    char notify_on_change;          // the last value set asked for notification
    char restored;                  // the hub's last restore has handled this record
    char in_abstraction;            // a patcher loaded from a file lies between the owner and the holder
    char early_state;               // 2: early_value holds a value that arrived before registration
    double early_value;
    int64_t parameter_automation_state;
    symbol *bogus_boxpath;          // a placeholder's box path
    long bogus_value_count;         // a placeholder's last value (owned)
    atom *bogus_value;
    _dictionary *overrides;         // owned; attributes changed inside an abstraction
    qelem *gesture_qelem;           // owned; starts a host gesture on the main thread
    int32_t parameter_learning_mode;  // storage only: the attribute answers the plug device's mode
    char parameter_noblobcache;     // the hub keeps no cached copy of the blob value
    int64_t autoclient_count;       // automation clients attached, told "param_automate" and the like
};

// The event-context kind and codes of parameter settings, and the notify bit.
inline constexpr int64_t k_param_context_kind = 9;
inline constexpr int64_t k_param_notify = 0x10000000;
enum : int64_t {
    k_param_set = 0x900,
    k_param_tick = 0x901,
    k_param_state = 0x902,
    k_param_write = 0x903,
    k_param_convert = 0x904,
    k_param_preset_end = 0x905,
};

// Registers the class "param_object" in "nobox", once, with the data clock and data qelem classes.
void param_object_initclass();

extern "C" {
_param_dataclock *param_dataclock_new(object *owner, param_data_callback callback, scheduler *s);
_param_dataqelem *param_dataqelem_new(object *owner, param_data_callback callback);
}

// What the record asks of the hub's side, installed once at start-up by the hub (nothing without): the
// hub of a hub holder (made when create is set), the hub's bookkeeping of a record's value change, and
// its telling the host that a file parameter's file changed.
struct param_hub_services {
    object *(*hub_for_patcher)(object *patcher, long create);
    void (*update_values)(_param_object *record);
    void (*fileref_changed)(_param_object *record);
};
void param_object_set_hub_services(const param_hub_services *services);

// How a new range reaches the owner's class: the owner, the type, the new minimum and maximum (in and
// out), the enum entries given, and the entries to use (out). Set once by the part that keeps the
// classes' range mappings; without one the range is the record's alone.
using param_range_transfer = long (*)(object *owner, long type, atom *min, atom *zaz, long ac, atom *av,
                                      long *out_ac, atom **out_av);
void param_object_set_range_transfer(param_range_transfer transfer);

extern "C" {
// A new record for owner (none without one): the defaults of a new parameter, attached both ways.
_param_object *param_object_new(object *owner);

// The setters that keep a record consistent; each takes the atoms an attribute setter gets.
long param_object_parameter_type_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_mmin_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_mmax_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_range_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_enum_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_unitstyle_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_modmode_set(_param_object *x, void *attr, long ac, atom *av);

long param_object_parameter_longname_set(_param_object *x, void *attr, long ac, atom *av);
long param_object_parameter_initial_get(_param_object *x, void *attr, long *ac, atom **av);
long param_object_parameter_initial_set(_param_object *x, void *attr, long ac, atom *av);
// The owner's "valueof" attribute, looked up once and remembered (also when there is none).
object *param_object_get_valueof(_param_object *x);

// Effective minimum and maximum (0 and item count - 1 for enum).
double param_object_parameter_do_mmin_get(_param_object *x);
double param_object_parameter_do_mmax_get(_param_object *x);

// Parameter-setting contexts: opens one of code by index (-1 and 0 0x900, 1 0x901, 2 0x902, 3 0x903,
// 4 0x904, else 0x902), with the notify bit when notify is set; closes the innermost; and the notify bit
// of this record's innermost context on this thread (1 without one).
void param_begin_setting_state(_param_object *x, long index, long notify);
void param_end_setting_state(_param_object *x);
long param_get_notify_state(_param_object *x);

// What the hub's automation and modulation tell the record ("param_automate", "param_clipmodulate",
// "param_parammodulate" with the automation record) goes on to the clients attached to it, while any
// have announced themselves with "parameter_autoclient_add".
void param_object_tell_autoclients(_param_object *x, symbol *message, void *data);
// The hub update of the record (param_hub_update_values_for_param), unless it is busy.
void param_object_update_values(_param_object *x);
// A file parameter's path changed: its hub tells the plug device (param_hub_host_objects.cpp).
void param_object_fileref_changed(_param_object *x);
// The hub of a hub holder, through the hub's services.
object *param_object_hub_for_patcher(object *patcher, long create);
// The record's hub: cached, else its owner's (the hub of the owner's hub holder), attached once found.
object *param_object_get_hub(_param_object *x);
// The hub holder of the record's owner, or null; fills hub_name when it is empty.
object *param_object_toplevelpatcher(_param_object *x);
// The name of a hub holder's registry: "__parameter_%p"; the empty symbol without a patcher.
symbol *param_object_patcher_to_hashtab_name(object *patcher);
// The namespace of the registries (the word parameter in double quotes).
symbol *param_registry_namespace();
// Registration with the hub (param_object_register.cpp).
void param_object_loadfn(_param_object *x);
// Turns the record into a placeholder for its freed owner (param_object_notify.cpp).
void param_object_bogusify(_param_object *x, object *owner);
long param_object_notify(_param_object *x, symbol *sender_name, symbol *message, void *sender, void *data);
// Whether the inspector and the parameters window show the property of this record: 0 for a
// placeholder, by type and by what the owner's "valueof" attribute keeps from the user
// (param_object_shown.cpp).
long param_object_display_enabled(_param_object *x, symbol *name);
// The parameter is not hidden; it is a number a host automates (index set, automated and stored).
long param_object_is_visible(_param_object *x);
long param_object_is_automated(_param_object *x);
// The plug-in device hosting the object's patcher tree (kept by its hub holder), or null.
object *object_parameter_getplugdevice(object *x);
// The info-view title of an object: its "annotation_name" when set (visible as that attribute is), else
// in parameter mode its parameter's long name, else its box's "description" (null without a box).
// Visible starts at 1 (param_object_annotation.cpp).
const char *object_parameter_get_effective_annotation_name(object *x, long *visible);
// The record's plug device, looked up once (also when there is none) while it has an owner.
object *param_object_get_plugdevice(_param_object *x);
// Starts a host gesture on the partner host's device: at once on the main thread, through gesture_qelem
// elsewhere.
void param_object_zarn_gesture_begin(_param_object *x);
void param_object_zarn_gesture_begin_qfn(_param_object *x);
void param_object_speedlim_cfn(object *record, short *flags);
void param_object_defer_qfn(object *record, short *flags);

// The blob value (param_object_blob.cpp). A record keeps its value as atoms when its host's state blob
// carries it: a blob parameter, a file parameter outside the partner host's device or a number that is
// stored only; never a hidden one. Setting stores a copy of the atoms with object atoms cloned; no atoms,
// or a record that keeps none, drop what it held (-1 without a record). The copy handed out is a new
// block of clones the caller frees (count 0 and null when none is kept).
bool param_object_keeps_blob(const _param_object *x);
long param_object_parameter_setblobval(_param_object *x, long ac, atom *av);
void param_object_parameter_getblobval(_param_object *x, long *ac, atom **av);
void param_object_free_blobval(_param_object *x);
// Copies atoms with every object atom cloned (-1 for a missing argument).
long param_object_atomlist_fix_objects(_param_object *x, long count, atom *source, atom *destination, long free);

// Values (param_object_values.cpp).
double param_object_clip_and_step(_param_object *x, double v);
long param_object_parameter_needs_update(_param_object *x, double v);
long param_object_parameter_zarnval_setter(_param_object *x, double v);
void param_object_parameter_setzarnval(_param_object *x, double v);
const char *param_object_parameter_string_get(_param_object *x, char **out, double v);
const char *param_object_parameter_editstring_get(_param_object *x, double v);
double param_object_parameter_value_get_editstring(_param_object *x, const char *text);
double param_object_real2linear(_param_object *x, double v);
double param_object_linear2distance(_param_object *x, double v);
double param_object_distance2real(_param_object *x, double v);
double param_object_real2distance(_param_object *x, double v);
}

namespace vorl::parameters {

// The record's attributes beyond its range, type and value (param_object_properties.cpp), and the
// freeing of what they own.
void add_property_attributes(vorlclass *c);
void free_properties(_param_object *x);

// Float, int and enum parameters have a number for their value; blob and file parameters do not.
inline bool numeric(const _param_object *x) { return x->parameter_type <= 2; }

// The code of the innermost parameter-setting context of the record on this thread, or 0 without one.
int64_t innermost_setting_code(const _param_object *x);
// The same context taken apart: whether one is open, its code (0x900 to 0x905) and its notify bit.
struct setting_context {
    bool open = false;
    int64_t code = 0;
    bool notify = true;
};
inline setting_context innermost_setting_context(const _param_object *x)
{
    const int64_t value = innermost_setting_code(x);
    if (!value)
        return {};
    return {true, value & 0xFFFF, (value & k_param_notify) != 0};
}
// Visibility as the record stores it for its type: 0..2 for numbers; 1 (stored only) or 2 (hidden) for
// blob and file values, which are always stored.
char clamped_visibility(const _param_object *x, long v);
// Disables (or enables) a property of the owner's "valueof" attribute together with its twin on the
// owner; the pair changes only when the twin's state differs (param_object_shown.cpp).
void set_property_disabled(_param_object *x, symbol *property, bool disabled);
// Whether custom units mean nothing: enum without the custom style, blob and file.
bool units_disabled(const _param_object *x);
// The type setter's steps after the range: the properties the new type leaves
// without meaning disabled, and the enabled items of the modulation-mode, visibility and unit-style
// menus (an int parameter's modulation becoming absolute). t0 is the type before.
void apply_type_to_properties(_param_object *x, long t0);
// Frees a placeholder's last value with the objects its atoms hold.
void free_bogus_value(_param_object *x);
// Round half away from zero.
double round_half_away(double v);
// The box an object sits in, or null.
object *box_of(object *x);

}  // namespace vorl::parameters

namespace vorl::parameters {

// The output step of ticks for a new record: with modulation applied while the global parameter
// object's "apply_modulation" is on, else the host's own modulated value.
param_tick_finish chosen_tick_finish();
// Registers the data clock and data qelem classes, once.
void dataclock_initclasses();

}  // namespace vorl::parameters

extern "C" {
// Advances the record's ramps to now and outputs under the speed limit and defer setting. 0.
long param_object_tick(_param_object *x, long force, double now);
// Hands the output to the main thread with the flag word (notify in the first byte, tick in the second).
void param_object_defer_set(_param_object *x, short flags);
}
