// jed.cpp: the text editor window object ("jed" in "nobox"): its class, creation and freeing (the final
// text handed back to the owner), its text in and out, its messages and attributes. It talks to its
// editor implementation only by messages; the window's place is in jed_place.cpp, the syntax and view in
// jed_view.cpp, the commands in jed_commands.cpp and saving in jed_save.cpp. A text given without its
// encoding is read as UTF-8 when it is valid UTF-8, else as Mac Roman; a text that is binary, or not
// UTF-8 once converted, is refused and the window keeps what it showed.
#include "views/texteditor/jed.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <cstring>
#include <set>

#include "desktop/advise.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/fontpanel/fontpanel.h"
#include "views/texteditor/jed_frame_component.h"
#include "views/texteditor/jed_juce_editor.h"
#include "views/texteditor/jed_object.h"
#include "vorl/attribute.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::views;

// Null until jed_initclass has registered the class. jed_isshowing and jed_frame compare an
// object's class with it before they cast the object to t_jed.
vorlclass *g_class = nullptr;

symbol *empty() { return _common_symbols->s_empty; }

// The owner's method of that name, or null.
method owner_method(t_jed *x, symbol *s) { return x->owner ? zgetfn(x->owner, s) : nullptr; }

// The editors without an owner, which only their windows close: those still open go at quit.
std::set<t_jed *> &ownerless()
{
    // Built on first use. jed_make inserts an editor made without an owner and jed_free erases it,
    // so the set holds no freed object.
    static std::set<t_jed *> editors;
    return editors;
}

// Sends a message without arguments and hands back the editor's raw answer. For "gettext" that
// answer is a block which the receiver has to free with sysmem_freeptr.
void *ask_editor(t_jed *x, const char *message) { return jed_tell_editor(x, message); }

void jed_show(t_jed *x)
{
    if (!x->editor)
        return;
    // The place is restored before "vis" is sent, so the window does not appear somewhere else
    // first and then jump.
    jed_restorewindowlocation(x);
    ask_editor(x, "vis");
    // The field is a char, so where char is signed this 255 reads back as -1. Test it for zero or
    // non-zero, not against 1 or 255.
    x->visible = static_cast<char>(255);
}

void jed_vis(t_jed *x) { jed_show(x); }

// The editor hears "invis" only while the visible flag is set, so hiding twice sends one message.
void jed_invis(t_jed *x)
{
    if (x->visible)
        ask_editor(x, "invis");
    x->visible = 0;
}

// Takes the owner as the first argument and flags as the second, both optional. The fields get
// their defaults before the editor is made, and the window is shown last, once font and colour
// link are in place.
void *jed_make(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_jed *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    static symbol *const base = gensym("jed");
    object_register_unique(_common_symbols->s_nobox, base, &x->ob);
    object_attr_setlong(x, gensym("fontpanel_isfixedwidth"), 1);
    // A first argument that is missing or not an object leaves the owner null, which makes this an
    // ownerless editor.
    x->owner = argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    const long flags = argc > 1 ? atom_getlong(argv + 1) : 0;
    x->filename = empty();
    x->title = empty();
    x->path = 0;
    x->dirty = 0;
    x->visible = 0;
    x->rect[0] = x->rect[1] = 0;
    x->rect[2] = 640;
    x->rect[3] = 480;
    x->scratch = 0;
    x->syntax = jed_getsyntax(x);
    x->errors = linklist_new();
    x->fontname = s_jed_default_fontname;
    x->fontsize = s_jed_default_fontsize;
    x->fontface = 0;
    x->editor = jed_juce_editor_new(&x->ob, x->owner);
    // Gives the font panel the same three values the fields hold; jed_fontinfochanged later reads
    // them back from there after a change.
    fontpanel_clientwindow_setfontinfo(&x->ob, x->fontname, x->fontface, x->fontsize);
    jcolor_linkcolor(&x->ob, gensym("jed_background"), gensym("dummycolor"));
    jed_setfont(x);
    if (!x->owner)
        ownerless().insert(x);
    // Bit 0 of the flags keeps the new window hidden: flags 0 or 2 show it, flags 1 or 3 do not. A
    // hidden one appears on "vis", "openwindow" or the visible attribute.
    if (!(flags & 1) && x->editor)
        jed_show(x);
    return x;
}

