// builtin_preferences.cpp: the catalogue of the application's built-in preferences, declared on the
// global object's class in their fixed order with their labels, categories, editor styles, enum values
// and defaults, and the defaults that preferences_defaults gives a subset of them.
#include "prefs/preferences/builtin_preferences.h"

#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/builtin_accessors.h"
#include "prefs/preferences/builtin_values.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::prefs::builtin;
using vorl::as_method;

// Builds the application's preference catalogue in one pass over the global object's class and
// answers the integer ones quickly afterwards. define_builtin_preferences goes through a few
// helpers that differ in where a value lives: in a static of this file, behind accessors found by
// name, or in the attribute itself. The helpers for values held here also record each address in
// s_longs, which builtin_long searches, so that lookup finds nothing until the catalogue has been
// declared. preferences_defaults works the other way round, writing a subset of values through the
// attributes once the preferences object exists.
constexpr long kLastUsed = 2;
// The longest text, in bytes, that set_externaleditor takes in; it cuts a longer one to this
// length before looking for the last slash.
constexpr size_t editor_text_bytes = 2047;

// The values the code reads often (through the patcher layer's preference table, or directly), kept
// here rather than behind their attributes.
long s_patchingmargin = kLastUsed;
// Holds a position in the "Off", "On", "Last Used" list declared for it, so 2 starts it at "Last
// Used". Reordering that list would change what stored values mean.
long s_autolockunselected = kLastUsed;
long s_wiggletime = 350;  // ms of a new connection's settling animation
long s_export_dpi = 72;   // dots per inch of exported pictures of patchers
long s_autofixwidth = 1;  // a typed box is fitted to its text
long s_patchingmechanics = 1;
long s_loadbangonpaste = 0;
long s_autoconnectusesmouseposition = 0;
long s_autocompletionspace = 1;
long s_prioritizepatchlines = 0;
// The sense is negative: 0, the starting value, leaves stopping available.
long s_disableschedstop = 0;  // 1: the scheduler cannot be stopped from the menu
// Options whose flag no subsystem here keeps: each holds its own.
long s_popupbrowserbar = 1, s_startuptour = 1, s_checkforupdates = 1, s_restorewindows = 1;
long s_patcherinspector = 0, s_showcluebar = 0;
long s_segpatchcords = 0, s_snaptopixelbydefault = 0, s_assistance = 1, s_layoutbubbles = 0;
long s_showpatcherstyle = 0, s_constrainduplicates = 0;
long s_autoboxedit_patching = 0, s_selecttextonclick_patching = 0, s_useexternaleditor = 0, s_usewebeditor = 0;
long s_colortitlebar = 1;
long s_vorlatstartup = 1, s_filebrowseratstartup = 0, s_helpinlockedpatchers = 0;
long s_probeenable = 0, s_eventprobing = 0;
long s_imprint_setdefaults = 0, s_savesingletons = 0, s_savedependencies = 1, s_prioritizeexterns = 1;
long s_nqz_debug_log_enabled = 0;
long s_oscqueryenable = 0, s_oscuseparamprefix = 1, s_oscparamenableddefault = 1;
long s_nolt_server_autostart = 1;
long s_quickrecord_redbutton = 0;
// Null until define_builtin_preferences interns the starting text; get_symbol answers the empty
// symbol for a null pointer, so an early read is still well formed.
symbol *s_crashrecovery = nullptr;
symbol *s_externaleditor = nullptr;  // the external text editor's name; the empty symbol for none

// The integer preferences by name, so that code reading one often gets its value without the
// attribute's getter and the atoms it makes.
std::vector<std::pair<symbol *, const long *>> s_longs;

vorlclass *cls() { return preferences_class(); }

// "Ask", "Always" or "Never": the crash-recovery log reads it at each pass and stops only at "Never".
long set_crashrecovery(object *, void *, long ac, atom *av)
{
    // A call without a value, or with a number, returns -1 and leaves the earlier choice in place.
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    s_crashrecovery = atom_getsym(av);
    return 0;
}

