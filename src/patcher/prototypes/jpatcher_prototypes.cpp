// jpatcher_prototypes.cpp: the object prototype table, gathered once from the packages'
// "object-prototypes" folders and used on the main thread only, and the prototype files read from it
// and written from a box.
#include "patcher/prototypes/jpatcher_prototypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "files/path/path_lists.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/prototypes/jpatcher_prototype.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "kernel/base/method_cast.h"
#include "vorl/binarydata.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/jsonwriter.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// Prototypes are found by folder: prototype_init5 asks for the packages' folders, prototype_gather
// makes a class record of each class folder, and protoclassrec_findfiles lists the files below it.
// Lookups and the two readers work from these records without scanning the disk again. Writing a
// prototype does not touch the table, so a new file is listed only after prototype_update or
// prototype_updatelist has rescanned the class's folders. prototype_free empties everything, after
// which prototype_init5 may gather afresh.
constexpr const char *prototype_suffix = ".vorlproto";

struct PrototypeTable {
    bool gathered = false;
    // The keys are interned symbols, so comparing pointers compares names. Records keep their
    // address while the map grows, which lets the two finders below hand out a pointer or a
    // reference.
    std::unordered_map<symbol *, protoclassrec> classes;
    object *placeholder = nullptr;
};

PrototypeTable &table()
{
    static PrototypeTable t;
    return t;
}

// Unlike find_or_make_class, a lookup here leaves no empty record behind for an unknown class.
protoclassrec *find_class(symbol *classname)
{
    auto found = table().classes.find(classname);
    return found == table().classes.end() ? nullptr : &found->second;
}

protoclassrec &find_or_make_class(symbol *classname)
{
    auto [entry, made] = table().classes.try_emplace(classname);
    if (made)
        entry->second.classname = classname;
    return entry->second;
}

// The patcher file types, the kinds of file that are prototypes.
bool is_patcher_type(uint32_t type)
{
    // The type list is built on the first call and kept, since this test runs for each file
    // scanned.
    static uint32_t types[16];
    static const short count = [] {
        short n = 0;
        typelist_make(types, 1, &n);
        return n;
    }();
    return type != FILETYPE_FOLDER && typelist_included(type, types, count);
}

// Calls fn(name, subfolder) for every subfolder of the folder, in folder order.
template <typename Fn>
void each_subfolder(short path, Fn fn)
{
    folderstate *walk = path ? path_openfolder(path) : nullptr;
    if (!walk)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    // The subfolders are collected and the walk closed before fn is called, so fn may open folders
    // itself without a walk staying open at each level.
    std::vector<std::pair<std::string, short>> subfolders;
    while (path_foldernextfile(walk, &type, name, 2)) {
        short sub = 0;
        if (type == FILETYPE_FOLDER && path_getpath(path, name, &sub) == VORL_ERR_NONE)
            subfolders.emplace_back(name, sub);
    }
    path_closefolder(walk);
    for (const auto &[sub_name, sub] : subfolders)
        fn(sub_name.c_str(), sub);
}

// The placeholder object bound to "#XXX" while prototypes exist: it takes every message and does nothing.
void ignore_anything(object *, symbol *, long, atom *) {}
void ignore(object *) {}

vorlclass *placeholder_class()
{
    static symbol *const name = gensym("protoxxx");
    // The class stays registered after prototype_free, so a second gathering finds it here instead
    // of registering it again.
    if (vorlclass *c = class_findbyname(_common_symbols->s_nobox, name))
        return c;
    // Being static, the variable can be read by the lambda without a capture, and only a lambda
    // without captures converts to a plain function pointer.
    static vorlclass *made = nullptr;
    made = class_new("protoxxx", vorl::as_method(+[]() -> void * { return object_alloc(made); }), nullptr,
                     static_cast<long>(sizeof(object)), nullptr, 0);
    class_addmethod(made, vorl::as_method(ignore), "bang", 0);
    class_addmethod(made, vorl::as_method(ignore_anything), "list", AT_VARARGS, 0);
    class_addmethod(made, vorl::as_method(ignore_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, made);
    return made;
}

symbol *placeholder_name()
{
    static symbol *const name = gensym("#XXX");
    return name;
}

// Adds the folder to the class unless it is 0 or listed already: whether it was added.
bool add_folder(protoclassrec &rec, short path)
{
    if (!path || std::find(rec.folders.begin(), rec.folders.end(), path) != rec.folders.end())
        return false;
    rec.folders.push_back(path);
    return true;
}

// Gathering meets the class's folders one after the other, while nothing is added to those it met:
// scanning the folder it adds finds what rescanning every folder of the class would, without a pass
// over all of them for each package.
void gather_class_folder(symbol *classname, short path)
{
    protoclassrec &rec = find_or_make_class(classname);
    if (add_folder(rec, path))
        protoclassrec_findfiles(&rec, path);
}

void *free_at_quit(void *)
{
    prototype_free();
    return nullptr;
}

}  // namespace

