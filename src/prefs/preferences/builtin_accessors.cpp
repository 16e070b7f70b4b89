// builtin_accessors.cpp: what reading and setting the active built-in preferences does. Accessors run on
// the thread that gets or sets; what must reach windows goes through the main-thread queue.
#include "prefs/preferences/builtin_accessors.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "files/interface/interface_wind.h"
#include "files/json/json_text.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/sched/systimer.h"
#include "kernel/settings/kernel_settings.h"
#include "logging/vorllog.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "patcher/services/jpatcher_osc.h"
#include "prefs/preferences/builtin_values.h"
#include "prefs/translation/translation.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"
#include "vorl/systhread.h"
#include "vorl/typedcall.h"

namespace vorl::prefs::builtin {
namespace {

// Counts bytes of text without a terminator, as path_text applies it to the length of a
// std::string.
constexpr size_t path_text_bytes = 2047;

symbol *sym(const char *text) { return gensym(text); }
symbol *empty() { return _common_symbols->s_empty; }
object *global() { return preferences_object(); }
// The setters look at the first atom only; further atoms are ignored.
bool has_value(long ac, atom *av) { return ac > 0 && av; }

// The text of a symbol value, at most the bytes a path may hold here.
std::string path_text(atom *av)
{
    // Works on a copy, so shortening it leaves the symbol's own text alone.
    std::string text = atom_getsym(av)->name;
    if (text.size() > path_text_bytes)
        text.resize(path_text_bytes);
    return text;
}

// --- Interface

long get_globalzoomfactor(object *, void *, long *ac, atom **av)
{
    // The factor is answered as a percentage, and adding 0.5 rounds it: 1.15 * 100.0 comes out
    // just below 115 in floating point and would otherwise be cut to 114.
    return answer_long(static_cast<long>(jgraphics_getglobalzoomfactor() * 100.0 + 0.5), ac, av);
}
long set_globalzoomfactor(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return -1;
    // Takes a percentage and stores a factor: 250 is clipped to 200 and set as 2.0.
    jgraphics_setglobalzoomfactor(std::clamp(atom_getfloat(av), 50.0, 200.0) / 100.0);
    return 0;
}

// One body serves each preference kept under a name in the mirror. Name is a template argument
// because an accessor is a plain function with no other place to carry it.
template <const char *Name>
long get_mirror_long(object *, void *, long *ac, atom **av)
{
    return mirrored_long(Name, ac, av);
}
// A call without a value leaves the stored one as it is and still returns 0.
template <const char *Name>
long set_mirror_long(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        mirror_long(Name, atom_getlong(av));
    return 0;
}
// The bounds have no effect on reading; they are applied in set_mirror_float.
template <const char *Name, long Low, long High>
long get_mirror_float(object *, void *, long *ac, atom **av)
{
    return mirrored_float(Name, ac, av);
}
// The bounds are whole numbers as template arguments and are converted because std::clamp needs
// one common type. With 10 and 250, as for the mixer latency, a value of 5 is stored as 10.0.
template <const char *Name, long Low, long High>
long set_mirror_float(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        mirror_float(Name, std::clamp(atom_getfloat(av), static_cast<double>(Low), static_cast<double>(High)));
    return 0;
}

// These are named arrays because a string literal can't be a template argument. They are the
// mirror's names, which differ from the attribute names in the table: "setmixerlatency" there is
// "mixerlatency" here.
constexpr char scrollbarmode[] = "scrollbarmode";
constexpr char arrowkeysscrollpatcher[] = "arrowkeysscrollpatcher";
constexpr char nativefontpanel[] = "nativefontpanel";
constexpr char mixergbitmode[] = "mixergbitmode";
constexpr char mixerlatency[] = "mixerlatency";
constexpr char mixerramptime[] = "mixerramptime";
constexpr char mixerparallel[] = "mixerparallel";
constexpr char eventinterval[] = "eventinterval";

// The value is stored before the refresh, so that the refresh finds the new mode; it runs even if
// no value was given.
long set_scrollbarmode(object *x, void *attr, long ac, atom *av)
{
    set_mirror_long<scrollbarmode>(x, attr, ac, av);
    interface_wind_refreshscrollbarmode();
    return 0;
}

// One byte the patcher layer reads through the symbol it is bound to.
char s_defaultpatchersize = 1;
// Unlike s_defaultpatchersize, this byte is not bound to a symbol in reset_accessor_values; it is
// read through its getter.
char s_toolbarcluemode = 1;

long get_defaultpatchersize(object *, void *, long *ac, atom **av) { return answer_long(s_defaultpatchersize, ac, av); }
long set_defaultpatchersize(object *, void *, long ac, atom *av)
{
    // Clipping comes before the narrowing to char, so a large number can't wrap: 300 becomes 2.
    if (has_value(ac, av))
        s_defaultpatchersize = static_cast<char>(std::clamp<long>(atom_getlong(av), 0, 2));
    return 0;
}
long get_toolbarcluemode(object *, void *, long *ac, atom **av) { return answer_long(s_toolbarcluemode, ac, av); }
long set_toolbarcluemode(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        s_toolbarcluemode = static_cast<char>(std::clamp<long>(atom_getlong(av), 0, 2));
    return 0;
}

// --- Scheduler

long get_eventinterval(object *x, void *attr, long *ac, atom **av) { return get_mirror_long<eventinterval>(x, attr, ac, av); }
long set_eventinterval(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return 0;
    const long value = atom_getlong(av);
    // The stored interval lies in 1 to 30: 45 gives 30, and 0 or a negative number gives 1.
    mirror_long(eventinterval, value > 30 ? 30 : value < 2 ? 1 : value);
    return 0;
}
// Passing -1 asks for the current value. The setters of the slop and the throttles clip to
// positive ranges, so a user's value can't be mistaken for that query.
long get_slop(object *, void *, long *ac, atom **av) { return answer_float(sched_setslop(-1, nullptr), ac, av); }
long set_slop(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        sched_setslop(std::clamp(atom_getfloat(av), 5.0, 50.0), nullptr);
    return 0;
}
long get_pollthrottle(object *, void *, long *ac, atom **av)
{
    return answer_long(sched_setpollthrottle(-1, nullptr), ac, av);
}
long set_pollthrottle(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return 0;
    const long value = atom_getlong(av);
    // Keeps the throttle in 5 to 150: 3 gives 5 and 200 gives 150.
    sched_setpollthrottle(value > 150 ? 150 : value < 6 ? 5 : value, nullptr);
    return 0;
}
long get_queuethrottle(object *, void *, long *ac, atom **av)
{
    return answer_long(sched_setqueuethrottle(-1, nullptr), ac, av);
}
long set_queuethrottle(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        sched_setqueuethrottle(std::clamp<long>(atom_getlong(av), 20, 200), nullptr);
    return 0;
}
long get_sysqelemthrottle(object *, void *, long *ac, atom **av)
{
    // This call hands the current value back through its second argument instead of its result; 0
    // is answered if nothing is written there.
    long old = 0;
    sysqelem_setthrottle(-1, &old);
    return answer_long(old, ac, av);
}
long set_sysqelemthrottle(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        sysqelem_setthrottle(std::clamp<long>(atom_getlong(av), 100, 2000), nullptr);
    return 0;
}
long s_earlywake = 1;
long get_earlywake(object *, void *, long *ac, atom **av) { return answer_long(s_earlywake, ac, av); }
long set_earlywake(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return 0;
    // Reduced to 0 or 1, so a value of 5 reads back as 1. The copy is kept because the getter
    // answers from it and does not ask the timer.
    s_earlywake = atom_getlong(av) != 0;
    systimer_setearlywake(s_earlywake != 0);
    return 0;
}

long get_debugqueuesize(object *, void *, long *ac, atom **av)
{
    // The queue writes the count through this pointer, so the variable's width has to match what
    // the method writes. Without a queue the answer is 0.
    int64_t count = 0;
    if (object *queue = debugqueue_getinstance())
        object_method(queue, sym("geteventcount"), &count);
    return answer_long(count, ac, av);
}
long set_debugqueuesize(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return 0;
    const long value = atom_getlong(av);
    // The count is clipped to 0 to 100 and travels as a pointer-sized argument of the message.
    // Nothing is kept here, so without a queue the value is dropped.
    if (object *queue = debugqueue_getinstance())
        object_method(queue, sym("seteventcount"), reinterpret_cast<void *>(static_cast<intptr_t>(
                                                       value <= 0 ? 0 : value > 100 ? 100 : value)));
    return 0;
}

// --- Patching

double s_patchingmarginpercent = 50;
long get_patchingmarginpercent(object *, void *, long *ac, atom **av)
{
    return answer_float(s_patchingmarginpercent, ac, av);
}
long set_patchingmarginpercent(object *, void *, long ac, atom *av)
{
    // A percentage, clipped to 0 to 100 and kept as a fraction-capable number.
    if (has_value(ac, av))
        s_patchingmarginpercent = std::clamp(atom_getfloat(av), 0.0, 100.0);
    return 0;
}

// --- Color and Theme

long s_syntaxcoloring = 1;  // 0 "Off", 1 "On", 2 "Default Text Color Only"

// Has the argument list that a deferred call expects and uses none of it, so it can be queued with
// null arguments.
void refresh_all(void *, symbol *, long, atom *) { interface_wind_refreshall(); }

long get_syntaxcoloring(object *, void *, long *ac, atom **av) { return answer_long(s_syntaxcoloring, ac, av); }
// The typed box's own text colour gives way to the syntax colours while they are on; the inspector hears
// of it through "class_attr_disabled" with the class and the attribute's names.
long set_syntaxcoloring(object *x, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return -1;
    // Set before the refresh is queued, so that the redraw already sees the new mode.
    s_syntaxcoloring = std::clamp<long>(atom_getlong(av), 0, 2);
    // The setter may run on another thread, so the windows are refreshed from the main-thread
    // queue.
    defer_low(nullptr, vorl::as_method(refresh_all), nullptr, 0, nullptr);
    // The class may not be registered yet; then the value is still kept, and neither the attribute
    // nor the listeners are touched.
    if (vorlclass *newobj = class_findbyname(_common_symbols->s_box, sym("newobj"))) {
        // Only mode 1 takes over the text colour: 0 and 2 leave the attribute enabled.
        class_attr_setdisabled(newobj, sym("textcolor"), s_syntaxcoloring == 1);
        // Listeners get the class name first and the attribute name second. The array lives on the
        // stack, so it is valid only while the notification runs.
        atom names[2];
        atom_setsym(names, sym("newobj"));
        atom_setsym(names + 1, sym("textcolor"));
        // A call without an object is reported in the name of the global preferences object.
        object_notify(x ? x : global(), sym("class_attr_disabled"), names);
    }
    return 0;
}

// --- Pallox

symbol *s_gfxengine = nullptr;

// Does nothing if no object is bound to the application's symbol. It must run on the main thread,
// which its caller sees to.
void relaunch(void *, symbol *, long, atom *)
{
    if (auto *vorl = static_cast<object *>(_common_symbols->s_vorl->thing))
        object_method(vorl, sym("relaunchvorl"));
}

long get_gfxengine(object *, void *, long *ac, atom **av) { return answer_symbol(s_gfxengine, ac, av); }
long set_gfxengine(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av) || atom_gettype(av) != AT_SYMBOL)
        return -1;
    // Stored before the question below, so the choice is kept whatever the answer is and also when
    // no question is asked.
    s_gfxengine = atom_getsym(av);
    // Without a loaded "pallox" window class there is nothing to restart for, and the setter ends
    // here.
    if (!class_getifloaded(sym("pallox"), sym("plq_window")))
        return 0;
    const long answer = interface_wind_advise_explain(nullptr, str_tr("Restart Vorl?"),
                                                      str_tr("Restart Vorl to change graphics engine"),
                                                      str_tr("OK"), str_tr("Cancel"), nullptr, 0);
    // Posted for either answer, so the need to restart remains on record after "Cancel".
    object_warn(nullptr, "%s", str_tr("Restart Vorl to change graphics engine."));
    if (answer == 1) {
        // On the main thread the relaunch happens at once; from another thread it is queued.
        if (systhread_ismainthread())
            relaunch(nullptr, nullptr, 0, nullptr);
        else
            defer_low(nullptr, vorl::as_method(relaunch), nullptr, 0, nullptr);
    }
    return 0;
}
long get_glengine(object *, void *, long *ac, atom **av)
{
    // Derived from the "gfxengine" value and not stored: "glcore" is answered as "gl3", other
    // names pass unchanged, and an unset engine gives the empty symbol.
    symbol *engine = s_gfxengine ? s_gfxengine : empty();
    return answer_symbol(engine == sym("glcore") ? sym("gl3") : engine, ac, av);
}
// The setter of "glengine": a write reports success and changes nothing, since the getter derives
// its answer.
long ignore_set(object *, void *, long, atom *) { return 0; }