// The editor is kept by name: a path gives its last component without its extension, so that both
// "/usr/bin/gedit" and "/opt/Editor.app" name the program; a bare name is kept as it is. Dots in the
// folders above it are no extension.
long set_externaleditor(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    // The view looks into the symbol's own text and copies nothing. Its later slices need not end
    // in a null byte, which is why each is turned into a std::string before gensym reads it.
    std::string_view given = atom_getsym(av)->name;
    if (given.size() > editor_text_bytes)
        given = given.substr(0, editor_text_bytes);
    // The last slash separates the folders from the program: in "/usr/bin/gedit" it is at 8, so
    // the name starts at 9.
    const size_t slash = given.rfind('/');
    // Without a slash the text is taken as a name and not a path, so a dot in it survives:
    // "my.editor" stays "my.editor".
    if (slash == std::string_view::npos) {
        s_externaleditor = gensym(std::string(given).c_str());
        return 0;
    }
    std::string_view name = given.substr(slash + 1);
    // Only the last dot counts, and not one in first place: "Editor.app" has it at 6 and becomes
    // "Editor", "my.tool.app" becomes "my.tool", while ".editor" keeps its whole name instead of
    // becoming empty.
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    s_externaleditor = gensym(std::string(name).c_str());
    return 0;
}

// Wraps set_option for preferences that must act on a change. The value is stored first, so
// Notify, and whatever it calls, already sees the new one, and it receives the normalised form:
// setting 5 stores 1 and passes 1. A refused call returns -1 without notifying. The old value is
// not compared, so setting the same value again notifies again.
template <long *Value, void (*Notify)(object *, long)>
long set_option_notify(object *x, void *attr, long ac, atom *av)
{
    const long result = set_option<Value>(x, attr, ac, av);
    if (result == 0)
        Notify(static_cast<object *>(attr), *Value);
    return result;
}

// Gives an attribute its list of choices, one symbol for each text, so that a text with spaces
// such as "Default Text Color Only" stays a single choice. With the "enumindex" style the stored
// value is the position in this list, counted from 0, and does not depend on the translated
// wording. Insert or reorder texts only together with the code and defaults that use those
// positions.
void enum_texts(const char *name, std::initializer_list<const char *> texts)
{
    std::vector<atom> values(texts.size());
    size_t i = 0;
    for (const char *text : texts)
        atom_setsym(&values[i++], gensym_tr(text));
    class_attr_addattr_atoms(cls(), name, "enumvals", _common_symbols->s_symbol, 0, static_cast<long>(values.size()),
                             values.data());
}
// Takes the choices as one text separated by spaces, so it suits single words and numbers only; a
// choice containing a space has to go through enum_texts. The words are not translated, which
// matters because with the "enum" style the word itself is the value, as "Never" is for crash
// recovery.
void enum_list(const char *name, const char *text)
{
    class_attr_addattr_parse(cls(), name, "enumvals", _common_symbols->s_symbol, 0, text);
}
// Choices that change while the application runs: the getter makes them each time they are read.
void enum_computed(const char *name, method getter)
{
    // The attribute gets a getter and a null setter, so the list is produced by the getter and not
    // stored from here.
    class_attr_addattr(cls(), name,
                       static_cast<object *>(attribute_new("enumvals", _common_symbols->s_symbol, 0, getter, nullptr)));
}
// Sets a preference's place among its neighbours. The number is turned into text because the
// parsing call takes its value in that form. Counting starts again at 1 for each category that
// uses it.
void order(const char *name, long n)
{
    class_attr_addattr_parse(cls(), name, "order", _common_symbols->s_long, 0, std::to_string(n).c_str());
}
void basic(const char *name) { class_attr_addattr_parse(cls(), name, "basic", _common_symbols->s_long, 0, "1"); }

// Declares an on/off preference held in a static of this file. The attribute's type is "char"
// while the storage is a long; this works because reads and writes go through get_value and
// set_option, which use the long itself. The variable's initial value is therefore the default.
template <long *Value>
void option(const char *name, const char *label, const char *category, long flags = 0)
{
    // The address is recorded, not the value, so a later set is visible to every holder of the
    // pointer without registering again.
    s_longs.emplace_back(gensym(name), Value);
    preferences_define(name, "char", label, "onoff", category, 0, as_method(get_value<Value>),
                       as_method(set_option<Value>), flags);
}
// Chosen when a second template argument is given. It differs from the plain form only in its
// setter, which calls Notify after each successful set.
template <long *Value, void (*Notify)(object *, long)>
void option(const char *name, const char *label, const char *category, long flags = 0)
{
    s_longs.emplace_back(gensym(name), Value);
    preferences_define(name, "char", label, "onoff", category, 0, as_method(get_value<Value>),
                       as_method(set_option_notify<Value, Notify>), flags);
}