void prototype_init5()
{
    PrototypeTable &t = table();
    if (t.gathered)
        return;
    const std::vector<package_subpath> folders = vorlcore_packages_createsubpathlist_ext(gensym("object-prototypes"));
    // Returning before the gathered flag is set lets a later call try again once there are
    // folders.
    if (folders.empty())
        return;
    t.placeholder = static_cast<object *>(object_alloc(placeholder_class()));
    placeholder_name()->thing = t.placeholder;
    t.gathered = true;
    // The static initializer runs once, so the quit task is installed a single time even when
    // prototypes are freed and gathered again.
    static const bool freed_at_quit = (quittask_install(free_at_quit, nullptr), true);
    (void)freed_at_quit;
    bool first = true;
    for (const package_subpath &folder : folders) {
        prototype_gather(folder.path);
        // The whole folder, its class folders too: what lies there is no ordinary patcher.
        if (std::exchange(first, false))
            path_remove(&g_path_pathlist_search, folder.path, 1);
    }
}

void prototype_gather(short path)
{
    each_subfolder(path, [](const char *name, short sub) {
        // These two names are a level above the classes: "vorl/abc" gives the class "abc", while a
        // folder "abc" directly under the path is itself the class.
        if (std::strcmp(name, "vorl") == 0 || std::strcmp(name, "kvx") == 0)
            each_subfolder(sub, [](const char *class_name, short class_folder) {
                gather_class_folder(gensym(class_name), class_folder);
            });
        else
            gather_class_folder(gensym(name), sub);
    });
}

// Rescanning only adds: names already listed keep their entries, and an entry whose file has gone
// from the disk stays. A path of 0 adds no folder and just rescans the known ones.
void prototype_update(symbol *classname, short path)
{
    if (!classname)
        return;
    protoclassrec &rec = find_or_make_class(classname);
    add_folder(rec, path);
    for (short folder : rec.folders)
        protoclassrec_findfiles(&rec, folder);
}

void prototype_updatelist(symbol *classname) { prototype_update(classname, 0); }

// The files of a folder are entered before those of its subfolders, so when a name occurs in both,
// the file nearer the top is kept.
void protoclassrec_findfiles(protoclassrec *rec, short path)
{
    folderstate *walk = path ? path_openfolder(path) : nullptr;
    if (!walk)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    std::vector<short> subfolders;
    while (path_foldernextfile(walk, &type, name, 2)) {
        short sub = 0;
        if (type == FILETYPE_FOLDER) {
            if (path_getpath(path, name, &sub) == VORL_ERR_NONE)
                subfolders.push_back(sub);
        } else if (is_patcher_type(type)) {
            // The entry gets the folder the file lies in, which may be deeper than the class
            // folder; the readers open it by that path.
            protoclassrec_addfile(rec, name, path);
        }
    }
    path_closefolder(walk);
    for (short sub : subfolders)
        protoclassrec_findfiles(rec, sub);
}

// Duplicates are judged by the name without suffix, so the first file met under a name holds it
// and later ones are dropped, even from another package's folder.
void protoclassrec_addfile(protoclassrec *rec, const char *filename, short path)
{
    symbol *name = gensym(vorl::patcher::name_without_suffix(filename).c_str());
    for (const protorec &entry : rec->prototypes)
        if (protorec_findname_cb(&entry, name))
            return;
    rec->prototypes.push_back({gensym(filename), name, path});
}

long protorec_findname_cb(const protorec *entry, symbol *name) { return entry && entry->name == name ? 1 : 0; }

// The answer points into the class's vector, so it holds only until a file is added to the class
// or the table is freed.
const protorec *prototype_getnamed(symbol *classname, symbol *name)
{
    const protoclassrec *rec = find_class(classname);
    if (!rec)
        return nullptr;
    for (const protorec &entry : rec->prototypes)
        if (protorec_findname_cb(&entry, name))
            return &entry;
    return nullptr;
}

