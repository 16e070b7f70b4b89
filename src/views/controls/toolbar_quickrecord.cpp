// toolbar_quickrecord.cpp: the quick-record controller (its hidden patcher, starting and stopping, the
// recordings folder), the record button's class and its caption and caption menu, and the global
// object's start and stop functions.
#include "views/controls/toolbar_quickrecord.h"

#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

using Controller = t_toolbarquickrecord_controller;

namespace vorl::views {

namespace {

constexpr char kFolderName[] = "Recordings";
constexpr std::size_t kPathSize = 2048;

vorlclass *s_controller_class = nullptr;
vorlclass *s_button_class = nullptr;
// Made on first demand by toolbarquickrecord_controller_get. The code that merely reports or
// tidies up (caption, caption menu, button_free, quit task) reads this pointer directly and
// accepts null, so that it doesn't build the hidden patcher as a side effect.
Controller *s_controller = nullptr;

symbol *sample_type()
{
    // Indexed by the stored preference, so the order must match the "enumvals" labels in
    // define_preferences: 0 is "16 bit int" and gives int16, 3 is "32 bit float" and gives
    // float32. A value outside 0 to 3 falls back to int16.
    static symbol *const types[] = {gensym("int16"), gensym("int24"), gensym("int32"), gensym("float32")};
    const long chosen = preferences_getlong("toolbarquickrecord_format");
    return types[chosen >= 0 && chosen < 4 ? chosen : 0];
}

// The recordings folder, made when missing; 0 when it cannot be.
short recordings_folder()
{
    short folder = 0;
    const short user = path_uservorlfolder();
    if (!user || path_createfolder(user, kFolderName, &folder) != 0)
        return 0;
    return folder;
}

void send_int(object *x, int64_t n)
{
    // The recorder and output pointers stay null when their boxes could not be made; the message
    // is then dropped.
    if (x)
        object_method_long(x, _common_symbols->s_int, static_cast<long>(n), nullptr);
}

// The hidden patcher: no parent, its audio isolated, never shown.
void make_patcher(Controller *x)
{
    long argc = 0;
    atom *argv = nullptr;
    atom_setparse(&argc, &argv, "@defrect 0 0 100 100 @isolateaudio 1 @title qr @toolbarid \"\"");
    _dictionary *d = dictionary_new();
    attr_args_dictionary(d, static_cast<short>(argc), argv);
    sysmem_freeptr(argv);
    // The symbol's binding is cleared while the patcher is created, so that a patcher bound there
    // at that moment isn't taken as its surroundings. It is put back before the null check below,
    // so a failed creation restores it too.
    symbol *context = gensym("#P");
    void *saved = context->thing;
    context->thing = nullptr;
    atom a;
    atom_setobj(&a, d);
    x->patcher = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    context->thing = saved;
    object_free(d);
    if (!x->patcher)
        return;
    t_jbox *input = newobject_sprintf(x->patcher, "@vorlclass newobj @text adoutput~");
    t_jbox *recorder =
        newobject_sprintf(x->patcher, "@vorlclass newobj @text \"sfrecord~ 2 @beginramp 20 @endramp 10\"");
    t_jbox *output = newobject_sprintf(x->patcher, "@vorlclass newobj @text dac~");
    // Turns the recorder's time signal into a number every 200 ms, which sets how often the time
    // box changes and therefore how often the buttons' captions can move on.
    t_jbox *number = newobject_sprintf(x->patcher, "@vorlclass number~ @interval 200");
    x->timebox = newobject_sprintf(x->patcher, "@vorlclass flonum");
    // For these two the object inside the box is kept, since that is what receives the messages.
    // The time box is a user interface object, so the box itself is the object to listen to.
    x->recorder = recorder ? jbox_get_object(recorder) : nullptr;
    x->output = output ? jbox_get_object(output) : nullptr;
    // Attaching makes the time box's change notifications arrive in controller_notify; without it
    // elapsed would stay at 0.
    if (x->timebox)
        object_attach_byptr_register(&x->ob, reinterpret_cast<object *>(x->timebox), _common_symbols->s_nobox);
    // Left and right go to the recorder's two channels. Its time outlet feeds the number box,
    // whose second outlet gives the value to the time box.
    jpatcher_connectobj(x->patcher, input, 0, recorder, 0, 0, 0, 0);
    jpatcher_connectobj(x->patcher, input, 1, recorder, 1, 0, 0, 0);
    jpatcher_connectobj(x->patcher, recorder, 0, number, 0, 0, 0, 0);
    jpatcher_connectobj(x->patcher, number, 1, x->timebox, 0, 0, 0, 0);
}

void *controller_new()
{
    auto *x = static_cast<Controller *>(object_alloc(s_controller_class));
    if (!x)
        return nullptr;
    make_patcher(x);
    // Registration under a unique name is what lets buttons attach to the controller and get its
    // notifications.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    return x;
}

void controller_free(Controller *x)
{
    // Detach first: the time box belongs to the patcher, so its pointer is no longer valid once
    // the patcher is freed.
    if (x->timebox)
        object_detach_byptr(&x->ob, reinterpret_cast<object *>(x->timebox));
    if (x->patcher)
        object_free(x->patcher);
    if (x->lastfile)
        object_free(x->lastfile);
}

// The messages in use are "qr_begin", "qr_end" and "qr_time". button_notify compares against the
// same three names, so a new one has to be added there as well.
void notify_clients(Controller *x, const char *message) { object_notify(x, gensym(message), nullptr); }

// Stopping without "set": the quit, and a start or stop while recording.
void controller_stop(Controller *x)
{
    // The recorder is stopped before the output, and the fields are updated before the clients are
    // told, because the buttons read recording and elapsed to draw themselves and build their
    // caption.
    send_int(x->recorder, 0);
    send_int(x->output, 0);
    x->recording = 0;
    x->elapsed = 0;
    notify_clients(x, "qr_end");
}

// Handles the "set" message: nonzero names and opens a new file and starts, zero stops. It doesn't
// close a recording that is already running; vorl_startglobalrecord does that before sending 1.
void controller_set(Controller *x, int64_t on)
{
    if (on) {
        const short folder = recordings_folder();
        // The order matters: the recorder gets the sample format, then the file to open, and the 1
        // that starts it comes last, further down.
        object_method_sym(x->recorder, gensym("samptype"), sample_type(), nullptr);
        _datetime now{};
        systime_datetime(&now);
        const std::string name = toolbarquickrecord_filename(now);
        if (x->lastfile)
            object_free(x->lastfile);
        // Holds the bare file name, owned by the controller. last_recording_path looks the folder
        // up again when the full path is wanted.
        x->lastfile = string_new(name.c_str());
        char full[kPathSize] = "";
        if (!folder || path_topotentialname(folder, name.c_str(), full, 0) != 0)
            object_error(&x->ob, "can't make the folder %s in the user folder", kFolderName);
        object_method_sym(x->recorder, gensym("open"), gensym(full), nullptr);
    }
    send_int(x->recorder, on);
    send_int(x->output, on);
    // Compared with zero rather than assigned, since the field is a char: a value such as 256
    // would be cut to 0 and read as not recording.
    x->recording = on != 0;
    if (!on)
        x->elapsed = 0;
    notify_clients(x, on ? "qr_begin" : "qr_end");
}

void controller_qrtime(Controller *x) { notify_clients(x, "qr_time"); }

// The time box may speak from the scheduler's thread: keep the value, tell the clients on the main one.
void controller_notify(Controller *x, symbol *, symbol *message, object *sender, void *)
{
    if (message != _common_symbols->s_modified || !sender)
        return;
    // Starting from zero and null asks object_getvalueof to allocate the atoms, which is why they
    // are released here after the value has been copied out.
    long argc = 0;
    atom *argv = nullptr;
    if (object_getvalueof(sender, &argc, &argv) == 0 && argc > 0)
        x->elapsed = atom_getfloat(argv);
    sysmem_freeptr(argv);
    defer_low(x, as_method(controller_qrtime), nullptr, 0, nullptr);
}

// The full name of the last recording, quoted when it holds a space; empty before the first.
std::string last_recording_path(Controller *x)
{
    // recordings_folder creates the folder when it is missing, so it is consulted only once a
    // recording has been begun; asking for the path earlier leaves the disk untouched.
    const short folder = x->lastfile ? recordings_folder() : 0;
    char full[kPathSize] = "";
    if (!folder || path_topathname(folder, string_getptr(x->lastfile), full) != 0)
        return {};
    return mayquote(full);
}

// The "notify" of the buttons: the controller's state changed.
void button_notify(t_toolbarcontrol *x, symbol *, symbol *message, void *, void *)
{
    // Symbols are unique for each name, so comparing pointers is enough. The component is also
    // tested, because a notification can arrive while the button has none.
    static symbol *const begin = gensym("qr_begin"), *const end = gensym("qr_end"), *const time = gensym("qr_time");
    if ((message != begin && message != end && message != time) || !x->component)
        return;
    x->component->repaint();
    if (x->item)
        x->item->dialValueChanged();
}

void *button_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    // Fetched before the button is allocated, because this call also registers s_button_class. If
    // there is no controller the button is still made, but stays unattached and gets no state
    // changes.
    Controller *controller = toolbarquickrecord_controller_get();
    auto *x = static_cast<t_toolbarcontrol *>(toolbarcontrol_new(s_button_class, item, control));
    if (x && controller)
        object_attach_byptr(&x->ob, &controller->ob);
    return x;
}

void button_free(t_toolbarcontrol *x)
{
    if (s_controller)
        object_detach_byptr(&x->ob, &s_controller->ob);
}

void button_createcomponent(t_toolbarcontrol *x, juce::Component **out)
{
    toolbarcontrol_setcomponent(x, new ToolbarQuickRecordComponent(x->item, &x->ob, x->control), out);
}

void button_getcaptioninfo(t_toolbarcontrol *, const char **out)
{
    // The caller gets a pointer to this one buffer, which the next call overwrites. Buttons can
    // share it because they all show the state of the same controller. Null is handed out when
    // there is no caption, that is, while not recording.
    static char text[128];
    const std::string caption = toolbarquickrecord_caption(s_controller);
    std::snprintf(text, sizeof text, "%s", caption.c_str());
    *out = caption.empty() ? nullptr : text;
}

// The position of each text is the index that button_captionmenu switches on, so both must be
// changed together. The atom array is allocated here and handed over to the caller.
void button_enumcaptionmenu(t_toolbarcontrol *, symbol *, long *count, atom **entries)
{
    const bool hasLast = s_controller && s_controller->lastfile;
    const char *copy = hasLast ? "Copy Last Recording Path to Clipboard" : "-Copy Last Recording Path to Clipboard";
    const char *texts[] = {"Show Recordings Folder", copy, "Open Quickrecord", "Settings"};
    *count = 4;
    *entries = static_cast<atom *>(sysmem_newptr(sizeof(atom) * 4));
    for (int i = 0; i < 4; ++i) {
        // The mark of a disabled entry stays in front of the translated text.
        const bool disabled = texts[i][0] == '-';
        // Adding the bool skips the leading "-", so the lookup uses the plain text: "-Copy
        // Last..." is looked up as "Copy Last..." and gets its "-" back afterwards.
        const std::string translated = (disabled ? "-" : "") + std::string(gensym_tr(texts[i] + disabled)->name);
        atom_setsym(*entries + i, gensym(translated.c_str()));
    }
}

void show_folder()
{
    object *workspace = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_workspace, 0, nullptr);
    if (!workspace)
        return;
    if (const short folder = recordings_folder())
        object_method(workspace, _common_symbols->s_revealinfinder, reinterpret_cast<void *>(folder),
                      const_cast<char *>(""));
    object_free(workspace);
}

