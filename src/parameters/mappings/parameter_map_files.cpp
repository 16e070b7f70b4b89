// parameter_map_files.cpp: mapping files (".vorlmap", a JSON dictionary holding exactly a patcher's
// "parameter_map" entry), written from and read into a top-level patcher's table, the read as one
// undoable step; and the box class "mappings", through which a patcher switches mapping mode, opens
// the mappings window and reads and writes mapping files.
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

using vorl::parameters::map_keys;

namespace {

// Its address is handed to the dialogs and to the file search as a list of one accepted type,
// which is why a count of 1 follows it there.
constexpr uint32_t kMappingFileType = 0x766d6170;  // 'vmap'
constexpr const char *kSuffix = ".vorlmap";
// Shared by each file name buffer here and by with_suffix, which assumes its argument is a buffer
// of exactly this size.
constexpr size_t kPathSize = 2048;

// The file name with the mapping suffix: appended to a name without a '.', in place of another suffix.
void with_suffix(char *name)
{
    // Just the last dot counts: "a.b.json" becomes "a.b.vorlmap". The comparison is
    // case-sensitive, and a name that already ends in the suffix is left untouched.
    char *dot = std::strrchr(name, '.');
    if (dot && std::strcmp(dot, kSuffix) == 0)
        return;
    if (dot)
        *dot = 0;
    // The count is the room left after the name and its terminating zero: for "set" it is 2048 - 3
    // - 1 = 2044, so a long name truncates the suffix instead of overrunning the buffer.
    std::strncat(name, kSuffix, kPathSize - std::strlen(name) - 1);
}

// Returns 0 once the file is written and -1 when the dialog gives no file or the write fails. A
// null or empty name goes straight to the dialog.
long dosavemappings(_parameter_map *x, symbol *name)
{
    char filename[kPathSize] = "";
    short path = 0;
    bool dialog = true;
    if (name && name->name[0]) {
        // Three outcomes: a name that resolves supplies both folder and file name; an unresolved
        // plain name such as "set" goes to the default folder, or to the dialog if that folder is
        // 0; an unresolved name containing a separator goes to the dialog.
        if (path_frompotentialpathname(name->name, &path, filename) == 0) {
            dialog = false;
        } else if (!path_getseparator(name->name)) {
            std::strncpy(filename, name->name, kPathSize - 1);
            path = path_getdefault();
            dialog = path == 0;
        }
        with_suffix(filename);
    }
    if (dialog) {
        // strncpy pads the rest of the buffer with zeros, so nothing remains of a name that could
        // not be resolved.
        std::strncpy(filename, "Untitled.vorlmap", kPathSize - 1);
        uint32_t type = kMappingFileType;
        if (interface_saveasdialog_extended(filename, &path, &type, &kMappingFileType, 1) != 0)
            return -1;
    }
    _dictionary *d = dictionary_new();
    parameter_map_appendtodictionary(x->patcher, d);
    const long result = dictionary_write(d, filename, path) == 0 ? 0 : -1;
    object_free(d);
    return result;
}

// A copy of a file's mappings without those of parameters that no box of the patcher has. The
// filtering is done here, before the undoable replacement, so that its undo and redo put back exactly
// what they recorded.
_dictionary *kept_for_boxes(_parameter_map *x, _dictionary *entry)
{
    _dictionary *kept = dictionary_new();
    // Rebuilds the two-level layout, source type and then parameter name. A type's dictionary is
    // made when its first record is kept, so a type whose records are all dropped leaves no empty
    // entry.
    vorl::parameters::map_each_saved(entry, [x, kept](symbol *type, symbol *name, _dictionary *record) {
        if (!parameter_api_box_fromparamname(x->patcher, name))
            return;
        _dictionary *out = vorl::parameters::map_dict_at(kept, type);
        if (!out) {
            out = dictionary_new();
            dictionary_appenddictionary(kept, type, &out->ob);
        }
        // The record is cloned because the caller frees the file's dictionary and the filtered one
        // separately.
        dictionary_appenddictionary(out, name, &dictionary_clone(record)->ob);
    });
    return kept;
}

long doloadmappings(_parameter_map *x, symbol *name)
{
    char filename[kPathSize] = "";
    short path = 0;
    uint32_t type = 0;
    bool found = false;
    if (name && name->name[0]) {
        std::strncpy(filename, name->name, kPathSize - 1);
        found = locatefile_extended(filename, &path, &type, &kMappingFileType, 1) == 0;
    }
    // A name that cannot be located is not an error: the user is asked instead, starting from a
    // cleared file name.
    if (!found) {
        filename[0] = 0;
        if (interface_open_dialog(filename, &path, &type, &kMappingFileType, 1) != 0)
            return -1;
    }
    _dictionary *file = nullptr;
    if (dictionary_read(filename, path, &file) != 0 || !file)
        return -1;
    long result = 0;
    // A file without the entry leaves the table as it is, and the result stays 0.
    if (_dictionary *entry = vorl::parameters::map_dict_at(file, map_keys().parameter_map)) {
        // The filtered mappings are wrapped under "parameter_map" again, so both ways of applying
        // them receive the same layout as the file.
        _dictionary *state = dictionary_new();
        dictionary_appenddictionary(state, map_keys().parameter_map, &kept_for_boxes(x, entry)->ob);
        object *controller = jpatcher_get_controller(x->patcher);
        // Without a controller (a patcher nobody edits) the file's mappings are taken without undo.
        result = controller ? interface_jpatchercontroller_mapping_state(controller, state)
                            : parameter_map_fromdictionary_direct(x->patcher, state);
        object_free(state);
    }
    object_free(file);
    return result;
}

// The "mappings" box.
struct MapObj {
    // Stays the first member, since a MapObj is allocated and passed around as a plain object.
    object ob;
    // Null until mapobj_getmap first finds the patcher.
    object *toppatcher;
    symbol *file;
};

vorlclass *g_box_class = nullptr;

_parameter_map *mapobj_getmap(MapObj *x)
{
    // Looked up on first use and then kept. If the box has no patcher yet, nothing is stored and
    // the next call tries again. A patcher without a top-level one above it stands in for it.
    if (!x->toppatcher) {
        object *patcher = nullptr;
        object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
        if (!patcher)
            return nullptr;
        x->toppatcher = jpatcher_get_toppatcher(patcher);
        if (!x->toppatcher)
            x->toppatcher = patcher;
    }
    return parameter_map_getormake(x->toppatcher);
}

void mapobj_mode(MapObj *x, symbol *type, long argc, atom *argv)
{
    // A missing or symbol argument leaves the mode unchanged; otherwise zero switches it off and
    // any other integer on.
    if (argc < 1 || atom_gettype(argv) == AT_SYMBOL)
        return;
    if (_parameter_map *t = mapobj_getmap(x))
        parameter_map_enablemapping(t, type, atom_getlong(argv) != 0);
}

void mapobj_midi(MapObj *x, symbol *, long argc, atom *argv) { mapobj_mode(x, map_keys().midi, argc, argv); }
void mapobj_key(MapObj *x, symbol *, long argc, atom *argv) { mapobj_mode(x, map_keys().key, argc, argv); }

void mapobj_dblclick(MapObj *x)
{
    if (_parameter_map *t = mapobj_getmap(x))
        parameter_map_showmappings(t->patcher);
}

void mapobj_open(MapObj *x) { defer(x, vorl::as_method(+[](MapObj *m, symbol *, long, atom *) { mapobj_dblclick(m); }), nullptr, 0, nullptr); }

// Null means "ask the user": a read or write without arguments, or with a number first, ends in a
// dialog.
symbol *name_argument(long argc, atom *argv) { return argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr; }

void mapobj_doread(MapObj *x, symbol *, long argc, atom *argv)
{
    if (_parameter_map *t = mapobj_getmap(x))
        doloadmappings(t, name_argument(argc, argv));
}

void mapobj_dowrite(MapObj *x, symbol *, long argc, atom *argv)
{
    if (_parameter_map *t = mapobj_getmap(x))
        dosavemappings(t, name_argument(argc, argv));
}

void mapobj_read(MapObj *x, symbol *s, long argc, atom *argv) { defer(x, vorl::as_method(mapobj_doread), s, static_cast<short>(argc), argv); }
void mapobj_write(MapObj *x, symbol *s, long argc, atom *argv) { defer(x, vorl::as_method(mapobj_dowrite), s, static_cast<short>(argc), argv); }

// Setting a file name reads that file and leaves the attribute empty; it is a command, not a state.
long mapobj_file_set(MapObj *x, object *, long argc, atom *argv)
{
    symbol *name = name_argument(argc, argv);
    // The empty name is caught here because doloadmappings would answer it with a dialog, for
    // instance when an empty value is set.
    if (name && name != _common_symbols->s_empty)
        mapobj_read(x, gensym("read"), 1, argv);
    else
        x->file = _common_symbols->s_empty;
    return 0;
}

void *mapobj_new(symbol *, long, atom *)
{
    auto *x = static_cast<MapObj *>(object_alloc(g_box_class));
    if (!x)
        return nullptr;
    x->file = _common_symbols->s_empty;
    return x;
}

}  // namespace

