// save_fixture.cpp: the fixture and readers of the saving tests.
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/save_fixture.h"

#include "kernel/core/init.h"
#include "support/files/json_text.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/core.h"
#include "vorl/loader.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Brings the patcher layer into a known state for each saving test and turns saved documents into
// forms a test can compare. Text goes in through from_text, comes out through saved and becomes a
// dictionary through parsed; patchers and dictionaries made this way are recorded in two lists
// that TearDown frees. The free functions below read such dictionaries, with entries as the common
// path to boxes and cords. The base set-up runs first, and the previous target flags are kept for
// TearDown to restore.
void SaveFixture::SetUp()
{
    PatcherRun::SetUp();
    flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    jpatcher_setsortdictonsave(0);
}

// Frees the test's own patchers and dictionaries while the editor flags still hold, then restores
// the flags, and leaves the base class's tear-down for last.
void SaveFixture::TearDown()
{
    for (object *p : made_)
        object_free(p);
    made_.clear();
    for (_dictionary *d : kept_)
        object_free(d);
    kept_.clear();
    jpatcher_setsortdictonsave(0);
    vorl_target_flags_exchange(flags_);
    PatcherRun::TearDown();
}

std::string SaveFixture::saved(object *p)
{
    char **h = nullptr;
    EXPECT_EQ(jpatcher_savetohandle(reinterpret_cast<_jpatcher *>(p), &h), 0);
    // The text is copied out before the handle that holds it is freed.
    std::string text = h ? std::string(*h) : std::string();
    sysmem_freehandle(h);
    return text;
}

object *SaveFixture::from_text(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        made_.push_back(p);
    return p;
}

_dictionary *SaveFixture::parsed(const std::string &text)
{
    return keep(json_dictionary(text));
}

_dictionary *SaveFixture::keep(_dictionary *d)
{
    if (d)
        kept_.push_back(d);
    return d;
}

void SaveFixture::drain_queue()
{
    // The number of passes is fixed, so the loop does not depend on the queue becoming empty.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
}

_dictionary *dictionary_at(_dictionary *d, const char *key)
{
    object *inner = nullptr;
    // A null dictionary gives null, so lookups can be chained without a check between them.
    return d && dictionary_getdictionary(d, gensym(key), &inner) == 0 ? reinterpret_cast<_dictionary *>(inner)
                                                                        : nullptr;
}

std::vector<_dictionary *> entries(_dictionary *patcher, const char *array_key, const char *entry_key)
{
    std::vector<_dictionary *> found;
    object *array = nullptr;
    if (!patcher || dictionary_getatomarray(patcher, gensym(array_key), &array) != 0)
        return found;
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
    // An element without the entry key adds a null, so positions in the result match those in the
    // array.
    for (long i = 0; i < count; ++i)
        found.push_back(dictionary_at(reinterpret_cast<_dictionary *>(atom_getobj(atoms + i)), entry_key));
    return found;
}

std::vector<std::string> box_order(_dictionary *patcher)
{
    std::vector<std::string> order;
    for (_dictionary *box : entries(patcher, "boxes", "box")) {
        symbol *id = nullptr;
        dictionary_getsym(box, gensym("id"), &id);
        order.push_back(id ? id->name : "?");
    }
    return order;
}

namespace {

std::string end_text(_dictionary *cord, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    // An end needs two atoms, id and index: "obj-1" and 0 become "obj-1:0", and anything shorter
    // becomes "?".
    if (!cord || dictionary_getatoms(cord, gensym(key), &count, &atoms) != 0 || count < 2)
        return "?";
    return std::string(atom_getsym(atoms)->name) + ":" + std::to_string(atom_getlong(atoms + 1));
}

}  // namespace

std::vector<std::string> cord_order(_dictionary *patcher)
{
    std::vector<std::string> order;
    for (_dictionary *cord : entries(patcher, "lines", "patchline"))
        order.push_back(end_text(cord, "source") + ">" + end_text(cord, "destination"));
    return order;
}


std::string comparable_document(_dictionary *document, bool sorted)
{
    // A work list instead of recursion: each patcher taken off adds the patchers nested in its
    // boxes, so origin ids go at every depth. Boxes without a patcher add a null, which is
    // skipped.
    std::vector<_dictionary *> patchers{dictionary_at(document, "patcher")};
    while (!patchers.empty()) {
        _dictionary *patcher = patchers.back();
        patchers.pop_back();
        if (!patcher)
            continue;
        dictionary_deleteentry(patcher, gensym("originid"));
        for (_dictionary *box : entries(patcher, "boxes", "box"))
            patchers.push_back(dictionary_at(box, "patcher"));
    }
    // Sorting changes the caller's document in place, as does the removal of the ids above.
    if (!sorted)
        jpatcher_sortdictionary(document);
    t_jsonwriter *writer = jsonwriter_new();
    char **h = nullptr;
    jsonwriter_writedictionary(writer, &document->ob);
    jsonwriter_getoutput(writer, &h);
    std::string text = h ? std::string(*h) : std::string();
    object_free(writer);
    return text;
}

atom box_holder(_dictionary *box)
{
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, reinterpret_cast<object *>(box));
    atom a;
    atom_setobj(&a, holder);
    return a;
}

}  // namespace vorl::test