void copy_last_path()
{
    const std::string path = s_controller ? last_recording_path(s_controller) : std::string();
    if (path.empty())
        return;
    object *clipboard = object_new_typed(_common_symbols->s_nobox, gensym("clipboard"), 0, nullptr);
    if (!clipboard)
        return;
    // The length is that of the text without its terminating zero.
    object_method(clipboard, gensym("setdata"), reinterpret_cast<void *>(static_cast<long>(path.size())),
                  reinterpret_cast<void *>(1L), const_cast<char *>(path.c_str()));
    object_free(clipboard);
}

void button_captionmenu(t_toolbarcontrol *, long index)
{
    object *global = static_cast<object *>(gensym("vorl")->thing);
    switch (index) {
    case 0:
        show_folder();
        break;
    case 1:
        copy_last_path();
        break;
    case 2:
        if (global)
            object_method(global, gensym("extras_fromname"), gensym("Quickrecord.vorlpat"));
        break;
    case 3:
        if (global)
            object_method_sym(global, gensym("preferences"), gensym_tr("Recording"), nullptr);
        break;
    default:
        break;
    }
}

void define_preferences()
{
    preferences_define("toolbarquickrecord_format", "long", "Global Record Format (WAV)", "enumindex", "Recording", 0,
                       nullptr, nullptr, 0);
    // Adds the labels to the attribute that the line above has just defined, so it must come
    // second. The preference stores the index of the chosen label, which sample_type turns into a
    // format name.
    class_attr_addattr_parse(preferences_class(), "toolbarquickrecord_format", "enumvals", _common_symbols->s_symbol,
                             0, "\"16 bit int\" \"24 bit int\" \"32 bit int\" \"32 bit float\"");
    preferences_define("toolbarquickrecord_redbutton", "long", "Global Record Red Button", "onoff", "Recording", 0,
                       nullptr, nullptr, 0);
}

}  // namespace