// Declares an integer held in a static of this file. Without explicit limits the clamp spans the
// whole range of long and changes nothing; with limits, the setter stores the nearer one for a
// value outside them.
template <long *Value, long Low = LONG_MIN, long High = LONG_MAX>
void held_long(const char *name, const char *label, const char *style, const char *category)
{
    s_longs.emplace_back(gensym(name), Value);
    preferences_define(name, "long", label, style, category, 0, as_method(get_value<Value>),
                       as_method(set_value<Value, Low, High>), 0);
}

// Where the application's class already keeps the attribute (the engines of its start-up files), its
// own accessors stay in charge and the declaration only describes it.
void accessor(const char *name, const char *type, const char *label, const char *style, const char *category,
              long flags = 0, long attrflags = 0)
{
    // The lookup has to come before preferences_define, while it can still tell whether the class
    // had the attribute beforehand. If it had, both accessors are passed as null; otherwise they
    // come from the table by name, which may also give null for both.
    const accessors a = class_attr_get(cls(), gensym(name)) ? accessors{} : accessors_of(name);
    preferences_define(name, type, label, style, category, attrflags, as_method(a.get), as_method(a.set), flags);
}

// An attribute that holds its value itself; a range clips what is set.
void *plain(const char *name, const char *type, const char *label, const char *style, const char *category,
            long flags = 0)
{
    // Null accessors leave the storage to the attribute, so no variable here holds the value and
    // builtin_long does not know the name. The returned attribute lets the caller add a filter.
    return preferences_define(name, type, label, style, category, 0, nullptr, nullptr, flags);
}
void clipped(void *attr, double low, double high)
{
    // The declaration's result is passed straight in, so a null one is skipped here and callers
    // need no check of their own.
    if (attr)
        attr_addfilter_clip(attr, low, high, 1, 1);
}

constexpr long inv = PREFERENCES_INVISIBLE;

// Writes through the attribute by name and not to the static, so one call serves values held here,
// values behind other accessors and values held by the attribute itself.
void set_long(const char *name, long value) { object_attr_setlong(vorl::prefs::preferences_object(), gensym(name), value); }
void set_sym(const char *name, const char *value)
{
    object_attr_setsym(vorl::prefs::preferences_object(), gensym(name), gensym(value));
}

}  // namespace