long get_defaultcachesize(object *, void *, long *ac, atom **av)
{
    double size = 1.0;
    // Both a missing dictionary and a missing entry give 1.0; the assignment also undoes whatever
    // a failed lookup may have left in size.
    if (_dictionary *d = simpleprefs_dictionary(); !d || dictionary_getfloat(d, sym("defaultcachesize"), &size) != 0)
        size = 1.0;
    return answer_float(size, ac, av);
}
long set_defaultcachesize(object *, void *, long ac, atom *av)
{
    // The value goes unclipped into the simple preferences' dictionary. There is no copy here, so
    // without a dictionary it is lost.
    if (has_value(ac, av))
        if (_dictionary *d = simpleprefs_dictionary())
            dictionary_appendfloat(d, sym("defaultcachesize"), atom_getfloat(av));
    return 0;
}

// --- Files and Folders

// The default template is the templates' own default of the namespace "box", so that saving a patcher as
// the default template and choosing one here are one setting.
long get_default_template(object *, void *, long *ac, atom **av)
{
    return answer_symbol(templates_getdefault(_common_symbols->s_box), ac, av);
}
long set_default_template(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av) || atom_gettype(av) != AT_SYMBOL)
        return -1;
    // Only a symbol gets this far; a missing or other value returns -1 and keeps the present
    // default.
    templates_setdefault(_common_symbols->s_box, atom_getsym(av));
    return 0;
}

