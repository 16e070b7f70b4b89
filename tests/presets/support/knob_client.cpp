// knob_client.cpp: the knob and its fixture.
#include "presets/support/knob_client.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/support/snapshot_dictionaries.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// The answer travels as a pointer; 1 means yes.
void *knob_cansnapshot(Knob *) { return reinterpret_cast<void *>(1); }
symbol *knob_snapshotname(Knob *) { return gensym("Knob"); }

// Fills all four results. The new dictionary passes to the caller, and the knob keeps no pointer
// to it.
void knob_createsnapshotpayload(Knob *x, symbol **type, symbol **subtype, symbol **origin, _dictionary **payload)
{
    *type = gensym("knob");
    *subtype = gensym("Undefined");
    *origin = gensym("synth");
    *payload = dictionary_new();
    // The same key is read back by knob_applysnapshotpayload(), so the two must change together.
    dictionary_appendlong(*payload, gensym("value"), x->value);
}

void knob_applysnapshotpayload(Knob *x, _dictionary *payload)
{
    dictionary_getlong(payload, gensym("value"), &x->value);
    ++x->applied;
    // Sends "restore" while a payload is still being applied. Value and count are already up to
    // date by then, so a nested apply adds to the count in its turn.
    if (x->restore_inside)
        object_method(x, gensym("restore"));
}

// Sets only origin and type, to the same symbols that createsnapshotpayload gives. The first and
// last results are left untouched, so a caller has to give them a value beforehand.
void knob_getsearchdata(Knob *, symbol **, symbol **origin, symbol **type, symbol **)
{
    *origin = gensym("synth");
    *type = gensym("knob");
}

vorlclass *new_knob_class(const char *name)
{
    vorlclass *made = class_new(name, nullptr, nullptr, sizeof(Knob), nullptr, 0);
    // The list adds its own methods and attributes to the knob, which needs the place of the obex
    // in the struct.
    class_obexoffset_set(made, offsetof(Knob, obex));
    class_addmethod(made, as_method(knob_cansnapshot), "cansnapshot", AT_DIRECT, 0);
    class_addmethod(made, as_method(knob_snapshotname), "snapshotname", AT_DIRECT, 0);
    class_addmethod(made, as_method(knob_createsnapshotpayload), "createsnapshotpayload", AT_DIRECT, 0);
    class_addmethod(made, as_method(knob_applysnapshotpayload), "applysnapshotpayload", AT_DIRECT, 0);
    class_addmethod(made, as_method(knob_getsearchdata), "getsearchdata", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, made);
    return made;
}

}  // namespace

vorlclass *knob_class_named(const char *name)
{
    static std::map<std::string, vorlclass *> made;
    // A name not yet in the map gets a null entry, which is filled in through this reference; a
    // later call with the same name returns the class already registered.
    vorlclass *&c = made[name];
    if (!c)
        c = new_knob_class(name);
    return c;
}

void KnobFixture::SetUp()
{
    objects_up();
    fileformat_init();  // ".vorlsnap" is a snapshot file
    snapshotlist_initclass();
    // The knob comes before the list, which is made with it as its client.
    knob = make_knob();
    list = make_list(knob, nullptr);
}

void KnobFixture::TearDown()
{
    // The order matters: file paths are read from a list before it is freed, lists go before the
    // knobs they serve, and the files are deleted last.
    for (_snapshotlist *l : lists) {
        forget_files_of(l);
        object_free(l);
    }
    for (Knob *k : knobs)
        object_free(k);
    // A path may be listed twice or its file may be gone already; removing a missing file is no
    // error here.
    for (const std::string &file : files)
        std::filesystem::remove(file);
}

Knob *KnobFixture::make_knob(vorlclass *c)
{
    // Without a class the common "snapshot_knob" is used. The fixture owns the knob and frees it
    // in TearDown.
    knobs.push_back(static_cast<Knob *>(object_alloc(c ? c : knob_class_named("snapshot_knob"))));
    return knobs.back();
}

_snapshotlist *KnobFixture::make_list(Knob *client, _dictionary *saved)
{
    // "knob" matches the type that knob_createsnapshotpayload() reports.
    symbol *types[] = {gensym("knob"), gensym("list")};
    lists.push_back(reinterpret_cast<_snapshotlist *>(object_new(_common_symbols->s_nobox, gensym("snapshotlist"),
                                                                 client, gensym("x"), gensym("y"), 2L, types, saved,
                                                                 1L)));
    return lists.back();
}

void KnobFixture::send(const char *selector, std::vector<atom> args)
{
    // The vector is taken by value, so the method gets atoms it may write to; its result is
    // dropped.
    object_method_typed(knob, gensym(selector), static_cast<long>(args.size()), args.data(), nullptr);
}

atom KnobFixture::n(long v)
{
    atom a;
    atom_setlong(&a, v);
    return a;
}

atom KnobFixture::s(const char *text)
{
    atom a;
    atom_setsym(&a, gensym(text));
    return a;
}

// Adds to "files" without looking for duplicates, so calling it twice for the same list records
// each path twice.
void KnobFixture::forget_files_of(_snapshotlist *x)
{
    const long count = linklist_getsize(x->containers);
    for (long i = 0; i < count; ++i) {
        object *snapshot = nullptr;
        auto *container = static_cast<_dictionary *>(linklist_getindex(x->containers, i));
        dictionary_getdictionary(container, gensym("snapshot"), &snapshot);
        symbol *filename = nullptr, *folder = nullptr;
        snapshot_getfilepathandname(reinterpret_cast<_dictionary *>(snapshot), &folder, &filename);
        // An empty file name means there is no file to record.
        if (*filename->name)
            files.push_back(native_file(folder->name, filename->name).string());
    }
}

// Gives the entries in list order, with a star before the current one: a with 1 and b with 2, b
// being current, read "a=1 *b=2". An empty list gives an empty text.
std::string KnobFixture::state()
{
    // Done on each call, so the files of snapshots that a test deletes later are still known to
    // TearDown.
    forget_files_of(list);
    std::string text;
    const long count = linklist_getsize(list->containers);
    for (long i = 0; i < count; ++i) {
        object *snapshot = nullptr, *payload = nullptr;
        auto *container = static_cast<_dictionary *>(linklist_getindex(list->containers, i));
        dictionary_getdictionary(container, gensym("snapshot"), &snapshot);
        auto *d = reinterpret_cast<_dictionary *>(snapshot);
        // Stays -1 for a snapshot that holds no payload of its own, so that case can be told from
        // a stored value of 0.
        long value = -1;
        if (dictionary_getdictionary(d, gensym("snapshot"), &payload) == 0)
            dictionary_getlong(reinterpret_cast<_dictionary *>(payload), gensym("value"), &value);
        text += std::string(text.empty() ? "" : " ") + (i == list->current ? "*" : "") + snapshot_getname(d)->name +
                "=" + std::to_string(value);
    }
    return text;
}

}  // namespace vorl::test