namespace vorl::parameters {

// Repeated calls do nothing: g_box_class is set last, after the class is registered.
void map_box_init()
{
    if (g_box_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("mappings", as_method(mapobj_new), nullptr, sizeof(MapObj), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(mapobj_midi), "midi", AT_VARARGS, 0);
    class_addmethod(c, as_method(mapobj_key), "key", AT_VARARGS, 0);
    class_addmethod(c, as_method(mapobj_open), "open", 0);
    class_addmethod(c, as_method(mapobj_dblclick), "dblclick", 0);
    class_addmethod(c, as_method(mapobj_read), "read", AT_VARARGS, 0);
    class_addmethod(c, as_method(mapobj_write), "write", AT_VARARGS, 0);
    // No getter is given, while the setter replaces plain storing, so that setting the attribute
    // triggers the read.
    class_addattr(c, static_cast<object *>(attr_offset_new("file", _common_symbols->s_symbol, 0, nullptr,
                                                           as_method(mapobj_file_set), offsetof(MapObj, file))));
    class_attr_addattr_parse(c, "file", "style", _common_symbols->s_symbol, 0, "file");
    class_attr_addattr_format(c, "file", "label", _common_symbols->s_symbol, 0, "s", gensym_tr("Mappings File"));
    class_attr_addattr_parse(c, "file", "save", _common_symbols->s_long, 0, "1");
    class_register(_common_symbols->s_box, c);
    g_box_class = c;
}

}  // namespace vorl::parameters

object *parameter_map_showwindow(_parameter_map *t)
{
    static symbol *const window_class = gensym("parameter_map_window");
    static symbol *const updatewindow = gensym("updatewindow");
    auto *window = static_cast<object *>(object_new(_common_symbols->s_nobox, window_class, t->patcher));
    if (!window)
        return nullptr;
    // Table and window are attached to each other, one call per direction, before the table is
    // asked to fill the window.
    object_attach_byptr_register(window, &t->ob, _common_symbols->s_nobox);
    object_attach_byptr_register(&t->ob, window, _common_symbols->s_nobox);
    object_method(&t->ob, updatewindow, window);
    return window;
}

object *parameter_map_showmappings(object *patcher)
{
    _parameter_map *t = parameter_map_getormake(patcher);
    if (!t)
        return nullptr;
    object *window = nullptr;
    // One window per table, kept under the table's window key and reused. It is stored only after
    // it has been made, so a failed attempt is retried on the next call.
    if (object_obex_lookup(t, map_keys().window, &window) != 0 || !window) {
        window = parameter_map_showwindow(t);
        if (!window)
            return nullptr;
        object_obex_store(t, map_keys().window, window);
    }
    static symbol *const getpatcherview = gensym("getpatcherview");
    static symbol *const makepatcherview = gensym("makepatcherview");
    static symbol *const updatewindow = gensym("updatewindow");
    auto *view = static_cast<object *>(object_method(window, getpatcherview));
    // A window may exist without a view. Once a view is made, the contents are filled in again, so
    // a first opening sends updatewindow twice: in parameter_map_showwindow and here.
    if (!view) {
        view = static_cast<object *>(object_method(window, makepatcherview));
        object_method(&t->ob, updatewindow, window);
    }
    if (view)
        object_method(view, _common_symbols->s_vis);
    return window;
}

long parameter_map_savemappings(object *patcher, symbol *filename)
{
    // Saving does not create a table: a patcher without one gives -1 with no dialog and no file.
    // Loading creates the table it needs.
    _parameter_map *x = parameter_map_get(patcher);
    return x ? dosavemappings(x, filename) : -1;
}

long parameter_map_loadmappings(object *patcher, symbol *filename)
{
    _parameter_map *x = parameter_map_getormake(patcher);
    return x ? doloadmappings(x, filename) : -1;
}