// The value lives in the global object's "vorlurlproxy" attribute, while the table lists this
// accessor as "vorlurlproxyname"; no copy is held here that could fall out of step.
long get_urlproxy(object *, void *, long *ac, atom **av)
{
    return answer_symbol(object_attr_getsym(global(), sym("vorlurlproxy")), ac, av);
}
long set_urlproxy(object *, void *, long ac, atom *av)
{
    // A missing value or one that is no symbol clears the proxy.
    object_attr_setsym(global(), sym("vorlurlproxy"),
                       has_value(ac, av) && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : empty());
    return 0;
}

// --- Plug-ins

long s_vstscanmode = 0;
long get_vstscanmode(object *, void *, long *ac, atom **av) { return answer_long(s_vstscanmode, ac, av); }
long set_vstscanmode(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av))
        s_vstscanmode = atom_getlong(av);
    return 0;
}

symbol *s_vstscan = nullptr;  // the scan state: null or the empty symbol when idle

// Null occurs only until the first store; from then on the empty symbol marks the idle state.
bool idle() { return !s_vstscan || s_vstscan == empty(); }

// A component outside the application binds the scanner's record to the name; anything else there is
// never called.
template <class Record>
const Record *hook_record(const char *name, uint32_t magic)
{
    // The record stays the property of whoever bound it and must outlive the call made through it.
    const auto *record = static_cast<const Record *>(gensym(name)->thing);
    if (!record)
        return nullptr;
    // The magic is compared before fn is looked at, since the other fields mean nothing unless the
    // record is of the expected kind.
    if (record->magic != magic || !record->fn) {
        vorllogger_log(nullptr, VORLLOG_WARN, "\"%s\" holds no hook record: not called", name);
        return nullptr;
    }
    return record;
}