namespace vorl::prefs {

// The sequence of calls is the catalogue's order. Each preference has to be declared before its
// enum values, its place or its "basic" mark are added, since those helpers find the attribute by
// name on the class.
void define_builtin_preferences()
{
    // Starting from an empty table keeps a repeated declaration from adding every name twice.
    // Pointers handed out earlier stay valid, because they point to the variables and not into the
    // vector.
    s_longs.clear();
    // The symbols are set before their attributes are declared, so the first read already answers
    // "Ask" and the empty editor name.
    s_crashrecovery = gensym("Ask");
    s_externaleditor = gensym("");
    reset_accessor_values();
    // The style is "enum" and not "enumindex", so the value is the resolution itself: 72 is
    // stored, not position 0.
    held_long<&s_export_dpi>("export_dpi", "Export Image Resolution (DPI)", "enum", "Interface");
    enum_list("export_dpi", "72 96 150 300");
    // The application keeps the overdrive switch; its own attribute stays in charge where it exists.
    preferences_defineoption("overdrive", "Overdrive", "Scheduler", nullptr, nullptr, 0);
    option<&s_autofixwidth>("autofixwidth", "Auto Fix Width", "Text Editing", inv);
    option<&s_segpatchcords>("segpatchcords", "Segmented Patch Cords", "Patching");
    option<&s_snaptopixelbydefault>("snaptopixelbydefault", "Snap to Pixel by Default", "Patching");
    option<&s_assistance>("assistance", "Assistance Bubbles", "Patching");
    option<&s_layoutbubbles>("layoutbubbles", "Layout Bubbles", "Patching");
    option<&s_autoconnectusesmouseposition>("autoconnectusesmouseposition",
                                            "Mouse Position Determines Auto-Connection", "Patching");
    option<&s_popupbrowserbar>("popupbrowserbar", "Allow Popup Left Sidebar Browsers", "Interface");
    option<&s_patchingmechanics>("patchingmechanics", "Enable Patching Mechanics", "Patching");
    option<&s_vorlatstartup>("vorlatstartup", "Vorl Console at Startup", "Windows", inv);
    option<&s_filebrowseratstartup>("filebrowseratstartup", "File Browser at Startup", "Browser", inv);
    option<&s_helpinlockedpatchers>("helpinlockedpatchers", "Help In Locked Patchers", "Assistance", inv);
    option<&s_loadbangonpaste>("loadbangonpaste", "Edit Operations Trigger Loadbang", "Patching");
    accessor("syntaxcoloring", "long", "Syntax Coloring", "enumindex", "Color and Theme");
    // accessor does not fill the table, so this entry is added by hand with the address where the
    // value is kept. Without it builtin_long would return null for this name.
    s_longs.emplace_back(gensym("syntaxcoloring"), syntaxcoloring_value());
    enum_texts("syntaxcoloring", {"Off", "On", "Default Text Color Only"});
    option<&s_colortitlebar, colortitlebar_changed>("colortitlebar", "Color Titlebar", "Color and Theme");
    option<&s_autoboxedit_patching>("autoboxedit_patching", "Typing Edits Selected Box", "Text Editing");
    option<&s_selecttextonclick_patching>("selecttextonclick_patching", "Edit Box Text on Click", "Text Editing");
    option<&s_probeenable>("probeenable", "Probing", "Debugging", inv);
    option<&s_eventprobing>("eventprobing", "Event Probing", "Debugging", inv);
    option<&s_disableschedstop>("disableschedstop", "Disable Scheduler Stopping", "Debugging", inv);
    option<&s_startuptour>("startuptour", "Show Tour on Startup", "Interface", inv);
    accessor("globalzoomfactor", "long", "Global Zoom Factor (%)", nullptr, "Interface");
    // The application's own attribute keeps the refresh rate and the periods that follow it.
    plain("refreshrate", "float64", "Refresh Rate (fps)", nullptr, "Scheduler");
    option<&s_autocompletionspace>("autocompletionspace", "Space Bar Accepts Autocompletion", "Text Editing");
    accessor("seteventinterval", "long", "Event Interval (ms)", nullptr, "Scheduler");
    accessor("setslop", "float64", "Scheduler Slop (ms)", nullptr, "Scheduler");
    accessor("setpollthrottle", "long", "Poll Throttle", nullptr, "Scheduler");
    accessor("setqueuethrottle", "long", "Queue Throttle", nullptr, "Scheduler");
    accessor("setsysqelemthrottle", "long", "Redraw Queue Throttle", nullptr, "Scheduler");
    accessor("systimerearlywake", "long", "Prioritize Scheduler Accuracy Over CPU Usage", "onoff", "Scheduler");
    accessor("debugqueuesize", "long", "Illustration Mode Event Queue Size", nullptr, "Debugger");
    accessor("setmixergbitmode", "long", "Enable Mixer Crossfade (Adds Latency)", "enumindex", "Mixer");
    enum_texts("setmixergbitmode", {"Off", "On", "Auto"});
    basic("setmixergbitmode");
    accessor("setmixerlatency", "float64", "Mixer Crossfade Latency", nullptr, "Mixer");
    accessor("setmixerramptime", "float64", "Mixer Crossfade Ramp Time", nullptr, "Mixer");
    accessor("setmixerparallel", "long", "Enable Mixer Parallel Processing", "onoff", "Mixer");
    basic("setmixerparallel");
    plain("defaultprojectsfolder", "symbol", "Default Folder for Projects", "filefolder", "Files and Folders");
    plain("defaultkvxdevicesfolder", "symbol", "Default Folder for Vorl for Zarn Device Projects", "filefolder",
          "Files and Folders");
    accessor("setscrollbarmode", "long", "Show Scroll Bars", "enumindex", "Interface");
    enum_texts("setscrollbarmode", {"Dynamically", "Always", "System Default"});
    basic("setscrollbarmode");
    accessor("setarrowkeysscrollpatcher", "long", "Arrow Keys Scroll Patcher", "onoff", "Interface");
    accessor("setnativefontpanel", "long", "Native Font Panel", "onoff", "Interface");
    option<&s_imprint_setdefaults>("imprint_setdefaults", "Import Patches Using Default Values", "Files and Folders",
                                   inv);
    accessor("vorlurlproxyname", "symbol", "URL Proxy", nullptr, "Files and Folders");
    option<&s_checkforupdates>("checkforupdates", "Check for Updates", "Interface");
    option<&s_restorewindows>("restorewindows", "Restore Windows on Launch", "Interface");
    preferences_define("crashrecovery", "symbol", "Recover Edits After Crash", "enum", "Interface", 0,
                       as_method(get_symbol<&s_crashrecovery>), as_method(set_crashrecovery), 0);
    enum_list("crashrecovery", "Ask Always Never");
    preferences_define("externaleditor", "symbol", "External Text Editor", "application", "Text Editing", 0,
                       as_method(get_symbol<&s_externaleditor>), as_method(set_externaleditor), 0);
    option<&s_useexternaleditor>("useexternaleditor", "Always Use External Text Editor", "Text Editing");
    option<&s_usewebeditor>("usewebeditor", "Use Monaco Text Editor (Experimental)", "Text Editing");
    option<&s_patcherinspector>("patcherinspector", "Show Patcher Inspector By Default", "Interface");
    // The engines' enum values are those installed ("installvideoengine", "installglengine").
    plain("videoengine", "symbol", "Video Engine", "enum", "Pallox");
    accessor("defaultcachesize", "float64", "Default Cache Size", nullptr, "Pallox");
    // The last two arguments are the preference flags and then the attribute flags, here 1.
    // preferences_define takes them the other way round, with the attribute flags earlier, so take
    // care when moving a declaration from one to the other.
    accessor("glengine", "symbol", "OpenGL Engine", nullptr, "Pallox", inv, 1);
    accessor("gfxengine", "symbol", "Graphics Engine", "enum", "Pallox");
    plain("defaultglcontext", "symbol", "Default GL Context", nullptr, "Pallox");
    // Limits of 0 and 1500 ms: setting 2000 stores 1500 and setting -5 stores 0. The starting 350
    // lies inside them.
    held_long<&s_wiggletime, 0, 1500>("wiggletime", "Patch Cord Wiggle Time (ms)", nullptr, "Patching");
    accessor("default_template", "symbol", "Default Patcher Template", "enum", "Files and Folders");
    // The choices come from a getter because the set of templates can change between two reads.
    enum_computed("default_template", as_method(preferences_attr_gettemplate_enum));
    basic("default_template");
    option<&s_showpatcherstyle>("showpatcherstyle", "Show Patcher Style", "Patching", inv);
    option<&s_prioritizepatchlines>("prioritizepatchlines", "Prioritize Patch Cords", "Patching");
    option<&s_savesingletons>("savesingletons", "Add Patchers to Search Path on Save", "Files and Folders");
    // The clip filter sits on the attribute because plain has no setter of its own in which to
    // limit the value.
    clipped(plain("wheelzoomfactor", "float32", "Mouse Wheel Zoom Sensitivity", nullptr, "Mouse Wheel"), 0, 150);
    plain("wheelzoomdirection", "long", "Mouse Wheel Zoom Direction", "enumindex", "Mouse Wheel");
    enum_texts("wheelzoomdirection", {"Standard", "Reversed"});
    accessor("vstscanmode", "long", "Audio Plug-In Scanning", "enumindex", "Plug-ins");
    enum_texts("vstscanmode", {"Minimal/Fast", "Complete/Slow"});
    // PREFERENCES_NOSAVE is the preference flag and 2 the attribute flag.
    accessor("vstscan", "symbol", "Full Scan", "scanbutton", "Plug-ins", PREFERENCES_NOSAVE, 2);
    option<&s_constrainduplicates>("constrainduplicates", "Keep Duplicated Objects in View", "Patching");
    option<&s_savedependencies>("savedependencies", "Save Dependency Paths", "Files and Folders");
    // The notifier is what carries a change over to the class lookup; storing the flag alone would
    // not reach it.
    option<&s_prioritizeexterns, prioritizeexterns_changed>("prioritizeexterns",
                                                            "Prioritize Externals When Resolving Objects",
                                                            "Files and Folders");
    option<&s_nqz_debug_log_enabled>("nqz_debug_log_enabled", "Enable Node for Vorl Logging", "Node for Vorl");
    order("nqz_debug_log_enabled", 1);
    accessor("nqz_debug_log_name", "symbol", "Debug Log Filename", "text", "Node for Vorl");
    order("nqz_debug_log_name", 2);
    accessor("nqz_debug_log_folder", "symbol", "Debug Log Folder", "filefolder", "Node for Vorl");
    order("nqz_debug_log_folder", 3);
    // One counter numbers the whole OSC group, so inserting or moving a declaration renumbers
    // those after it without further edits.
    long osc_order = 0;
    // Captures the counter by reference, so its increments and the ones written out below share a
    // single sequence. It covers only the preferences that use accessor; the on/off ones go
    // through option and have to add their own order line.
    auto osc = [&osc_order](const char *name, const char *type, const char *label, const char *style) {
        accessor(name, type, label, style, "OSC");
        order(name, ++osc_order);
    };
    osc("oscsendmode", "long", "Send OSC Default", "enumindex");
    enum_texts("oscsendmode", {"Off", "UDP"});
    osc("oscsendudpaddr", "symbol", "Default Remote UDP Address", nullptr);
    osc("oscsendudpport", "long", "Default Remote UDP Port", nullptr);
    osc("oscreceivemode", "long", "Receive OSC Default", "enumindex");
    enum_texts("oscreceivemode", {"Off", "UDP"});
    osc("oscreceiveudpport", "long", "Default Local UDP Port", nullptr);
    option<&s_oscqueryenable, oscqueryenable_changed>("oscqueryenable", "Enable OSCQuery Server", "OSC");
    // Sixth in the group: the five calls before it took 1 to 5, and "oscqueryport" goes on with 7.
    order("oscqueryenable", ++osc_order);
    osc("oscqueryport", "long", "OSCQuery Port", nullptr);
    osc("oscprefixmode", "long", "OSC Address Prefix Type", "enumindex");
    enum_texts("oscprefixmode", {"None", "Patcher Name", "Custom"});
    osc("oscprefix", "symbol", "OSC Address Prefix", nullptr);
    osc("oscvaluemode", "long", "OSC Value To Send", "enumindex");
    enum_texts("oscvaluemode",
               {"Raw Only", "Raw With Suffix", "Normalized Only", "Normalized With Suffix", "Raw & Normalized"});
    option<&s_oscuseparamprefix>("oscuseparamprefix", "Use /param Prefix For Parameters", "OSC");
    order("oscuseparamprefix", ++osc_order);
    option<&s_oscparamenableddefault>("oscparamenableddefault", "OSC Enabled Default", "OSC");
    order("oscparamenableddefault", ++osc_order);
    plain("jwebremotedebuggingport", "long", "Remote Debugging Port", nullptr, "Jweb");
    plain("forcejwebrendermode", "long", "Force jweb Render Mode", "enumindex", "Jweb");
    enum_texts("forcejwebrendermode", {"Don't Force", "Offscreen", "Onscreen"});
    option<&s_nolt_server_autostart>("nolt_server_autostart", "Start Nolt Server on Launch", "Nolt", inv);
    order("nolt_server_autostart", 1);
    accessor("nolt_log_file", "symbol", "Nolt Log Filename", "text", "Nolt", inv, 1);
    order("nolt_log_file", 2);
    accessor("nolt_log_folder", "symbol", "Nolt Log Folder", "filefolder", "Nolt", inv, 1);
    order("nolt_log_folder", 3);
    accessor("nolt_log_level", "long", "Nolt Log Level", "enumindex", "Nolt", inv, 1);
    enum_texts("nolt_log_level", {"Debug", "Info", "Warn", "Error"});
    order("nolt_log_level", 4);
    accessor("toolbarquickrecord_format", "long", "Global Record Format (WAV)", "enumindex", "Recording");
    enum_texts("toolbarquickrecord_format", {"16 bit int", "24 bit int", "32 bit int", "32 bit float"});
    // The preference's name differs from its variable's; builtin_long finds it as
    // "toolbarquickrecord_redbutton".
    option<&s_quickrecord_redbutton>("toolbarquickrecord_redbutton", "Global Record Red Button", "Recording");
    // The value is a position in the list that follows, and kLastUsed is 2 because "Last Used"
    // stands third. No limits are given, so the setter stores any integer as it comes.
    held_long<&s_patchingmargin>("patchingmargin", "Patching Margin", "enumindex", "Patching");
    enum_texts("patchingmargin", {"Off", "On", "Last Used"});
    accessor("patchingmarginpercent", "float64", "Patching Margin Percentage", nullptr, "Patching");
    held_long<&s_autolockunselected>("autolockunselected", "Operate While Unlocked", "enumindex", "Patching");
    enum_texts("autolockunselected", {"Off", "On", "Last Used"});
    accessor("defaultpatchersize", "long", "Default Patcher Size", "enumindex", "Interface");
    enum_texts("defaultpatchersize", {"Small", "Medium", "Large"});
    accessor("toolbarcluemode", "long", "Clues in Toolbar", "enumindex", "Interface");
    enum_texts("toolbarcluemode", {"Off", "Enabled", "Enabled (Hide on Mouse Over)"});
    option<&s_showcluebar>("showcluebar", "Clue Bar Shown by Default", "Interface");
    accessor("loglevel", "long", "Logging Level", "enumindex", "Logging");
    // Eight texts give positions 0 to 7: 0 is "Default", and 7 turns runtime logging off.
    enum_texts("loglevel", {"Default", "Trace", "Debug", "Info", "Warn", "Error", "Critical", "Disable Runtime Logging"});
    accessor("logtosystemconsole", "long", "Log to System Console", "onoff", "Logging");
}

// Returns the static directly, so before any set it answers the starting value, 0.
long prioritizepatchlines() { return s_prioritizepatchlines; }

// Knows the preferences declared through option and held_long, plus "syntaxcoloring"; those
// declared through accessor or plain, such as "globalzoomfactor" or "refreshrate", give null, and
// so does a null name. The returned address stays the same, so a caller that reads often can look
// it up once and keep it.
const long *builtin_long(symbol *name)
{
    for (const auto &[known, value] : s_longs)
        if (known == name)
            return value;
    return nullptr;
}

}  // namespace vorl::prefs

