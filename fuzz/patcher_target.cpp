// patcher_target.cpp: the fuzz target of patcher files and of patchers built from patcher dictionaries.
// The bytes are first opened as a patcher file through the application's own document loader (the
// file read, parsed, its boxes and cords made, the patcher freed). Then the JSON text is read; a
// dictionary builds a patcher (boxes of a small box class of the target's own, placeholders
// for every other class, growing the inlets and outlets their cords need, and cords between them),
// which is written back; the written dictionary builds a second patcher, which must write the same
// dictionary again.
#include "files/filetypes/filetypes.h"
#include "files/json/json_text.h"
#include "fuzz/fuzz_support.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "tests/support/patcher/self_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/loader.h"
#include "vorl/outlet.h"
#include "vorl/path.h"

namespace vorl::fuzz {

namespace {

// A box with one inlet beyond its own and one outlet ("fuzzbox").
struct fuzz_box {
    t_jbox box;
};

void *fuzz_box_new(symbol *name, long argc, atom *argv)
{
    auto *x = vorl::test::new_self_box<fuzz_box>(class_getifloaded(_common_symbols->s_box, name), 0, argc, argv, false);
    if (!x)
        return nullptr;
    inlet_append(x, x, nullptr, nullptr);
    outlet_new(x, nullptr);
    jbox_ready(&x->box);
    return x;
}

void fuzz_box_free(fuzz_box *x) { jbox_free(&x->box); }

void make_box_class(const char *name)
{
    vorlclass *c = class_new(name, as_method(fuzz_box_new), as_method(fuzz_box_free), sizeof(fuzz_box), nullptr,
                             AT_VARARGS, 0);
    jbox_initclass(c, 0);
    class_register(_common_symbols->s_box, c);
}

void patcher_up()
{
    static const bool up = [] {
        kernel_up();
        fileformat_init();
        jpatcher_initclass();
        jpatchercontroller_initclass();
        make_box_class("fuzzbox");
        jbogus_initclass();
        return true;
    }();
    (void)up;
}

_jpatcher *built_from(_dictionary *d)
{
    atom a;
    atom_setobj(&a, d);
    return reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
}

// The patcher's dictionary as compact JSON, without its origin id (each patcher has its own), and the
// document itself for building the next patcher.
std::string written(_jpatcher *p, _dictionary *&document)
{
    document = dictionary_new();
    jpatcher_appendtodictionary(p, document);
    object *inner = nullptr;
    if (dictionary_getdictionary(document, _common_symbols->s_patcher, &inner) != 0 || !inner)
        return {};
    _dictionary *copy = dictionary_clone(reinterpret_cast<_dictionary *>(inner));
    dictionary_deleteentry(copy, gensym("originid"));
    atom value;
    atom_setobj(&value, copy);
    bool ok = false;
    std::string text = json::write_text(value, false, ok);
    object_free(copy);
    return text;
}

// The bytes as a file opened the way the application opens a document, and the patcher made freed.
void open_as_file(Bytes input)
{
    const ScratchFile file(".vorlpat", input);
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    if (path_frompathname(file.path(), &path, name) != 0)
        return;
    if (object *loaded = fileload(name, path))
        object_free(loaded);
}

}  // namespace

std::string patcher(Bytes input)
{
    patcher_up();
    open_as_file(input);
    _dictionary *d = dictionary_fromjson(as_text(input).c_str());
    if (!d)
        return {};
    _jpatcher *first = built_from(d);
    object_free(d);
    if (!first)
        return "no patcher was built from a dictionary";
    _dictionary *first_document = nullptr;
    const std::string first_text = written(first, first_document);
    object_free(first);
    _jpatcher *second = built_from(first_document);
    object_free(first_document);
    if (!second)
        return "no patcher was built from a written dictionary";
    _dictionary *second_document = nullptr;
    const std::string second_text = written(second, second_document);
    object_free(second);
    object_free(second_document);
    if (first_text.empty())
        return "a patcher wrote no dictionary";
    return first_text == second_text ? std::string() : "a written patcher does not read back: " + first_text +
                                                           " became " + second_text;
}

}  // namespace vorl::fuzz