long get_vstscan(object *, void *, long *ac, atom **av) { return answer_symbol(s_vstscan, ac, av); }
// Acts as a small state machine. From idle, a non-empty symbol starts a scan and becomes the
// state; while busy, another symbol only replaces the state; the empty symbol, or a value that is
// no symbol, returns it to idle.
long set_vstscan(object *, void *, long ac, atom *av)
{
    symbol *value = has_value(ac, av) && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : empty();
    if (value == sym("inscan")) {
        // "inscan" turns idle into the running state but does not overwrite a state that is
        // already there, and it starts no scan itself.
        if (idle())
            s_vstscan = gensym_tr("scanning...");
        return 0;
    }
    // Checked while the old state is still in place: once s_vstscan has been replaced, idle would
    // be false and no scan would start.
    if (value != empty() && idle())
        if (const auto *scan = hook_record<vorl_fullscan_hook>("##setplugpath_fullscan##", VORL_FULLSCAN_MAGIC)) {
            atom full;
            atom_setsym(&full, sym("full"));
            scan->fn(1, &full);
        }
    // Stored after the hook returns, so during that call the state still reads as it did before,
    // and anything set meanwhile is overwritten.
    s_vstscan = value;
    return 0;
}

// --- Node for Vorl and Nolt

symbol *s_nqz_log_name = nullptr;
symbol *s_nqz_log_folder = nullptr;
symbol *s_nolt_log_file = nullptr;
symbol *s_nolt_log_folder = nullptr;
long s_nolt_log_level = 1;

// A value that is no symbol clears the store instead of being ignored, so the store is never null
// after the first set.
long set_name(symbol **store, long ac, atom *av)
{
    *store = has_value(ac, av) && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : empty();
    return 0;
}

// A folder preference keeps only a text that locates an existing folder; the Node binaries' names only
// one that locates something else. Otherwise the empty symbol is kept.
long set_located(symbol **store, void *attr, long ac, atom *av)
{
    *store = empty();
    // The store was already cleared, so each early return leaves it empty and a rejected value
    // does not bring the old one back.
    if (!has_value(ac, av) || atom_gettype(av) != AT_SYMBOL)
        return 0;
    std::string text = path_text(av);
    if (text.empty())
        return 0;
    // The lookup gets a writable buffer of its own. The symbol is made from text afterwards, so it
    // holds what was entered even if the lookup changes the buffer.
    char name[VORL_PATH_CHARS] = {};
    std::snprintf(name, sizeof name, "%s", text.c_str());
    short path = 0;
    uint32_t type = 0;
    // Without an attribute the name is empty, which matches neither binary, so a folder is
    // expected.
    symbol *name_of_attr = attr ? static_cast<_attr *>(attr)->name : empty();
    const bool wants_folder =
        name_of_attr != sym("nqz_external_node_binary") && name_of_attr != sym("nqz_process_manager_path");
    // The comparison works both ways: a folder passes when one is wanted, and anything else that
    // was located passes when one is not.
    if (locatefile_extended(name, &path, &type, nullptr, 0) == 0 && (type == FILETYPE_FOLDER) == wants_folder)
        *store = gensym(text.c_str());
    return 0;
}

