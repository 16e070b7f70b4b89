// dependencies_fixture.cpp: the dependency tests' files, patchers and test classes.
#include "database/dependencies/dependencies_fixture.h"

#include <cstring>
#include <filesystem>

#include "database/dependencies/jpatcher_dependencies.h"
#include "database/vorldb/vorldb.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "patcher/interface_jpatcher_impl.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/fileusage.h"
#include "vorl/loader.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

// The test's folder, kept outside the fixture because the functions and box methods below have no
// pointer to it. SetUp renews it for each test.
std::string g_root;
long g_counted = 0;

// A box that reports as used whatever its arguments say, so a test can write its dependencies into
// the patcher's text.
struct t_depusage {
    object ob;
    long argc;
    atom argv[4];
};

void *depusage_new(symbol *, long argc, atom *argv)
{
    // The class is looked up once, at the first box, so test_classes_up must have registered it
    // before a patcher holding one is loaded.
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("depusage"));
    auto *x = static_cast<t_depusage *>(object_alloc(c));
    // Arguments past the fourth are dropped, as argv has room for no more. The text "depusage file
    // 0 lib/b.txt" gives three.
    x->argc = argc < 4 ? argc : 4;
    for (long i = 0; i < x->argc; ++i)
        x->argv[i] = argv[i];
    return x;
}

// A missing argument answers the empty symbol and not null, so callers can read its name
// unchecked.
symbol *depusage_sym(t_depusage *x, long i) { return i < x->argc ? atom_getsym(x->argv + i) : gensym(""); }

// The folder holding the file of the test's folder.
short folder_of_relative(const std::string &relative)
{
    short path = 0;
    char name[VORL_PATH_CHARS];
    const std::string full = g_root + "/" + relative;
    return path_frompathname(full.c_str(), &path, name) == 0 ? path : 0;
}

// The folder itself ("" the test's folder).
short folder_itself(const std::string &relative)
{
    const std::string full = relative.empty() ? g_root : g_root + "/" + relative;
    short parent = 0;
    short folder = 0;
    char name[VORL_PATH_CHARS];
    if (path_frompathname(full.c_str(), &parent, name) != 0 || path_getpath(parent, name, &folder) != 0)
        return 0;
    return folder;
}

void depusage_fileusage(t_depusage *x, void *buffer)
{
    const std::string what = depusage_sym(x, 0)->name;
    // For a folder the second argument is its name, while for files it is the flags and the name
    // comes third. This case therefore returns before the flags are read.
    if (what == "folder") {
        fileusage_addfolder(buffer, folder_itself(depusage_sym(x, 1)->name), 0);
        return;
    }
    const long flags = x->argc > 1 ? static_cast<long>(atom_getlong(x->argv + 1)) : 0;
    const std::string name = depusage_sym(x, 2)->name;
    if (what == "file")
        fileusage_addfile(buffer, flags, std::filesystem::path(name).filename().c_str(), folder_of_relative(name));
    else if (what == "filename")
        fileusage_addfilename(buffer, flags, name.c_str());
}

// Counts each box as it is made, so a test can tell through counted() how often a patcher's boxes
// were really created.
void *depcount_new(symbol *, long, atom *)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("depcount"));
    ++g_counted;
    return object_alloc(c);
}

void test_classes_up()
{
    // The static variable makes the registration run once per process, though every test's SetUp
    // calls this.
    static const bool up = [] {
        vorlclass *usage = class_new("depusage", vorl::as_method(depusage_new), nullptr, sizeof(t_depusage), nullptr,
                                     AT_VARARGS, 0);
        class_addmethod(usage, vorl::as_method(depusage_fileusage), "fileusage", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, usage);
        vorlclass *count = class_new("depcount", vorl::as_method(depcount_new), nullptr, sizeof(object), nullptr,
                                     AT_VARARGS, 0);
        class_register(_common_symbols->s_box, count);
        dependencylist_initclass();
        return true;
    }();
    (void)up;
}

}  // namespace