// The list owns its records: clearing it frees them.
void clear_errors(t_jed *x) { linklist_clear(x->errors); }

// The order matters: the text is fetched while the editor still exists, the owner gets it while it
// is still known, and only then are the editor and the error list freed.
void jed_free(t_jed *x)
{
    static symbol *const edclose = gensym("edclose");
    ownerless().erase(x);
    if (x->visible)
        jed_invis(x);
    // An owner without an "edclose" method gets nothing, and the text is then not even fetched.
    if (x->owner && x->editor && zgetfn(x->owner, edclose)) {
        auto *text = static_cast<char *>(ask_editor(x, "gettext"));
        const long length = text ? static_cast<long>(std::strlen(text)) : 0;
        // The handle has room for the terminator, but the length passed to the owner leaves it
        // out: "abc" gives a handle of 4 bytes and a length of 3.
        char **handle = sysmem_newhandle(length + 1);
        if (handle) {
            std::memcpy(*handle, text ? text : "", static_cast<size_t>(length) + 1);
            // The handle is freed as soon as the owner returns, so an owner that wants to keep the
            // text must copy it during this call.
            object_method(x->owner, edclose, handle, reinterpret_cast<void *>(length), x);
            sysmem_freehandle(handle);
        } else {
            error("jed_free: error allocating memory");
        }
        sysmem_freeptr(text);
    }
    // From here on owner_method answers null, so a message that arrives while the editor is being
    // torn down takes the default path instead of reaching the owner.
    x->owner = nullptr;
    object_unregister(&x->ob);
    // The editor goes before the error list, because jed_seterror gave it pointers to records
    // which that list owns.
    if (x->editor)
        object_free(x->editor);
    x->editor = nullptr;
    if (x->errors)
        object_free(x->errors);
    x->errors = nullptr;
}

// The text of length bytes (0: up to its terminator) as UTF-8 for the editor, handed to show: 0, -1
// without an editor, the conversion's error, or -1 for a text that cannot be shown.
template <class Show>
long jed_taketext(t_jed *x, const char *text, long length, symbol *encoding, Show show)
{
    // Tested before anything else, since a length of 0 or less makes the next step run strlen on
    // the text.
    if (!text)
        return -1;
    // A positive length wins over the terminator: length 5 with "hello world" takes "hello".
    const long size = length > 0 ? length : static_cast<long>(std::strlen(text));
    // The guess is made only when the caller names no encoding. For example the bytes 63 61 66 8E
    // are not valid UTF-8, as 8E cannot stand alone, so they are read as Mac Roman and "café"
    // becomes 5 bytes of UTF-8.
    if (!encoding)
        encoding = charset_isvalidutf8(text, size, nullptr) ? _common_symbols->s_utf_8 : _common_symbols->s_macroman;
    if (!x->editor)
        return -1;
    // Both branches below leave their result in this block, which is freed at the end. The show
    // callback therefore has to finish with the text before it returns.
    char *converted = nullptr;
    long utf8_size = size;
    // Symbols are unique per name, so comparing pointers is enough. When the conversion fails, its
    // error goes back to the caller and the editor is not touched.
    if (encoding != _common_symbols->s_utf_8) {
        if (const long err = charset_convert(encoding, text, size, _common_symbols->s_utf_8, &converted, &utf8_size))
            return err;
    } else {
        // The editor takes a terminated text.
        converted = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(size) + 1));
        if (!converted)
            return -1;
        // The block was cleared with one byte more than the text, so copying just size bytes
        // leaves the terminator in place.
        std::memcpy(converted, text, static_cast<size_t>(size));
    }
    long result = 0;
    static symbol *const binary = gensym("binary");
    // The check runs on the final bytes, so it also covers a text the caller declared to be UTF-8.
    // The bytes C3 28 are refused when declared so, but with no encoding named they would have
    // been read as Mac Roman.
    if (charset_whichencoding(converted, utf8_size, nullptr) != binary &&
        charset_isvalidutf8(converted, utf8_size, nullptr)) {
        show(converted);
    } else {
        object_error(x->owner ? x->owner : &x->ob, "invalid text data, could not display in editor window");
        result = -1;
    }
    sysmem_freeptr(converted);
    return result;
}