// Sends all three Nolt settings on each change, so the receiver gets a complete state and needs no
// merging.
void forward_nolt()
{
    const auto *hook = hook_record<vorl_noltprefs_hook>("##nolt_setpreferences##", VORL_NOLTPREFS_MAGIC);
    // With no hook bound the values simply stay in the statics; they go out with the next change
    // made after one is bound.
    if (!hook)
        return;
    _dictionary *d = dictionary_new();
    // The symbols are null until first set, and the empty symbol stands in for them.
    dictionary_appendsym(d, sym("nolt_log_file"), s_nolt_log_file ? s_nolt_log_file : empty());
    dictionary_appendsym(d, sym("nolt_log_folder"), s_nolt_log_folder ? s_nolt_log_folder : empty());
    dictionary_appendlong(d, sym("nolt_log_level"), s_nolt_log_level);
    char **text = nullptr;
    if (dictionary_serializeblob(d, &text) == 0 && text) {
        // The text is only lent: the handle is freed right after the call, so the hook has to copy
        // what it wants to keep.
        hook->fn(*text);
        sysmem_freehandle(text);
    }
    // Reached whether or not the serializing worked, so the dictionary is released on both ways.
    object_free(d);
}

long get_nqz_log_name(object *, void *, long *ac, atom **av) { return answer_symbol(s_nqz_log_name, ac, av); }
long set_nqz_log_name(object *, void *, long ac, atom *av) { return set_name(&s_nqz_log_name, ac, av); }
long get_nqz_log_folder(object *, void *, long *ac, atom **av) { return answer_symbol(s_nqz_log_folder, ac, av); }
long set_nqz_log_folder(object *, void *attr, long ac, atom *av) { return set_located(&s_nqz_log_folder, attr, ac, av); }
long get_nolt_log_file(object *, void *, long *ac, atom **av) { return answer_symbol(s_nolt_log_file, ac, av); }
long set_nolt_log_file(object *, void *, long ac, atom *av)
{
    // Stored first, because forward_nolt reads the static and not the arguments.
    set_name(&s_nolt_log_file, ac, av);
    forward_nolt();
    return 0;
}
long get_nolt_log_folder(object *, void *, long *ac, atom **av) { return answer_symbol(s_nolt_log_folder, ac, av); }
long set_nolt_log_folder(object *, void *attr, long ac, atom *av)
{
    // A folder that can't be located is stored as the empty symbol, and that is what gets
    // forwarded.
    set_located(&s_nolt_log_folder, attr, ac, av);
    forward_nolt();
    return 0;
}
long get_nolt_log_level(object *, void *, long *ac, atom **av) { return answer_long(s_nolt_log_level, ac, av); }
long set_nolt_log_level(object *, void *, long ac, atom *av)
{
    // A missing value resets the level to 1, where most setters here would leave the old one. The
    // level is not clipped.
    s_nolt_log_level = has_value(ac, av) ? atom_getlong(av) : 1;
    forward_nolt();
    return 0;
}

// --- Recording

long s_quickrecord_format = 0;
long get_quickrecord_format(object *, void *, long *ac, atom **av) { return answer_long(s_quickrecord_format, ac, av); }
long set_quickrecord_format(object *, void *, long ac, atom *av)
{
    // There are four formats, 0 to 3; a larger index is stored as 3.
    if (has_value(ac, av))
        s_quickrecord_format = std::clamp<long>(atom_getlong(av), 0, 3);
    return 0;
}

// --- Logging: the menu's indices 1 "Trace" to 7 "Disable Runtime Logging" are the logger's levels 0 to 6
// ("off"); 0 "Default" and 3 "Info" are the info level.

long get_loglevel(object *, void *, long *ac, atom **av)
{
    const int level = logging_get_loglevel();
    // Undoes the setter's shift: level 1 is answered as index 2 and level 6 as index 7. A level of
    // 7 or more has no entry of its own and shows as 0.
    return answer_long(level >= 7 ? 0 : level + 1, ac, av);
}
long set_loglevel(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return -1;
    const long index = atom_getlong(av);
    // The starting value covers index 0, index 3 and any index outside the menu, such as 9 or -1.
    int level = VORLLOG_INFO;
    if (index == 1) {
        level = VORLLOG_TRACE;
        post("%s", str_tr("Vorl log level set to TRACE, this level might impact performance"));
    } else if (index == 2 || (index >= 4 && index <= 7)) {
        // The menu index is one above the level: 2 gives 1, 5 gives 4 and 7 gives 6, which is
        // "off".
        level = static_cast<int>(index - 1);
    }
    logging_set_loglevel(level);
    return 0;
}
long get_logtosystemconsole(object *, void *, long *ac, atom **av)
{
    return answer_long(logging_get_logtosystemconsole() ? 1 : 0, ac, av);
}
long set_logtosystemconsole(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av))
        return -1;
    logging_set_logtosystemconsole(atom_getlong(av) != 0);
    return 0;
}

