// jpreset_file.cpp: preset files, JSON documents with the one key a saved preset box has,
// "preset_data", written and read for all slots or one; and the conversion, at load bang, of the slot
// records that the old text form of patchers gave ([box number, three atoms, selector, arguments...]
// up to a ";") into the saved form and then into dictionaries.
#include "presets/preset/jpreset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"

namespace {

namespace presets = vorl::presets;

constexpr uint32_t kJson = vorl::fourcc("JSON");
constexpr const char *kSuffix = ".vorlpresets";

// The file and slot of "read" and "write", in either order.
void parse_args(long argc, atom *argv, symbol *&file, long &slot)
{
    file = _common_symbols->s_empty;
    slot = 0;
    if (argc < 1)
        return;
    if (atom_gettype(argv) == AT_LONG) {
        slot = atom_getlong(argv);
        if (argc > 1 && atom_gettype(argv + 1) == AT_SYMBOL)
            file = atom_getsym(argv + 1);
    } else if (atom_gettype(argv) == AT_SYMBOL) {
        file = atom_getsym(argv);
        if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
            slot = atom_getlong(argv + 1);
    }
}

bool forwarded(t_jpreset *x, symbol *s, long argc, atom *argv)
{
    object *storage = jpreset_storage(x);
    if (!storage)
        return false;
    atom result;
    object_method_typed(storage, s, argc, argv, &result);
    return true;
}

void deferred_read(t_jpreset *x, symbol *file, long, atom *argv) { jpreset_doread(x, file, atom_getlong(argv)); }

void deferred_write(t_jpreset *x, symbol *file, long, atom *argv) { jpreset_dowrite(x, file, atom_getlong(argv)); }

// "read" or "write": forwarded to a linked storage, else the file work with the file and the slot.
void file_message(t_jpreset *x, symbol *s, long argc, atom *argv, method work)
{
    if (forwarded(x, s, argc, argv))
        return;
    symbol *file = nullptr;
    long slot = 0;
    parse_args(argc, argv, file, slot);
    atom a;
    atom_setlong(&a, slot);
    defer(x, work, file, 1, &a);
}

// One old record [box number, three atoms, selector, arguments...] as a saved record of the box at
// that position; records too short to hold a selector are left out.
void convert_old_record(t_jpreset *x, const atom *record, long count, std::vector<atom> &saved)
{
    if (count < 5)
        return;
    t_jbox *box = x->patcher ? jpatcher_getnthobject(reinterpret_cast<_jpatcher *>(x->patcher), atom_getlong(record))
                             : nullptr;
    atom a;
    atom_setlong(&a, count - 1);
    saved.push_back(a);
    atom_setsym(&a, box ? jbox_get_id(box) : _common_symbols->s_empty);
    saved.push_back(a);
    atom_setsym(&a, box ? jbox_get_vorlclass(box) : gensym("<invalid>"));
    saved.push_back(a);
    saved.insert(saved.end(), record + 4, record + count);
}

}  // namespace

void jpreset_read(t_jpreset *x, symbol *s, long argc, atom *argv) { file_message(x, s, argc, argv, vorl::as_method(deferred_read)); }

void jpreset_write(t_jpreset *x, symbol *s, long argc, atom *argv)
{
    file_message(x, s, argc, argv, vorl::as_method(deferred_write));
}