// Replaces the whole text. A length of 0 or less means the text is terminated and gets measured;
// the result is that of jed_taketext.
long jed_settextwithlength(t_jed *x, const char *text, long length, symbol *encoding)
{
    return jed_taketext(x, text, length, encoding, [x](const char *t) { jed_tell_editor(x, "settext", t); });
}

long jed_settext(t_jed *x, const char *text, symbol *encoding) { return jed_settextwithlength(x, text, 0, encoding); }

// Same checks as for setting the text, but there is no length argument, so the text must be
// terminated.
long jed_inserttext(t_jed *x, const char *text, symbol *encoding)
{
    return jed_taketext(x, text, 0, encoding, [x](const char *t) { jed_tell_editor(x, "inserttext", t); });
}

// A new block holding the whole text as UTF-8, for the caller to free with sysmem_freeptr: 0, or -1
// without an editor (the block then empty).
long jed_gettext(t_jed *x, char **text)
{
    // Without a place for the answer nothing is allocated, so this -1 leaves the caller nothing to
    // free.
    if (!text)
        return -1;
    *text = x->editor ? static_cast<char *>(ask_editor(x, "gettext")) : nullptr;
    // An editor that gives no text, or no editor at all, still yields a one-byte block holding a
    // terminator. The caller can treat the result as a string and must free it even when -1 is
    // returned.
    if (!*text)
        *text = static_cast<char *>(sysmem_newptrclear(1));
    return x->editor ? 0 : -1;
}

long jed_getpath(t_jed *x, short *path)
{
    if (path)
        *path = x->path;
    return 0;
}

// Passes the request to the editor and frees nothing itself; jed_close is what ends the object.
void jed_wclose(t_jed *x) { ask_editor(x, "wclose"); }

// Closing: the window's place is remembered under its title, and the object goes.
void jed_close(t_jed *x)
{
    // Has to come before the free, as both the key and the place are read from the object.
    jed_savewindowlocation(x, jed_location_key(x));
    // This runs jed_free, which hands the text to the owner. Nothing may use x afterwards.
    object_free(&x->ob);
}

// A scratch text closes without asking; the owner may change the answer. An owner whose class shows
// views in boxes gets the save question with all its buttons.
void jed_okclose(t_jed *x, char *prompt, short *result)
{
    static symbol *const okclose = gensym("okclose");
    // The default is written before the owner is called, so an owner that leaves result alone
    // accepts it, and one without "okclose" has no say.
    if (result)
        *result = x->scratch ? 3 : 0;
    if (!x->owner || !zgetfn(x->owner, okclose))
        return;
    if (object_class(x->owner)->flags & BOXF_BOXVIEW)
        wind_clearnosave();
    object_method(x->owner, okclose, prompt, result);
}

// "filename" (name, path): the text's file, which also titles the window.
long jed_filename(t_jed *x, const char *name, long path)
{
    // Path, file name and title are all set before the syntax is looked at again, so that step
    // sees the new state.
    x->path = static_cast<short>(path);
    x->filename = gensym(name ? name : "");
    jed_set_title_symbol(x, &x->title, x->filename);
    jed_syntaxmaybechanged(x);
    return 0;
}

long jed_saveto_message(t_jed *x, const char *name, long path) { return jed_saveto(x, name, static_cast<short>(path)); }

// Answers 0 even without an editor; the caller tells the difference by the null object in out.
long jed_getwind(t_jed *x, object **out)
{
    if (out)
        *out = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    return 0;
}

// Gives the frame both as the return value and through out, which may be null.
void *jed_getcomponent(t_jed *x, juce::Component **out)
{
    juce::Component *frame = jed_juce_editor_frame(x->editor);
    if (out)
        *out = frame;
    return frame;
}

// Asks the owner first, through a typed function pointer that fits the three arguments. The
// default is a new block with one entry; this object keeps no pointer to it, so it belongs to the
// caller. If the allocation fails, count is left as it was.
long jed_gettypelist(t_jed *x, long *count, uint32_t **types)
{
    static symbol *const gettypelist = gensym("gettypelist");
    if (method m = owner_method(x, gettypelist))
        return reinterpret_cast<long>(vorl::as_fn<void *(*)(object *, long *, uint32_t **)>(m)(x->owner, count, types));
    *types = static_cast<uint32_t *>(sysmem_newptr(sizeof(uint32_t)));
    if (*types) {
        **types = 0x54455854;  // 'TEXT'
        *count = 1;
    }
    return 0;
}