void DependencyFiles::SetUp()
{
    BuiltinPatcherRun::SetUp();
    test_classes_up();
    // The former target flags are kept for TearDown to put back.
    flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    set_jpatcher_interface(&vorl::database::jpatcher_dependencies_interface());
    // Folders in the cache are written in the file database's form of paths.
    set_vorldb_interface(&vorl::database::vorldb_interface());
    g_root = scratch_.path().string();
    g_counted = 0;
}

void DependencyFiles::TearDown()
{
    // The patchers are freed first, while the interfaces and target flags they were opened under
    // still hold. The base is taken down last.
    for (object *p : opened_)
        object_free(p);
    opened_.clear();
    set_jpatcher_interface(&vorl::patcher::jpatcher_interface());
    set_vorldb_interface(nullptr);
    vorl_target_flags_exchange(flags_);
    BuiltinPatcherRun::TearDown();
}

std::string DependencyFiles::write(const std::string &relative, const std::string &text) const
{
    return scratch_.write(relative, text);
}

// Box texts and the extra part go in unescaped, so a quote in them must already be escaped for
// JSON. The extra part is one or more members of the patcher object, without a leading comma.
std::string DependencyFiles::patcher_text(const std::vector<std::string> &boxes,
                                          const std::vector<std::pair<int, int>> &cords, const std::string &extra)
{
    std::string text = R"({"patcher":{"fileversion":1,"rect":[100,100,400,300],"boxes":[)";
    // Ids count from 1 and boxes stand 30 apart, so the third box is obj-3 at height 70.
    for (size_t i = 0; i < boxes.size(); ++i)
        text += std::string(i ? "," : "") + R"({"box":{"id":"obj-)" + std::to_string(i + 1) +
                R"(","vorlclass":"newobj","text":")" + boxes[i] + R"(","patching_rect":[10,)" +
                std::to_string(10 + 30 * i) + R"(,100,22]}})";
    text += R"(],"lines":[)";
    // A cord names its boxes by those same numbers from 1 and runs from the first outlet to the
    // first inlet.
    for (size_t i = 0; i < cords.size(); ++i)
        text += std::string(i ? "," : "") + R"({"patchline":{"source":["obj-)" + std::to_string(cords[i].first) +
                R"(",0],"destination":["obj-)" + std::to_string(cords[i].second) + R"(",0]}})";
    text += "]";
    if (!extra.empty())
        text += "," + extra;
    return text + "}}";
}

// Answers null if the path cannot be resolved or the file not loaded. A patcher that did load
// belongs to the fixture, so a test must not free it.
object *DependencyFiles::open(const std::string &relative)
{
    short path = 0;
    char name[VORL_PATH_CHARS];
    const std::string full = g_root + "/" + relative;
    if (path_frompathname(full.c_str(), &path, name) != 0)
        return nullptr;
    object *p = fileload(name, path);
    if (p)
        opened_.push_back(p);
    return p;
}

short DependencyFiles::folder(const std::string &relative) const { return folder_itself(relative); }

std::vector<std::string> DependencyFiles::names(t_dependencylist *list)
{
    std::vector<std::string> out;
    for (long i = 0; i < dependencylist_getsize(list); ++i)
        out.emplace_back(dependencylist_getindex(list, i)->name->name);
    return out;
}

// Answers the first entry of that name, or null if there is none.
t_dependency *DependencyFiles::entry(t_dependencylist *list, const char *name)
{
    for (long i = 0; i < dependencylist_getsize(list); ++i)
        if (std::strcmp(dependencylist_getindex(list, i)->name->name, name) == 0)
            return dependencylist_getindex(list, i);
    return nullptr;
}

// A null dependency gives an empty list, so the answer of entry() can be passed in unchecked.
std::vector<std::string> DependencyFiles::sources(t_dependency *d)
{
    std::vector<std::string> out;
    for (long i = 0; d && i < d->sourcecount; ++i)
        out.emplace_back(d->sources[i]->name);
    return out;
}

long DependencyFiles::counted() { return g_counted; }

}  // namespace vorl::test