// Success means only that the class has a record, which may list no prototypes, as when
// prototype_getpathforsaving has just made it. The two object arguments are not used.
long prototype_enumerate(symbol *classname, object *, object *)
{
    return find_class(classname) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Meant to be called with a rising index: with 3 entries, 0 to 2 answer 1 and index 3 answers 0.
// The text buffer must hold 256 characters, and a longer name is cut at 255.
long prototype_build(long index, const std::vector<protorec> *entries, char *text, const protorec **out)
{
    if (!entries || index < 0 || index >= static_cast<long>(entries->size()))
        return 0;
    const protorec &entry = (*entries)[static_cast<std::size_t>(index)];
    if (text)
        std::snprintf(text, 256, "%s", entry.name->name);
    if (out)
        *out = &entry;
    return 1;
}

namespace {

// "object-prototypes/<class>" in the user's folder, made when missing; 0 when it cannot be made, or for
// a class name that would name a folder elsewhere.
short make_save_folder(symbol *classname)
{
    short prototypes = 0;
    short folder = 0;
    // The order matters: the name is checked before any folder is made, and each folder is created
    // inside the one before it.
    if (!vorl::patcher::plain_file_name(classname->name) ||
        path_createfolder(path_uservorlfolder(), "object-prototypes", &prototypes) != VORL_ERR_NONE ||
        path_createfolder(prototypes, classname->name, &folder) != VORL_ERR_NONE)
        return 0;
    return folder;
}

}  // namespace

// The save folder joins the class's folders, so that what is saved there is listed with the rest.
short prototype_getpathforsaving(symbol *classname)
{
    if (!classname)
        return 0;
    protoclassrec &rec = find_or_make_class(classname);
    // Only a folder that was made is remembered; after a failure savepath is still 0 and the next
    // call tries again.
    if (!rec.savepath)
        rec.savepath = make_save_folder(classname);
    add_folder(rec, rec.savepath);
    return rec.savepath;
}

namespace {

// The entry of that name: of the class, or with no class the first met among all classes.
const protorec *find_entry(symbol *classname, symbol *name)
{
    if (classname)
        return prototype_getnamed(classname, name);
    // The map has no fixed order, so a caller whose name may occur in several classes has to give
    // the class to get a definite answer.
    for (const auto &[key, rec] : table().classes)
        if (const protorec *entry = prototype_getnamed(key, name))
            return entry;
    return nullptr;
}

}  // namespace

long prototype_getdictionary(symbol *classname, symbol *name, _dictionary **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    const protorec *entry = find_entry(classname, name);
    // Only files named with the prototype suffix are read as dictionaries; prototype_getbinbuf
    // makes no such test.
    if (!entry || !std::strstr(entry->filename->name, prototype_suffix))
        return VORL_ERR_GENERIC;
    fileinfo info{};
    // The table is not refreshed when files vanish, so the file is looked for before it is read.
    if (path_fileinfo(entry->filename->name, entry->path, &info) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return dictionary_read(entry->filename->name, entry->path, out);
}

long prototype_getbinbuf(symbol *classname, symbol *name, binbuf **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    // Without a class nothing is found here, whereas prototype_getdictionary then searches all
    // classes.
    const protorec *entry = classname ? prototype_getnamed(classname, name) : nullptr;
    if (!entry)
        return VORL_ERR_GENERIC;
    binbuf *text = binbuf_new();
    if (!text)
        return VORL_ERR_GENERIC;
    const long read = binbuf_read(text, entry->filename->name, entry->path, 0);
    // On success the caller takes over the binbuf; on a failed read it is freed here and the
    // caller's pointer stays null.
    if (read == 0)
        *out = text;
    else
        object_free(text);
    return read;
}

long jpatcher_writeprototype(_jpatcher *p, t_jbox *box, const void *png, long png_size, const char *name,
                             short path)
{
    // The plain name keeps the file inside the folder given by path.
    if (!p || !box || !name || !vorl::patcher::plain_file_name(name))
        return VORL_ERR_GENERIC;
    char filename[512];
    std::snprintf(filename, sizeof filename, "%s%s", name, prototype_suffix);
    _dictionary *d = dictionary_new();
    if (!d)
        return VORL_ERR_OUT_OF_MEM;
    atom one;
    atom_setobj(&one, box);
    // The box is passed as a list of one, so it is written by the same routine that takes several
    // boxes.
    jpatcher_appendboxestodictionary(p, d, 1, &one);
    jpatcher_appendappversiontodictionary(d);
    jpatcher_appendclassnamespacetodictionary(p, d);
    if (png && png_size > 0)
        binarydata_appendtodictionary(png, png_size, gensym("preview_image"), gensym("png"), d);
    t_jsonwriter *writer = jsonwriter_new();
    // This stays the result when no writer is made or the text cannot be produced; once there is
    // text, the result of writing the file replaces it.
    long err = VORL_ERR_OUT_OF_MEM;
    char **text = nullptr;
    if (writer && jsonwriter_writedictionary(writer, &d->ob) == VORL_ERR_NONE &&
        jsonwriter_getoutput(writer, &text) == VORL_ERR_NONE && text)
        err = vorl::patcher::write_json_text(filename, path, text);
    // The writer and the dictionary are freed only here, after the text has been written, and on
    // the failing paths as well.
    if (writer)
        object_free(writer);
    object_free(d);
    return err;
}

void prototype_free()
{
    PrototypeTable &t = table();
    if (t.placeholder) {
        // The symbol is cleared only while it still refers to this placeholder, so a binding made
        // since is left alone, and before the object is freed, so it does not keep a dead pointer.
        if (placeholder_name()->thing == t.placeholder)
            placeholder_name()->thing = nullptr;
        object_free(t.placeholder);
        t.placeholder = nullptr;
    }
    // Record and entry pointers handed out earlier end here.
    t.classes.clear();
    t.gathered = false;
}