t_toolbarquickrecord_controller *toolbarquickrecord_controller_get()
{
    toolbarquickrecord_initclass();
    // When creation fails the pointer stays null, the caller gets null, and the next call tries
    // again.
    if (!s_controller)
        s_controller = static_cast<Controller *>(controller_new());
    return s_controller;
}

std::string toolbarquickrecord_filename(const _datetime &when)
{
    char name[64];
    // Fields run from year to second and are padded to two digits, so sorting the files by name
    // also sorts them by time.
    std::snprintf(name, sizeof name, "Rec-%02u.%02u.%02u-%02uh%02um%02us.wav", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
    return name;
}

bool toolbarquickrecord_audioon()
{
    // Nothing is bound to the symbol while there is no audio engine, and that counts as off.
    object *dsp = static_cast<object *>(_common_symbols->s_dsp->thing);
    return dsp && object_attr_getlong(dsp, gensym("attr_dspstate")) != 0;
}

std::string toolbarquickrecord_caption(const t_toolbarquickrecord_controller *x)
{
    if (!x || !x->recording)
        return {};
    if (!toolbarquickrecord_audioon())
        return str_tr("Waiting to Record");
    const auto t = static_cast<int64_t>(x->elapsed);
    // A translated format is used only when it still takes the two numbers and nothing else.
    const char *format = str_tr("Recording %02d:%02d");
    // Finds both "%02d" and rejects a percent sign between them or after the second. A translation
    // with one number, such as "%02d min", has no second match and gives way to the English
    // format, so snprintf doesn't read an argument that isn't there.
    const char *first = format ? std::strstr(format, "%02d") : nullptr;
    const char *second = first ? std::strstr(first + 4, "%02d") : nullptr;
    if (!second || std::strchr(second + 4, '%') || std::strchr(first + 1, '%') != second)
        format = "Recording %02d:%02d";
    char text[128];
    // Elapsed is in milliseconds: 125500 gives 2 minutes and 125 % 60 = 5 seconds, "02:05".
    // Minutes don't roll over into hours, so 3600000 shows as "60:00".
    std::snprintf(text, sizeof text, format, static_cast<int>(t / 60000), static_cast<int>((t / 1000) % 60));
    return text;
}

void *toolbarquickrecord_quittask(void *)
{
    if (s_controller && s_controller->recording)
        controller_stop(s_controller);
    return nullptr;
}

}  // namespace vorl::views