// The default writes 5 bytes, four characters and the terminator, so the caller's buffer must hold
// at least that; an owner's answer may need more.
long jed_getdefext(t_jed *x, char *extension)
{
    static symbol *const getdefext = gensym("getdefext");
    if (owner_method(x, getdefext))
        return reinterpret_cast<long>(object_method(x->owner, getdefext, extension));
    std::strcpy(extension, ".txt");
    return 0;
}

long jed_getdeftype(t_jed *x, uint32_t *type)
{
    static symbol *const getdeftype = gensym("getdeftype");
    if (owner_method(x, getdeftype))
        return reinterpret_cast<long>(object_method(x->owner, getdeftype, type));
    *type = 0x54455854;  // 'TEXT'
    return 0;
}

// Unlike the other file type questions this one has no default: without an owner's method the list
// is untouched and the answer is -1.
long jed_getfiletypelist(t_jed *x, void *list)
{
    static symbol *const getfiletypelist = gensym("getfiletypelist");
    if (owner_method(x, getfiletypelist))
        return reinterpret_cast<long>(object_method(x->owner, getfiletypelist, list));
    return -1;
}

// The owner's return value counts only if it also sets handled. Returning 0 with handled at 1
// answers 0, while returning 0 with handled left at 0 falls through to this object's own command
// state.
long jed_updatecommand(t_jed *x, symbol *command)
{
    static symbol *const updatecommand = gensym("updatecommand");
    if (owner_method(x, updatecommand)) {
        long handled = 0;
        const auto answer = reinterpret_cast<long>(object_method(x->owner, updatecommand, command, &handled));
        if (handled)
            return answer;
    }
    return object_commandenabled(x, command);
}

void jed_fontinfochanged(t_jed *x)
{
    symbol *name = nullptr;
    double size = 0;
    long face = 0;
    fontpanel_clientwindow_getfontinfo(&x->ob, &name, &size, &face);
    // A missing or empty name and a size of 0 or less keep the current font. The face is taken as
    // it comes, since 0 is a valid value and also the default.
    if (name && !jed_is_empty(name))
        x->fontname = name;
    if (size > 0)
        x->fontsize = size;
    x->fontface = static_cast<char>(face);
    jed_setfont(x);
}

void jed_errorstatuschanged(t_jed *x) { ask_editor(x, "errorstatuschanged"); }

// The owner's error status for the status line (a symbol; null for none).
void jed_geterrorstatus(t_jed *x, symbol **status)
{
    // Without an owner's method status is not written, so the caller has to set it to null
    // beforehand.
    static symbol *const geterrorstatus = gensym("geterrorstatus");
    if (owner_method(x, geterrorstatus))
        object_method(x->owner, geterrorstatus, status);
}

void jed_scroll(t_jed *x, long a, long b) { jed_tell_editor(x, "scroll", a, b); }
void jed_findnext(t_jed *x) { ask_editor(x, "findnext"); }
void jed_findprev(t_jed *x) { ask_editor(x, "findprev"); }
void jed_finddone(t_jed *x) { ask_editor(x, "finddone"); }
// Stands behind the find messages that are accepted without any effect, such as "findtextchanged".
void jed_nothing(t_jed *) {}
void jed_selectline(t_jed *x, long line) { jed_tell_editor(x, "selectline", line); }
void jed_normalize(t_jed *x) { ask_editor(x, "normalize"); }
void jed_setnewlinechars(t_jed *x, const char *chars) { jed_tell_editor(x, "setnewlinechars", chars); }

long jed_clearerrors(t_jed *x, symbol *, long, atom *, atom *result)
{
    // The editor drops its annotations first, because they point at the records which the next
    // step frees.
    ask_editor(x, "clearerrors");
    clear_errors(x);
    if (result)
        atom_setlong(result, 0);
    return 0;
}

