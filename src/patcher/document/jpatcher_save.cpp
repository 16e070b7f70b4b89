// jpatcher_save.cpp: saving a patcher. The text is built from the patcher dictionary (sorted while the
// sort-on-save switch is on) and written under a temporary name in the file's own folder; only a whole
// file is renamed over the old one, so a failed or interrupted save leaves the old file as it was.
#include "patcher/document/jpatcher_save.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/path/path_replace.h"
#include "patcher/controller/jpatcher_dirty.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/filewatcher.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t save_context = 13;

symbol *sym(const char *text) { return gensym(text); }
symbol *s_filewatcher() { static symbol *const s = gensym("##filewatcher##"); return s; }

// Packs four characters with the first in the highest byte: "JSON" becomes 0x4A534F4E. The text
// must have at least four characters. The casts to uint8_t keep a character above 0x7F from
// spreading its sign into the other bytes.
uint32_t code_of(const char *text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// Saving happens only in the editor targets and the hosted edition.
bool saving_allowed() { return vorl_core_is_vorl_target_editor() || vorl_core_is_vorl_target_kvz(); }

// A missing entry gives null, so callers use this both to fetch an object and to test for a mark
// such as "frozen".
object *stored(_jpatcher *p, const char *key)
{
    object *value = nullptr;
    return object_obex_lookup(p, sym(key), &value) == 0 ? value : nullptr;
}

// Both parts are needed: a folder without a file name, or a name without a folder, doesn't count
// as a file to save over.
bool has_file(_jpatcher *p) { return p->vol != 0 && p->filename && p->filename->name[0]; }

object *first_view(_jpatcher *p)
{
    return p->views && linklist_getsize(p->views) > 0 ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

// The patcher holds its watcher under this key and in no field, so storing and removing it must
// use the same name as s_filewatcher.
t_filewatcherclient *watcher_of(_jpatcher *p)
{
    return reinterpret_cast<t_filewatcherclient *>(stored(p, "##filewatcher##"));
}

// The four characters of another namespace: its fifth, then its first three upper-cased; a name too
// short to have one of them gives a space in its place rather than a byte past its end.
uint32_t namespace_code(symbol *name_space)
{
    const char *text = name_space->name;
    const size_t length = std::strlen(text);
    auto at = [&](size_t i) -> char {
        if (i >= length)
            return ' ';
        const char c = text[i];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    // The fifth character keeps its case. "abcdef" gives "eABC", and "ab" gives " AB " with a
    // space at each end.
    const char code[4] = {length > 4 ? text[4] : ' ', at(0), at(1), at(2)};
    return code_of(code);
}

// Device kinds: the code a device's project answers and the name the container writer is given.
struct DeviceKind {
    const char *code;
    const char *name;
};
// The first entry is also the fallback of both lookups, so moving it changes what an unknown kind
// becomes. Each code must be exactly four characters, since code_of and put_tag read that many.
constexpr DeviceKind device_kinds[] = {{"aaaa", "audio"},
                                       {"mmmm", "midi"},
                                       {"iiii", "instrument"},
                                       {"nagg", "notealgorithm_generator"},
                                       {"natt", "notealgorithm_transformation"}};

// A code of 0, as wrap_device passes for a device without a project, matches no entry and gives
// audio.
const DeviceKind &kind_of_code(uint32_t code)
{
    for (const DeviceKind &kind : device_kinds)
        if (code_of(kind.code) == code)
            return kind;
    return device_kinds[0];
}

// A null name gives audio too.
const DeviceKind &kind_of_name(symbol *name)
{
    for (const DeviceKind &kind : device_kinds)
        if (name && std::strcmp(kind.name, name->name) == 0)
            return kind;
    return device_kinds[0];
}

// Save bangs: every object of the tree with a "savebang" method, subpatchers before their holders.
long savebang_objects(_jpatcher *p, void *)
{
    if (p->boxes)
        linklist_funall(p->boxes, [](void *item, void *) -> long {
            static symbol *const savebang = gensym("savebang");
            object *x = item ? jbox_getobject(static_cast<t_jbox *>(item)) : nullptr;
            if (method m = x ? zgetfn(x, savebang) : nullptr)
                m(x);
            return 0;
        }, nullptr);
    return 0;
}

// A device's frozen data from its project, or the patcher's text. 0 or the project's error.
long make_data(_jpatcher *p, char ***h)
{
    // The frozen data is used only when the type is a device, the "frozen" entry is stored and
    // there is a project. An unfrozen device is saved as patcher text like any other patcher.
    static symbol *const buildtohandle = gensym("buildtohandle");
    if (jpatcher_filetype(p) == code_of("kvxd") && stored(p, "frozen") && p->project) {
        post("freezing device...");
        method build = zgetfn(p->project, buildtohandle);
        // A project without the build method counts as an error, which makes jpatcher_saveto give
        // up before it touches the file.
        const long err = build ? reinterpret_cast<long>(build(p->project, h, 1L, 0L)) : -1;
        if (err)
            return err;
        post("freeze complete");
        return 0;
    }
    return jpatcher_savetohandle(p, h);
}

// The device's container, through the global object when it writes containers, else directly.
void wrap_device(_jpatcher *p, symbol *name, short path)
{
    // Either way only the name and folder are handed on, not the data: the container is made from
    // the file on disk, so that file must have been written first.
    static symbol *const makekvxd = gensym("makekvxd");
    long code = 0;
    if (method kind = p->project ? zgetfn(p->project, sym("getkvxdtype")) : nullptr)
        code = reinterpret_cast<long>(kind(p->project));
    symbol *browser = p->project ? object_attr_getsym(p->project, sym("browsertext")) : nullptr;
    symbol *kind = sym(kind_of_code(static_cast<uint32_t>(code)).name);
    auto *global = static_cast<object *>(sym("vorl")->thing);
    if (global && zgetfn(global, makekvxd)) {
        atom av[4];
        atom_setsym(av, kind);
        atom_setsym(av + 1, name);
        atom_setlong(av + 2, path);
        // The browser text is an optional fourth argument; without it the message has three atoms.
        const bool with_text = browser && browser->name[0];
        if (with_text)
            atom_setsym(av + 3, browser);
        object_method_typed(global, makekvxd, with_text ? 4 : 3, av, nullptr);
        return;
    }
    jpatcher_makekvxd(kind, name, path, browser);
}

// The lowest byte goes first, so 4 is written as 04 00 00 00. This is the reverse of the order in
// code_of, which is why tags go out as text through put_tag and not as packed numbers.
void put_u32(std::string &out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void put_tag(std::string &out, const char *tag) { out.append(tag, 4); }

void set_dirty(_jpatcher *p, long dirty) { object_attr_setlong(p, _common_symbols->s_dirty, dirty); }

// These take the symbol, count and atoms of a deferred call and ignore them; the work is in the
// public functions, which can also be called directly.
void deferred_write(_jpatcher *p, symbol *, long, atom *) { jpatcher_dowrite(p); }
void deferred_writeas(_jpatcher *p, symbol *, long, atom *) { jpatcher_dowriteas(p); }
void deferred_dispose(_jpatcher *p, symbol *, long, atom *) { jpatcher_dodispose(p); }

void jpatcher_write(_jpatcher *p)
{
    if (saving_allowed())
        defer_low(p, vorl::as_method(deferred_write), nullptr, 0, nullptr);
}

void jpatcher_writeas(_jpatcher *p)
{
    if (saving_allowed())
        defer_low(p, vorl::as_method(deferred_writeas), nullptr, 0, nullptr);
}

// The patcher is freed from the deferred call and not while its own "dispose" message is still
// running. Unlike the two writes, this doesn't depend on saving being allowed.
void jpatcher_dispose(_jpatcher *p) { defer_low(p, vorl::as_method(deferred_dispose), nullptr, 0, nullptr); }
// The editor's "dirty" follows the editing history alone: setting it is accepted and changes nothing.
void jpatcher_dirty(_jpatcher *p) { set_dirty(p, 1); }
// A clean patcher is at its saved state: the histories' current serial numbers of the patcher and of the
// embedded subpatchers saved with it become the saved ones.
void jpatcher_clean(_jpatcher *p)
{
    jpatcher_marksaved(p);
    set_dirty(p, 0);
}

}  // namespace

// With a view, the save is handed to the view. Without one, the patcher is written straight to its
// own file, and a patcher that has neither is left unsaved.
void jpatcher_dowrite(_jpatcher *p)
{
    // Checked again here because this function can be reached without the deferring message.
    if (!saving_allowed())
        return;
    if (object *view = first_view(p))
        object_method(view, sym("rawwindsave"));
    else if (has_file(p))
        jpatcher_saveto(p, nullptr, p->filename, static_cast<short>(p->vol), 0);
}

// Without a view nothing is written, even if the patcher has a file.
void jpatcher_dowriteas(_jpatcher *p)
{
    if (!saving_allowed())
        return;
    if (object *view = first_view(p))
        object_method(view, sym("rawwindsaveas"));
}

// A patcher held by a box goes by way of that box, so the box isn't left pointing at a freed
// patcher.
void jpatcher_dodispose(_jpatcher *p)
{
    if (p->box)
        object_free(p->box);
    else
        object_free(p);
}

// Both the project and the stored mark are needed; a project alone doesn't make the patcher a
// device.
long jpatcher_holdskvxd(_jpatcher *p) { return p && p->project && stored(p, "##kvxd##") ? 1 : 0; }

// The order of the tests decides the type: a device stays a device even if it also has snippet
// information, and the namespace counts only when neither applies. A null patcher gives 0.
uint32_t jpatcher_filetype(_jpatcher *p)
{
    static symbol *const getpatcherfiletype = gensym("getpatcherfiletype");
    if (!p)
        return 0;
    if (jpatcher_holdskvxd(p))
        return code_of("kvxd");
    if (stored(p, "snippetinfo"))
        return code_of("vSnp");
    // No namespace is treated as the box namespace, which gives plain JSON.
    symbol *name_space = p->classnamespace ? p->classnamespace : _common_symbols->s_box;
    if (name_space == _common_symbols->s_box)
        return code_of("JSON");
    // In another namespace the associated object may name the type itself; only without such a
    // method is a code made from the namespace's name.
    if (method answer = p->assoc ? zgetfn(p->assoc, getpatcherfiletype) : nullptr)
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(answer(p->assoc)));
    return namespace_code(name_space);
}

// Gives the empty symbol for a null patcher and for a type that has no symbol, so callers get no
// null.
symbol *jpatcher_getfiletype(_jpatcher *p)
{
    const uint32_t type = jpatcher_filetype(p);
    if (!type)
        return ps_;
    symbol *s = nullptr;
    fileformat_filetypetosym(type, &s);
    return s ? s : ps_;
}

long jpatcher_savetohandle(_jpatcher *p, char ***h) { return jpatcher_dosavetohandle(p, h); }

long jpatcher_savezarndevicetohandle(_jpatcher *p, char ***h) { return jpatcher_dosavetohandle(p, h); }

// The result is 0 in every case, so success must be read from the handle: it stays null if the
// text could not be made. jpatcher_saveto turns such a null into an error and leaves the old file
// alone.
long jpatcher_dosavetohandle(_jpatcher *p, char ***h)
{
    if (h)
        *h = nullptr;
    if (!p || !h || !saving_allowed())
        return 0;
    // There must be no return between this and the matching end, or the event context would stay
    // open.
    eventcontext_begin(save_context, 0, 0, p);
    // The save bangs go out before the dictionary is filled, so what the objects change in answer
    // still reaches the text.
    jpatcher_traverse_flags(p, savebang_objects, nullptr, JPATCHER_TRAVERSE_POSTORDER);
    t_jsonwriter *writer = jsonwriter_new();
    _dictionary *d = dictionary_new();
    if (writer && d) {
        jpatcher_appendtodictionary(p, d);
        if (jpatcher_getsortdictonsave())
            jpatcher_sortdictionary(d);
        if (jsonwriter_writedictionary(writer, &d->ob) == 0) {
            // The output is detached before it is fetched because the writer is freed below while
            // the handle lives on. The caller owns the handle and frees it with sysmem_freehandle.
            jsonwriter_detachoutput(writer, 1);
            jsonwriter_getoutput(writer, h);
        }
    }
    if (d)
        object_free(d);
    if (writer)
        object_free(writer);
    eventcontext_end();
    return 0;
}

// Returns -1 without a patcher or a name, and 0 without writing where saving isn't allowed, so 0
// alone doesn't prove that a file was written. Other failures return the error of the step that
// failed.
long jpatcher_saveto(_jpatcher *p, object *view, symbol *name, short path, long flags)
{
    if (!p || !name || !name->name[0])
        return -1;
    if (!saving_allowed())
        return 0;
    // With bit 0 of the flags set, a subpatcher without a file saves the nearest holder that has
    // one. From here on p is that holder, and its own name and folder replace the ones passed in.
    // If no holder has a file, the name and folder stay as passed, but p is the outermost patcher
    // reached.
    if ((flags & 1) && !has_file(p) && p->box) {
        while (!has_file(p) && p->box && jpatcher_getparentpatcher(p))
            p = jpatcher_getparentpatcher(p);
        if (has_file(p)) {
            name = p->filename;
            path = static_cast<short>(p->vol);
        }
    }
    (void)view;
    // A stored "saver" object gets the first chance at the save. The result is preset to a null
    // object, and a saver that leaves it so declines, which lets the ordinary save go on. Any
    // other result means that the saver dealt with it.
    if (object *saver = stored(p, "saver")) {
        char **text = nullptr;
        jpatcher_savetohandle(p, &text);
        atom result;
        atom_setobj(&result, nullptr);
        atom av[3];
        atom_setobj(av, p);
        atom_setobj(av + 1, text);
        atom_setobj(av + 2, &result);
        object_method_typed(saver, sym("goandsave"), 3, av, nullptr);
        // The text is lent to the saver for the length of the call and freed here.
        sysmem_freehandle(text);
        if (atom_gettype(&result) != AT_OBJECT || atom_getobj(&result))
            return 0;
    }
    // Both the name symbol and the folder must match; the same name in another folder is a save to
    // a different file.
    const bool own_file = has_file(p) && p->filename == name && p->vol == path;
    const uint32_t type = jpatcher_filetype(p);
    char **data = nullptr;
    // The data is made before the watcher is stopped, so this early return can't leave the file
    // unwatched.
    if (const long err = make_data(p, &data))
        return err;
    // The watcher pauses only when its own file is being written, so that the patcher's own save
    // isn't taken for a change from outside.
    t_filewatcherclient *watcher = own_file ? watcher_of(p) : nullptr;
    if (watcher)
        filewatcherclient_stop(watcher);
    // Only a frozen device is written as binary data; an unfrozen one is still text at this point.
    const bool text = type != code_of("kvxd") || !stored(p, "frozen");
    vorl_err err = data ? vorl::files::write_replacing(name->name, path, type, data, text) : vorl_err{VORL_ERR_GENERIC};
    if (err)
        error("jpatcher_saveto: error %d writing %s", static_cast<int>(err), name->name);
    // The wrapping reads the file back from disk, so it comes after the write. It can write the
    // watched file a second time, so it comes before the watcher is started again.
    if (type == code_of("kvxd"))
        wrap_device(p, name, path);
    if (watcher)
        filewatcherclient_start(watcher);
    sysmem_freehandle(data);
    if (err)
        return err;
    // This must be cleared before jpatcher_filename runs, which otherwise would record the name as
    // the original file name and leave filename as it was.
    p->legacyformat = 0;
    // The patcher takes on the new name and becomes clean if it was saved to its own file, is an
    // edited abstraction or has no parent. A plain subpatcher saved to some other file is only a
    // copy: it keeps its name and its dirty state.
    if ((p->editedabstraction && !own_file) || own_file || !jpatcher_getparentpatcher(p)) {
        symbol *const named_before = p->name;
        jpatcher_filename(p, name, path);
        jpatcher_clean(p);
        // Saved under a new name, the patcher's snapshots take it as their origin.
        if (p->snapshots && p->name != named_before)
            object_method(p->snapshots, sym("rewriteorigin"), p->name);
    }
    // The watcher is looked up again because jpatcher_filename may have freed the earlier one and
    // stored another.
    if (own_file && watcher_of(p))
        filewatcherclient_notifyotherclients(watcher_of(p));
    p->originalfilename = ps_;
    return 0;
}

// Gives the patcher its name without the suffix, its folder and a watcher that fits them. It is
// the step that makes a file the patcher's own, so has_file and later saves depend on it.
void jpatcher_filename(_jpatcher *p, symbol *name, short path)
{
    if (!p || !name)
        return;
    char stripped[512] = {};
    // At most 511 characters are copied and the buffer starts zeroed, so the text is ended even
    // when a long name is cut.
    std::strncpy(stripped, name->name, sizeof stripped - 1);
    // A file in the legacy format is remembered only as the original file name. The filename field
    // isn't set, so this load doesn't make the old file the target of the next save.
    if (p->legacyformat) {
        const uint32_t patcher_types[] = {code_of("JSON"), code_of("vSnp"), code_of("kvxd"), code_of("TEXT")};
        fileformat_stripsuffix(stripped, patcher_types, 4);
        p->name = sym(stripped);
        p->originalfilename = name;
    } else {
        const uint32_t type = jpatcher_filetype(p);
        fileformat_stripsuffix(stripped, &type, 1);
        p->name = sym(stripped);
        p->filename = name;
    }
    p->vol = path;
    t_filewatcherclient *watcher = watcher_of(p);
    // A watcher for another file is useless now. It is taken out of the store before it is freed,
    // so that watcher_of can't return a dead object.
    if (watcher && !filewatcherclient_matchkeyforpath(watcher, path, name->name)) {
        object_obex_chuck(p, s_filewatcher());
        object_free(watcher);
        watcher = nullptr;
    }
    // Only negative folder identifiers get a watcher; with another value the patcher is left
    // without one.
    if (!watcher && path < 0) {
        watcher = filewatcherclient_new(&p->p_ob, path, name->name);
        if (watcher)
            object_obex_store(p, s_filewatcher(), reinterpret_cast<object *>(watcher));
    }
    if (watcher)
        filewatcherclient_start(watcher);
    // The notifications come last, so that a listener that reads the name, file or folder gets the
    // new values.
    object_notify(p, sym("filepath"), nullptr);
    object_notify(p, _common_symbols->s_title, nullptr);
    // The views (and through them the window) hear it as they hear every change of the title: the name
    // the patcher now has after a first save replaces the untitled one.
    jpatcher_patchernotify(p, _common_symbols->s_title);
}

// Gives the full path for a negative folder identifier. If there is none, or it can't be turned
// into a path, the bare file name is returned, and without a file name the empty symbol.
symbol *jpatcher_getfilepath(_jpatcher *p)
{
    if (!p)
        return ps_;
    const char *file = p->filename ? p->filename->name : "";
    if (p->vol < 0) {
        char full[VORL_PATH_CHARS] = {};
        if (path_topathname(static_cast<short>(p->vol), file, full) == 0)
            return sym(full);
    }
    return file[0] ? p->filename : ps_;
}

// Gives the folder alone. There is no fallback to the file name here: a folder that can't be
// resolved gives the empty symbol.
symbol *jpatcher_getpathname(_jpatcher *p)
{
    char folder[VORL_PATH_CHARS] = {};
    if (p && p->vol < 0 && path_topathname(static_cast<short>(p->vol), "", folder) == 0)
        return sym(folder);
    return ps_;
}

// Does nothing for a null patcher or one without a watcher, so a second call is harmless.
void jpatcher_freefilewatcher(_jpatcher *p)
{
    if (t_filewatcherclient *watcher = p ? watcher_of(p) : nullptr) {
        object_obex_chuck(p, s_filewatcher());
        object_free(watcher);
    }
}

void jpatcher_startfilewatcher(_jpatcher *p)
{
    if (t_filewatcherclient *watcher = p ? watcher_of(p) : nullptr)
        filewatcherclient_start(watcher);
}

// The watcher stays stored while stopped, so jpatcher_startfilewatcher can resume it.
void jpatcher_stopfilewatcher(_jpatcher *p)
{
    if (t_filewatcherclient *watcher = p ? watcher_of(p) : nullptr)
        filewatcherclient_stop(watcher);
}

namespace {

// Whether the two names of the folder are one file (a device saved under its container's own name).
bool same_file(const char *a, const char *b, short path)
{
    char first[VORL_PATH_CHARS] = "", second[VORL_PATH_CHARS] = "";
    // A name that can't be resolved counts as a different file.
    if (path_toabsolutesystempath(path, a, first) != 0 || path_toabsolutesystempath(path, b, second) != 0)
        return false;
    std::error_code ignored;
    // Equal text settles it at once. The second test finds two spellings of one file, such as a
    // link or a different case on a volume that ignores case. If the container doesn't exist yet,
    // the error goes into the ignored code and the answer is false.
    return std::string_view(first) == second || std::filesystem::equivalent(first, second, ignored);
}

// The container that replaces its own source: the source is read whole first, and the container takes
// its place only once written whole, so the patcher is never lost.
long wrap_in_place(sysfile_handle source, const std::string &head, uint32_t length, const std::string &name,
                   short path)
{
    // One handle holds the whole container: the source is read in behind a gap of the head's size,
    // which is filled once the read has succeeded.
    char **bytes = sysmem_newhandle(static_cast<long>(head.size() + length));
    uint64_t count = length;
    // The read puts the number of bytes it got into count, so a short read is a failure too.
    const bool read = bytes && sysfile_read(source, &count, *bytes + head.size()) == 0 && count == length;
    // The source is closed here on success and failure alike, before its file is replaced; the
    // caller must not close it again.
    sysfile_close(source);
    vorl_err err = read ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    if (!err) {
        std::memcpy(*bytes, head.data(), head.size());
        err = vorl::files::write_replacing(name.c_str(), path, code_of("kvxd"), bytes, false);
    }
    sysmem_freehandle(bytes);
    if (err) {
        error("Could not open %s for writing", name.c_str());
        return -1;
    }
    return 0;
}

}  // namespace

// Builds a device container beside its source: a head of tagged fields, then the source's bytes.
// For kind "midi", no browser text and a source of 100 bytes, the head is "kvpf", 4, "mmmm",
// "ptch", 100, which makes 20 bytes and a file of 120. Returns 0, or -1 on failure.
long jpatcher_makekvxd(symbol *kind, symbol *name, short path, symbol *browser_text)
{
    if (!name || !name->name[0])
        return -1;
    std::string container_name = name->name;
    // Only the last suffix is replaced: "my.beat.json" becomes "my.beat.kvxd". A name without a
    // dot keeps all its characters and gets the suffix added.
    container_name = container_name.substr(0, container_name.rfind('.')) + ".kvxd";
    sysfile_handle source = nullptr;
    if (path_opensysfile(name->name, path, &source, READ_PERM) != 0) {
        error("Could not open %s for writing", container_name.c_str());
        return -1;
    }
    // An empty source makes no container and says nothing.
    int64_t size = 0;
    if (sysfile_geteof(source, &size) != 0 || size <= 0) {
        sysfile_close(source);
        return -1;
    }
    // The length field of the block has 32 bits, so the length is capped at the largest value it
    // can hold, and the copy below stops at the same figure.
    const uint32_t length = size > INT64_C(0xFFFFFFFF) ? UINT32_C(0xFFFFFFFF) : static_cast<uint32_t>(size);
    std::string head;
    put_tag(head, "kvpf");
    put_u32(head, 4);
    put_tag(head, kind_of_name(kind).code);
    if (browser_text && browser_text->name[0]) {
        // The count includes the closing zero, which is written too: "hello" is stored with length
        // 6.
        const size_t text_length = std::strlen(browser_text->name) + 1;
        put_tag(head, "anno");
        put_u32(head, static_cast<uint32_t>(text_length));
        head.append(browser_text->name, text_length);
    }
    put_tag(head, "ptch");
    put_u32(head, length);
    // This must be decided before the container is opened for writing, since cutting it to zero
    // length would empty the source if both are one file.
    if (same_file(name->name, container_name.c_str(), path))
        return wrap_in_place(source, head, length, container_name, path);
    // The container is derived from a source it never touches: it is written where it goes, its
    // patcher block copied from the source in slices rather than held whole.
    sysfile_handle out = nullptr;
    // If the file can't be created, for instance because it exists already, it is opened for
    // writing instead.
    if (path_createsysfile(container_name.c_str(), path, code_of("kvxd"), &out) != 0 &&
        path_opensysfile(container_name.c_str(), path, &out, WRITE_PERM) != 0) {
        sysfile_close(source);
        error("Could not open %s for writing", container_name.c_str());
        return -1;
    }
    // An existing container is emptied first, so that a shorter new one leaves no tail of the old.
    vorl_err err = sysfile_seteof(out, 0);
    uint64_t count = head.size();
    if (!err)
        err = sysfile_write(out, &count, head.data());
    // A slice is at most 4 MiB, so a source of 10 MiB is copied as 4, 4 and 2. The length is above
    // zero here, so the slice isn't empty.
    std::vector<char> slice(std::min<uint64_t>(length, 4u << 20));
    for (uint64_t left = length; !err && left > 0;) {
        uint64_t n = std::min<uint64_t>(left, slice.size());
        err = sysfile_read(source, &n, slice.data());
        // A read that yields no bytes before the length is reached counts as an error; otherwise
        // left would stay the same and the loop would not end.
        if (!err && n == 0)
            err = VORL_ERR_GENERIC;
        if (!err)
            err = sysfile_write(out, &n, slice.data());
        left -= err ? 0 : n;
    }
    sysfile_close(source);
    // The result of closing counts as well, because a write may fail only when the file is closed.
    const vorl_err closed = sysfile_close(out);
    if (err || closed) {
        error("Could not open %s for writing", container_name.c_str());
        return -1;
    }
    return 0;
}

void jpatcher_save_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_write), "write", 0);
    class_addmethod(c, as_method(jpatcher_writeas), "writeas", 0);
    class_addmethod(c, as_method(jpatcher_dispose), "dispose", 0);
    class_addmethod(c, as_method(jpatcher_dirty), "dirty", 0);
    class_addmethod(c, as_method(jpatcher_clean), "clean", 0);
    // The runtime doesn't get "saveto", so it can't be asked by message to write a patcher to a
    // file of the caller's choice.
    if (!(vorl_target_flags_get() & VORL_TARGET_RUNTIME))
        class_addmethod(c, as_method(jpatcher_saveto), "saveto", AT_DIRECT, 0);
    // The methods from here on are registered as direct, so they are called with their own C
    // arguments and not with atoms.
    class_addmethod(c, as_method(jpatcher_savetohandle), "savetohandle", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_savezarndevicetohandle), "savezarndevicetohandle", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_startfilewatcher), "startfilewatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_stopfilewatcher), "stopfilewatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_holdskvxd), "holdskvxd", AT_DIRECT, 0);
}