// --- OSC: the values the patchers' OSC attributes fall back on.

jpatcher_oscpreferences s_osc;
// This and the value mode stay outside s_osc, so they are not part of what osc_preferences hands
// to the patchers.
long s_oscqueryport = 30339;
long s_oscvaluemode = 0;

// Returns a copy, so a caller holds a snapshot and must ask again to see later changes.
jpatcher_oscpreferences osc_preferences() { return s_osc; }

// Used for the query port, which thereby accepts a float too; the ports set through set_osc_port
// take integers only.
bool is_number(atom *av) { return atom_gettype(av) == AT_LONG || atom_gettype(av) == AT_FLOAT; }

// The field is a pointer to member given as a template argument, so one body yields a separate
// accessor for each long of the structure.
template <long jpatcher_oscpreferences::*Field>
long get_osc_long(object *, void *, long *ac, atom **av)
{
    return answer_long(s_osc.*Field, ac, av);
}
// A mode takes an integer; anything else sets 0.
template <long jpatcher_oscpreferences::*Field>
long set_osc_mode(object *x, void *, long ac, atom *av)
{
    s_osc.*Field = has_value(ac, av) && atom_gettype(av) == AT_LONG ? atom_getlong(av) : 0;
    // Applies only to the instance for prefixmode. The prefix can be edited in mode 2 alone, so a
    // value of 1, or one that is no integer and became 0, disables it.
    if (Field == &jpatcher_oscpreferences::prefixmode)
        object_attr_setdisabled(x ? x : global(), sym("oscprefix"), s_osc.prefixmode != 2);
    return 0;
}
// A port takes an integer, clipped to 0..65535; anything else is ignored.
template <long jpatcher_oscpreferences::*Field>
long set_osc_port(object *, void *, long ac, atom *av)
{
    // A number outside the range is clipped, not refused: 70000 is stored as 65535.
    if (has_value(ac, av) && atom_gettype(av) == AT_LONG)
        s_osc.*Field = std::clamp<long>(atom_getlong(av), 0, 65535);
    return 0;
}
template <symbol *jpatcher_oscpreferences::*Field>
long get_osc_symbol(object *, void *, long *ac, atom **av)
{
    return answer_symbol(s_osc.*Field, ac, av);
}
// An address or prefix takes a symbol; anything else is ignored.
template <symbol *jpatcher_oscpreferences::*Field>
long set_osc_symbol(object *, void *, long ac, atom *av)
{
    if (has_value(ac, av) && atom_gettype(av) == AT_SYMBOL)
        s_osc.*Field = atom_getsym(av);
    return 0;
}
long get_oscvaluemode(object *, void *, long *ac, atom **av) { return answer_long(s_oscvaluemode, ac, av); }
long set_oscvaluemode(object *, void *, long ac, atom *av)
{
    // As with the modes above, a value that is not an integer sets 0 and does not keep the old
    // one.
    s_oscvaluemode = has_value(ac, av) && atom_gettype(av) == AT_LONG ? atom_getlong(av) : 0;
    return 0;
}

// The OSCQuery server: a no-box "quorvel" serving the port, bound while it serves.
symbol *server_name() { return sym("###OSCQuery_httpserver###"); }

// Can be called with no server running; then it only disables the port attribute.
void server_stop()
{
    object_attr_setdisabled(global(), sym("oscqueryport"), 1);
    if (auto *server = static_cast<object *>(server_name()->thing)) {
        // Unbound before it is freed, so nothing that looks the server up by name during the
        // freeing finds an object on its way out.
        server_name()->thing = nullptr;
        object_free(server);
    }
}

void server_start()
{
    // A bound server is left running, so enabling twice does not create a second one.
    if (server_name()->thing)
        return;
    // Enabled before the attempt, so the port can still be edited if the start fails.
    object_attr_setdisabled(global(), sym("oscqueryport"), 0);
    atom port;
    atom_setlong(&port, s_oscqueryport);
    object *server = object_new_typed(_common_symbols->s_nobox, sym("quorvel"), 1, &port);
    if (!server)
        return;
    // Creating the object does not prove that it got the port, so the port is read back. Only a
    // server on the wanted port is enabled and bound.
    if (object_attr_getlong(server, sym("port")) == s_oscqueryport) {
        object_method_long(server, sym("oscqueryenable"), 1, nullptr);
        server_name()->thing = server;
        return;
    }
    // The server came up on another port than the wanted one: it is reported and freed, and the
    // symbol stays unbound.
    char text[256];
    sprintf_tr(text, sizeof text, "Couldn't enable OSCQuery: port %d in use", static_cast<int>(s_oscqueryport));
    object_warn(nullptr, "%s", text);
    object_free(server);
}