// Takes one dictionary that describes an error. Anything else is ignored, and the answer is 0 in
// each case, so a sender cannot tell whether the record was taken.
long jed_seterror(t_jed *x, symbol *, long argc, atom *argv, atom *result)
{
    if (result)
        atom_setlong(result, 0);
    if (argc < 1 || atom_gettype(argv) != AT_OBJECT)
        return 0;
    auto *record = static_cast<_dictionary *>(atom_getobj(argv));
    if (object_classname(record) != _common_symbols->s_dictionary)
        return 0;
    // A clone is kept, so the sender remains free to change or free its own dictionary.
    _dictionary *copy = dictionary_clone(record);
    if (!copy)
        return 0;
    jed_tell_editor(x, "addannotation", copy);
    // The editor and the list now share one pointer. The list is the owner, so the record lives
    // until "clearerrors" or the end of the window.
    linklist_append(x->errors, copy);
    return 0;
}

// Attributes.

long jed_gettitle(t_jed *x, void *, long *argc, atom **argv)
{
    // Answers the key under which the window's place is saved, not the raw title field, so a
    // reader sees the same name the saved place uses.
    return vorl::patcher::out_symbol(jed_location_key(x), argc, argv);
}

long jed_settitle(t_jed *x, void *, long argc, atom *argv)
{
    jed_set_title_symbol(x, &x->title, argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : empty());
    return 0;
}

// Sets the name alone. The "filename" message also sets the path and the title, so after this
// attribute changes, those two still hold their earlier values.
long jed_setfilename(t_jed *x, void *, long argc, atom *argv)
{
    jed_set_title_symbol(x, &x->filename, argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : empty());
    jed_syntaxmaybechanged(x);
    return 0;
}

// The value is worked out by jed_getsyntax at each reading instead of being copied from the field.
long jed_getsyntaxattr(t_jed *x, void *, long *argc, atom **argv)
{
    return vorl::patcher::out_symbol(jed_getsyntax(x), argc, argv);
}

long jed_setsyntaxattr(t_jed *x, void *, long argc, atom *argv)
{
    x->syntax = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : empty();
    return 0;
}

// A non-zero value goes through jed_show each time, so the place is restored and "vis" sent again
// even for a window already showing. Without an argument nothing changes and the answer is -1.
long jed_setvisible(t_jed *x, void *, long argc, atom *argv)
{
    if (argc < 1)
        return -1;
    if (atom_getlong(argv) != 0) {
        jed_show(x);
    } else if (x->visible) {
        jed_invis(x);
    }
    return 0;
}

// Writes the flag that "visible" also uses, but shows or hides nothing. After a 0 here jed_invis
// sends no message, as it takes the window for hidden.
long jed_setlistwindow(t_jed *x, void *, long argc, atom *argv)
{
    if (argc > 0)
        x->visible = static_cast<char>(atom_getlong(argv) ? 255 : 0);
    return 0;
}

long jed_getwindattr(t_jed *x, void *, long *argc, atom **argv)
{
    object *window = nullptr;
    jed_getwind(x, &window);
    return vorl::patcher::out_object(window, argc, argv);
}

// The file's whole path name when its folder is a registered one, else the bare file name.
long jed_getfilepath(t_jed *x, void *, long *argc, atom **argv)
{
    char name[VORL_PATH_CHARS] = {};
    const bool registered = x->path < 0 && !jed_is_empty(x->filename);
    // If the whole path name cannot be built, this falls through to the bare file name, so the
    // attribute answers a symbol either way.
    if (registered && path_topathname(x->path, x->filename->name, name) == 0)
        return vorl::patcher::out_symbol(gensym(name), argc, argv);
    return vorl::patcher::out_symbol(x->filename, argc, argv);
}

void jed_updatecolors_deferred(t_jed *x, symbol *, long, atom *) { ask_editor(x, "updatecolors"); }

// The value is ignored; setting the attribute is just the signal that colours changed. jed_make
// links it to "jed_background", and the update is deferred at low priority instead of running
// inside the setter.
long jed_setdummycolor(t_jed *x, void *, long, atom *)
{
    defer_low(x, vorl::as_method(jed_updatecolors_deferred), nullptr, 0, nullptr);
    return 0;
}

long jed_getdummycolor(t_jed *, void *, long *argc, atom **argv)
{
    // Nothing is stored for this attribute, so a reader gets four zeros whatever was set.
    const double none[4] = {0, 0, 0, 0};
    return vorl::patcher::out_doubles(none, 4, argc, argv);
}

// The two preferences of the text editor font, which new windows take.
long pref_getfontname(object *, void *, long *argc, atom **argv)
{
    return vorl::patcher::out_symbol(s_jed_default_fontname, argc, argv);
}