// Resets only the preferences listed. Others, such as "crashrecovery" or "patchingmargin", keep
// what they have.
void preferences_defaults(void)
{
    // All the writes below need the preferences object, so without one the call does nothing.
    if (!vorl::prefs::preferences_object())
        return;
    set_long("export_dpi", 72);
    set_long("wiggletime", 350);
    // The midpoint of the 0 to 150 range its clip filter allows; the attribute is a float although
    // an integer is written.
    set_long("wheelzoomfactor", 75);
    set_long("wheelzoomdirection", 0);
    set_long("autocompletionspace", 1);
    set_long("vstscanmode", 0);
    set_sym("videoengine", "avf");
    set_sym("gfxengine", "glcore");
    set_sym("defaultglcontext", "");
    set_long("oscsendmode", 0);
    set_sym("oscsendudpaddr", "127.0.0.1");
    // The sending, receiving and query ports are three consecutive numbers, 30337 to 30339, so the
    // defaults do not collide with each other.
    set_long("oscsendudpport", 30337);
    set_long("oscreceivemode", 0);
    set_long("oscreceiveudpport", 30338);
    set_long("oscqueryenable", 0);
    set_long("oscqueryport", 30339);
    // Position 1 is "Patcher Name", so the empty "oscprefix" set next belongs to a choice,
    // "Custom", that is not selected by default.
    set_long("oscprefixmode", 1);
    set_sym("oscprefix", "");
    // Position 0 is "Raw Only".
    set_long("oscvaluemode", 0);
    set_long("oscuseparamprefix", 1);
    set_long("oscparamenableddefault", 1);
}