long get_oscqueryport(object *, void *, long *ac, atom **av) { return answer_long(s_oscqueryport, ac, av); }
long set_oscqueryport(object *, void *, long ac, atom *av)
{
    if (!has_value(ac, av) || !is_number(av))
        return 0;
    const long port = std::clamp<long>(atom_getlong(av), 0, 65535);
    // Only a server that is running needs a restart; otherwise the port is just kept for the next
    // server_start.
    if (s_osc.queryenable && server_name()->thing) {
        // The order matters: server_start returns at once while a server is still bound, and it
        // reads the port from s_oscqueryport.
        server_stop();
        s_oscqueryport = port;
        server_start();
    } else {
        s_oscqueryport = port;
    }
    return 0;
}

// Ties an attribute name to its getter and setter; the text is a literal and needs no freeing.
struct named_accessors {
    const char *name;
    accessors a;
};

// Takes exactly two arguments, so a template instance with commas in it has to stand in its own
// parentheses, as the two float entries do.
#define ACCESSORS(get, set) accessors{&get, &set}
// The keys are the attribute names as registered, not the function or mirror names. A new accessor
// pair has no effect until it is listed here.
const named_accessors table[] = {
    {"globalzoomfactor", ACCESSORS(get_globalzoomfactor, set_globalzoomfactor)},
    {"setscrollbarmode", ACCESSORS(get_mirror_long<scrollbarmode>, set_scrollbarmode)},
    {"setarrowkeysscrollpatcher",
     ACCESSORS(get_mirror_long<arrowkeysscrollpatcher>, set_mirror_long<arrowkeysscrollpatcher>)},
    {"setnativefontpanel", ACCESSORS(get_mirror_long<nativefontpanel>, set_mirror_long<nativefontpanel>)},
    {"defaultpatchersize", ACCESSORS(get_defaultpatchersize, set_defaultpatchersize)},
    {"toolbarcluemode", ACCESSORS(get_toolbarcluemode, set_toolbarcluemode)},
    {"seteventinterval", ACCESSORS(get_eventinterval, set_eventinterval)},
    {"setslop", ACCESSORS(get_slop, set_slop)},
    {"setpollthrottle", ACCESSORS(get_pollthrottle, set_pollthrottle)},
    {"setqueuethrottle", ACCESSORS(get_queuethrottle, set_queuethrottle)},
    {"setsysqelemthrottle", ACCESSORS(get_sysqelemthrottle, set_sysqelemthrottle)},
    {"systimerearlywake", ACCESSORS(get_earlywake, set_earlywake)},
    {"debugqueuesize", ACCESSORS(get_debugqueuesize, set_debugqueuesize)},
    {"setmixergbitmode", ACCESSORS(get_mirror_long<mixergbitmode>, set_mirror_long<mixergbitmode>)},
    {"setmixerlatency",
     ACCESSORS((get_mirror_float<mixerlatency, 10, 250>), (set_mirror_float<mixerlatency, 10, 250>))},
    {"setmixerramptime",
     ACCESSORS((get_mirror_float<mixerramptime, 1, 150>), (set_mirror_float<mixerramptime, 1, 150>))},
    {"setmixerparallel", ACCESSORS(get_mirror_long<mixerparallel>, set_mirror_long<mixerparallel>)},
    {"patchingmarginpercent", ACCESSORS(get_patchingmarginpercent, set_patchingmarginpercent)},
    {"syntaxcoloring", ACCESSORS(get_syntaxcoloring, set_syntaxcoloring)},
    {"gfxengine", ACCESSORS(get_gfxengine, set_gfxengine)},
    {"glengine", ACCESSORS(get_glengine, ignore_set)},
    {"defaultcachesize", ACCESSORS(get_defaultcachesize, set_defaultcachesize)},
    {"default_template", ACCESSORS(get_default_template, set_default_template)},
    {"vorlurlproxyname", ACCESSORS(get_urlproxy, set_urlproxy)},
    {"vstscanmode", ACCESSORS(get_vstscanmode, set_vstscanmode)},
    {"vstscan", ACCESSORS(get_vstscan, set_vstscan)},
    {"nqz_debug_log_name", ACCESSORS(get_nqz_log_name, set_nqz_log_name)},
    {"nqz_debug_log_folder", ACCESSORS(get_nqz_log_folder, set_nqz_log_folder)},
    {"nolt_log_file", ACCESSORS(get_nolt_log_file, set_nolt_log_file)},
    {"nolt_log_folder", ACCESSORS(get_nolt_log_folder, set_nolt_log_folder)},
    {"nolt_log_level", ACCESSORS(get_nolt_log_level, set_nolt_log_level)},
    {"toolbarquickrecord_format", ACCESSORS(get_quickrecord_format, set_quickrecord_format)},
    {"loglevel", ACCESSORS(get_loglevel, set_loglevel)},
    {"logtosystemconsole", ACCESSORS(get_logtosystemconsole, set_logtosystemconsole)},
    {"oscsendmode", ACCESSORS(get_osc_long<&jpatcher_oscpreferences::sendmode>,
                              set_osc_mode<&jpatcher_oscpreferences::sendmode>)},
    {"oscsendudpaddr", ACCESSORS(get_osc_symbol<&jpatcher_oscpreferences::sendudpaddr>,
                                 set_osc_symbol<&jpatcher_oscpreferences::sendudpaddr>)},
    {"oscsendudpport", ACCESSORS(get_osc_long<&jpatcher_oscpreferences::sendudpport>,
                                 set_osc_port<&jpatcher_oscpreferences::sendudpport>)},
    {"oscreceivemode", ACCESSORS(get_osc_long<&jpatcher_oscpreferences::receivemode>,
                                 set_osc_mode<&jpatcher_oscpreferences::receivemode>)},
    {"oscreceiveudpport", ACCESSORS(get_osc_long<&jpatcher_oscpreferences::receiveudpport>,
                                    set_osc_port<&jpatcher_oscpreferences::receiveudpport>)},
    {"oscqueryport", ACCESSORS(get_oscqueryport, set_oscqueryport)},
    {"oscprefixmode", ACCESSORS(get_osc_long<&jpatcher_oscpreferences::prefixmode>,
                                set_osc_mode<&jpatcher_oscpreferences::prefixmode>)},
    {"oscprefix", ACCESSORS(get_osc_symbol<&jpatcher_oscpreferences::prefix>,
                            set_osc_symbol<&jpatcher_oscpreferences::prefix>)},
    {"oscvaluemode", ACCESSORS(get_oscvaluemode, set_oscvaluemode)},
};
#undef ACCESSORS

}  // namespace