long pref_setfontname(object *, void *, long argc, atom *argv)
{
    // The name passes through the fixed-width check before it becomes the default. Open windows
    // keep the font they copied in jed_make.
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL)
        s_jed_default_fontname = fontpanel_enforce_fixedwidth(atom_getsym(argv));
    return 0;
}

long pref_getfontsize(object *, void *, long *argc, atom **argv)
{
    const double size = s_jed_default_fontsize;
    return vorl::patcher::out_doubles(&size, 1, argc, argv);
}

long pref_setfontsize(object *, void *, long argc, atom *argv)
{
    // A size of 0 or less is ignored and the earlier default stays.
    if (argc > 0 && atom_getfloat(argv) > 0)
        s_jed_default_fontsize = atom_getfloat(argv);
    return 0;
}

void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;
    // For attributes with a field in t_jed: where the getter or setter is null, the value is read
    // from or written to that offset directly, so the type given must match the field's.
    const auto offset = [c](const char *name, symbol *type, long flags, method get, method set, size_t at) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, get, set, static_cast<long>(at))));
    };
    // For attributes without a field behind them: the getter has to produce the value.
    const auto computed = [c](const char *name, symbol *type, long flags, method get, method set) {
        class_addattr(c, static_cast<object *>(attribute_new(name, type, flags, get, set)));
    };
    jed_add_place_attributes(c);
    offset("dirty", cs->s_char, 0, nullptr, nullptr, offsetof(t_jed, dirty));
    offset("visible", cs->s_char, 0, nullptr, as_method(jed_setvisible), offsetof(t_jed, visible));
    // Shares its field with "visible"; the two differ only in their setters.
    offset("listwindow", cs->s_char, 0, nullptr, as_method(jed_setlistwindow), offsetof(t_jed, visible));
    offset("scratch", cs->s_char, 0, nullptr, nullptr, offsetof(t_jed, scratch));
    offset("filename", cs->s_symbol, 0, nullptr, as_method(jed_setfilename), offsetof(t_jed, filename));
    offset("title", cs->s_symbol, 0, as_method(jed_gettitle), as_method(jed_settitle), offsetof(t_jed, title));
    computed("syntax", cs->s_symbol, 0, as_method(jed_getsyntaxattr), as_method(jed_setsyntaxattr));
    computed("wind", cs->s_object, kReadOnly, as_method(jed_getwindattr), nullptr);
    computed("filepath", cs->s_symbol, kReadOnly, as_method(jed_getfilepath), nullptr);
    computed("dummycolor", cs->s_float64, 0, as_method(jed_getdummycolor), as_method(jed_setdummycolor));
    class_attr_addattr_parse(c, "dummycolor", "paint", cs->s_long, 0, "1");
}

void add_messages(vorlclass *c)
{
    using vorl::as_method;
    // These handlers are registered as AT_DIRECT although their C signatures differ widely. A
    // sender has to pass just the arguments the function declares, and changing a signature here
    // means changing its senders too.
    const struct {
        method m;
        const char *name;
    } direct[] = {
        {as_method(jed_filename), "filename"},
        {as_method(jed_getfiletypelist), "getfiletypelist"},
        {as_method(jed_gettypelist), "gettypelist"},
        {as_method(jed_getdefext), "getdefext"},
        {as_method(jed_getdeftype), "getdeftype"},
        {as_method(jed_getwind), "getwind"},
        {as_method(jed_getcomponent), "getcomponent"},
        {as_method(jed_vis), "vis"},
        {as_method(jed_invis), "invis"},
        {as_method(jed_normalize), "normalize"},
        {as_method(jed_setnewlinechars), "setnewlinechars"},
        {as_method(jed_settext), "settext"},
        {as_method(jed_settextwithlength), "settextwithlength"},
        {as_method(jed_gettext), "gettext"},
        {as_method(jed_getpath), "getpath"},
        {as_method(jed_inserttext), "inserttext"},
        {as_method(jed_okclose), "okclose"},
        {as_method(jed_close), "close"},
        {as_method(jed_wclose), "wclose"},
        {as_method(jed_saveto_message), "saveto"},
        {as_method(jed_updatecommand), "updatecommand"},
        {as_method(jed_fontinfochanged), "fontinfochanged"},
        {as_method(jed_errorstatuschanged), "errorstatuschanged"},
        {as_method(jed_geterrorstatus), "geterrorstatus"},
        // With no external editor to hand texts to, opening the window shows it.
        {as_method(jed_vis), "openwindow"},
        {as_method(jed_findnext), "findnextclicked"},
        {as_method(jed_findnext), "findreturnkeypressed"},
        {as_method(jed_findprev), "findprevclicked"},
        {as_method(jed_finddone), "finddoneclicked"},
        {as_method(jed_nothing), "findselectallclicked"},
        {as_method(jed_nothing), "findtextchanged"},
        {as_method(jed_nothing), "findresults1clicked"},
        {as_method(jed_nothing), "findresults2clicked"},
        {as_method(jed_selectline), "selectline"},
    };
    for (const auto &m : direct)
        class_addmethod(c, m.m, m.name, AT_DIRECT, 0);
    // Registered with typed arguments, unlike the table above, so it can be sent as an ordinary
    // message with two integers.
    class_addmethod(c, as_method(jed_scroll), "scroll", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(jed_clearerrors), "clearerrors", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(jed_seterror), "seterror", AT_VARARGS_RESULT, 0);
}

}  // namespace