void toolbarquickrecord_initclass()
{
    using namespace vorl::views;
    using vorl::as_method;
    // The class pointer doubles as the "already done" flag, which makes it cheap for
    // toolbarquickrecord_controller_get to call this each time.
    if (s_controller_class)
        return;
    s_controller_class = class_new("toolbarquickrecord_controller", as_method(controller_new),
                                   as_method(controller_free), sizeof(Controller), nullptr, 0);
    // Typed as one long, so senders use object_method_long, as vorl_startglobalrecord and the
    // button's mouse click do.
    class_addmethod(s_controller_class, as_method(controller_set), "set", AT_LONG, 0);
    class_addmethod(s_controller_class, as_method(controller_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_controller_class);
    s_button_class = toolbarcontrol_register(
        "toolbarquickrecord", as_method(button_new), as_method(button_free), sizeof(t_toolbarcontrol),
        {{as_method(button_createcomponent), "createcomponent"},
         {as_method(button_notify), "notify"},
         {as_method(button_getcaptioninfo), "getcaptioninfo"},
         {as_method(button_enumcaptionmenu), "enumcaptionmenu"},
         {as_method(button_captionmenu), "captionmenu"}});
    define_preferences();
    quittask_install(toolbarquickrecord_quittask, nullptr);
}

int64_t vorl_startglobalrecord()
{
    using namespace vorl::views;
    Controller *x = toolbarquickrecord_controller_get();
    if (!x)
        return 0;
    // Ends the running recording before "set" opens the next file; attached buttons then see
    // "qr_end" followed by "qr_begin".
    if (x->recording)
        controller_stop(x);
    object_method_long(x, gensym("set"), 1, nullptr);
    return 0;
}

int64_t vorl_stopglobalrecord()
{
    using namespace vorl::views;
    Controller *x = toolbarquickrecord_controller_get();
    // Without a running recording nothing is sent, so clients get no stray "qr_end".
    if (x && x->recording)
        controller_stop(x);
    return 0;
}