// Walks the table and returns a copy of the matching pair. Upper and lower case differ, and an
// unknown name gives two nulls, which the caller has to test before calling.
accessors accessors_of(const char *name)
{
    for (const named_accessors &entry : table)
        if (std::strcmp(entry.name, name) == 0)
            return entry.a;
    return {nullptr, nullptr};
}

// Only queues a refresh of the windows; the new value itself is not looked at.
void colortitlebar_changed(object *, long) { defer_low(nullptr, vorl::as_method(refresh_all), nullptr, 0, nullptr); }

void prioritizeexterns_changed(object *, long value)
{
    // The settings are fetched, changed in one field and written back whole, so the other fields
    // keep their values.
    vorl::kernel::Settings settings = vorl::kernel::kernel_settings();
    settings.externalpriority = value != 0;
    vorl::kernel::kernel_set_settings(settings);
}

void oscqueryenable_changed(object *, long value)
{
    // In a hosted target the change has no effect at all: neither the flag nor the server is
    // touched.
    if (vorl_target_flags_get() & VORL_TARGET_HOSTED)
        return;
    static symbol *const sources = sym("###OSCQuery_sources###");
    // The table is made on the first change, even one that switches the query off, and exists
    // before a server starts; later calls keep it.
    if (!sources->thing)
        sources->thing = hashtab_new(1049);
    // Set before starting or stopping, and it stays set if the start fails because the port is
    // taken.
    s_osc.queryenable = value != 0;
    if (value)
        server_start();
    else
        server_stop();
}

// Points at the live value, so a reader sees later changes without asking again. It is const
// because a change must go through the setter, which also refreshes the windows.
const long *syntaxcoloring_value() { return &s_syntaxcoloring; }

// Makes the connections to the patcher layer and resets no value: it binds the size byte to its
// symbol, which is sound because the byte is static, and registers the OSC callback.
void reset_accessor_values()
{
    gensym("__defaultpatchersize__")->thing = &s_defaultpatchersize;
    jpatcher_setoscpreferencesfn(osc_preferences);
}

}  // namespace vorl::prefs::builtin

// The choices of "default_template", asked each time they are shown: templates come and go in the
// packages' folders while the application runs.
long preferences_attr_gettemplate_enum(object *, object *, long *ac, atom **av)
{
    long count = 0;
    symbol **names = nullptr;
    templates_getfilenames(&count, &names);
    long result = 0;
    char alloc = 0;
    // With no templates the count is 0 and *av is left untouched, which still counts as success.
    if (!count) {
        *ac = 0;
    } else if (atom_alloc_array(count, ac, av, &alloc) == VORL_ERR_NONE) {
        // The count is written only after the atoms are filled in; it replaces whatever the caller
        // or the allocation had put there.
        for (long i = 0; i < count; ++i)
            atom_setsym(*av + i, names[i]);
        *ac = count;
    } else {
        result = -1;
    }
    // Frees the array of names on each path, the failed allocation included; the symbols it
    // pointed to are not freed.
    sysmem_freeptr(names);
    return result;
}