void jpreset_doread(t_jpreset *x, symbol *file, long slot)
{
    static symbol *const preset_data = _common_symbols->s_preset_data;
    uint32_t types[16] = {};
    short count = 0;
    if (x->filetype == _common_symbols->s_empty) {
        typelist_make(types, 1, &count);
    } else {
        char code[5] = "    ";
        std::memcpy(code, x->filetype->name, std::min<size_t>(4, std::strlen(x->filetype->name)));
        types[0] = vorl::fourcc(code);
        count = 1;
    }
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (file && file != _common_symbols->s_empty) {
        std::snprintf(name, sizeof name, "%s", file->name);
        if (locatefile_extended(name, &path, &type, types, count) != 0) {
            object_error(&x->box.b_ob, "file %s not found", file->name);
            return;
        }
    } else if (open_dialog(name, &path, &type, types, count) != 0) {
        return;
    }
    if (type != kJson) {
        object_error(&x->box.b_ob, "%s: not a preset file", name);
        return;
    }
    x->slotfilter = slot > 0 ? slot : 0;
    _dictionary *d = nullptr;
    if (dictionary_read(name, path, &d) != 0 || !d) {
        object_error(&x->box.b_ob, "%s: error reading file", name);
        x->slotfilter = 0;
        return;
    }
    long entries = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(d, preset_data, &entries, &atoms) != 0) {
        object_error(&x->box.b_ob, "%s: does not contain preset data", name);
    } else {
        jpreset_loadentries(x, entries, atoms);
        jpreset_pendingwork(x);
        jpreset_updatelinks(x);
        jpreset_redraw(x);
    }
    object_free(d);
    x->slotfilter = 0;
}

symbol *jpreset_presetfilename(const char *name)
{
    // The suffix of the file's own name: dots in the folders before it are not suffixes, and only the
    // final suffix is replaced, wherever else its text occurs in the name.
    const char *slash = std::strrchr(name, '/');
    const char *base = slash ? slash + 1 : name;
    char suffix[VORL_PATH_CHARS] = {};
    const char *dot = fileformat_suffix(base, suffix);
    if (dot && std::strcmp(suffix, kSuffix) == 0)
        return gensym(name);
    const std::string text = dot && suffix[0] ? std::string(name, static_cast<size_t>(dot - name)) : std::string(name);
    return gensym((text + kSuffix).c_str());
}

void jpreset_dowrite(t_jpreset *x, symbol *file, long slot)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (!file || file == _common_symbols->s_empty) {
        std::snprintf(name, sizeof name, "untitled%s", kSuffix);
        uint32_t type = kJson;
        if (saveasdialog_extended(name, &path, &type, &type, 1) != 0)
            return;
    } else {
        std::snprintf(name, sizeof name, "%s", file->name);
    }
    std::snprintf(name, sizeof name, "%s", jpreset_presetfilename(name)->name);
    x->slotfilter = slot > 0 ? slot : 0;
    _dictionary *d = dictionary_new();
    jpreset_jsave(x, d);
    dictionary_write(d, name, path);
    x->slotfilter = 0;
    object_free(d);
}

void jpreset_convertold(t_jpreset *x)
{
    static symbol *const semicolon = gensym(";");
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    for (t_preobj *slot : slots) {
        long count = 0;
        atom *atoms = nullptr;
        if (!slot->stored || atomarray_getatoms(slot->messages, &count, &atoms) != 0 || count == 0)
            continue;
        std::vector<atom> saved;
        long start = 0;
        for (long i = 0; i < count; ++i)
            if (atom_gettype(atoms + i) == AT_SEMICOLON ||
                (atom_gettype(atoms + i) == AT_SYMBOL && atom_getsym(atoms + i) == semicolon)) {
                convert_old_record(x, atoms + start, i - start, saved);
                start = i + 1;
            }
        if (!saved.empty())
            atomarray_setatoms(slot->messages, static_cast<long>(saved.size()), saved.data());
        else
            atomarray_clear(slot->messages);
    }
    for (t_preobj *slot : slots) {
        long count = 0;
        atom *atoms = nullptr;
        if (atomarray_getatoms(slot->messages, &count, &atoms) != 0 || count == 0)
            continue;
        const std::vector<atom> saved(atoms, atoms + count);
        atomarray_clear(slot->messages);
        presets::slot_setdictionaries(slot, presets::fromsaveformat(static_cast<long>(saved.size()), saved.data()));
        slot->stored = 1;
        x->unresolved = 1;
    }
}