// Can be called any number of times, and jed_new does so for each window; after the first
// registration it returns at once.
void jed_initclass()
{
    if (g_class || class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jed))
        return;
    using vorl::as_method;
    // Set only while no default exists, so a font chosen earlier is kept. It must be in place
    // before the first jed_make, which copies it.
    if (!s_jed_default_fontname)
        s_jed_default_fontname = gensym(juce::Font::getDefaultMonospacedFontName().toRawUTF8());
    vorlclass *c = class_new("jed", as_method(jed_make), as_method(jed_free), sizeof(t_jed), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(t_jed, obex));
    add_messages(c);
    add_attributes(c);
    jed_add_commands(c);
    fontpanel_clientwindow_initclass(c);
    preferences_define("jed_fontname", "symbol", "Text Editor Font", "font", "Font", 0, as_method(pref_getfontname),
                       as_method(pref_setfontname), PREFERENCES_INVISIBLE);
    preferences_define("jed_fontsize", "float64", "Text Editor Font Size", nullptr, "Font", 0,
                       as_method(pref_getfontsize), as_method(pref_setfontsize), PREFERENCES_INVISIBLE);
    // Registered after messages, attributes and commands are added, so the class is complete by
    // the time it can be found by name.
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
    jed_initsyntax();
    jed_juce_editor_initclass();
}

void jed_freeownerless()
{
    // Freeing an editor runs jed_free, which erases it from the set. The first element is
    // therefore fetched afresh each turn; an iterator kept across the free would be invalid.
    while (!ownerless().empty())
        object_free(&(*ownerless().begin())->ob);
}

// The two atoms match what jed_make reads: owner first, then flags. A null owner gives an editor
// that jed_freeownerless can free at quit.
object *jed_new(object *owner, long flags)
{
    jed_initclass();
    atom a[2];
    atom_setobj(a, owner);
    atom_setlong(a + 1, flags);
    return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jed, 2, a);
}

namespace vorl::views {

// Fetches the text by message, copies it into the string and frees the block. Without an editor
// the result is an empty string, as the -1 is not passed on.
std::string jed_text(object *editor)
{
    char *text = nullptr;
    object_method(editor, gensym("gettext"), &text);
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    return out;
}

bool jed_isshowing(object *editor)
{
    // The class is checked before the cast, so any object can be passed in; one of another class
    // answers false, as does any object before the class exists.
    if (!g_class || object_class(editor) != g_class)
        return false;
    JedFrameComponent *frame = jed_juce_editor_frame(reinterpret_cast<t_jed *>(editor)->editor);
    // A frame can exist while its window is hidden or minimised, so JUCE is asked instead of
    // trusting the visible flag.
    return frame && frame->isShowing();
}

// Null for an object of another class; the check comes first because the cast is valid only for a
// t_jed.
JedFrameComponent *jed_frame(object *editor)
{
    return g_class && object_class(editor) == g_class ? jed_juce_editor_frame(reinterpret_cast<t_jed *>(editor)->editor)
                                                      : nullptr;
}

}  // namespace vorl::views
