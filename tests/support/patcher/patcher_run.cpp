// patcher_run.cpp: loading test patchers from tests/data and reading the console they wrote to.
#include "support/patcher/patcher_run.h"

#include <algorithm>

#include "files/filetypes/filetypes.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_class.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_loadbangs.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/obex.h"
#include "vorl/path.h"

namespace vorl::test {

namespace {

// Brings up the patcher classes once per process and gives each test a clean console and load-bang
// queue. Patchers loaded through the fixture are recorded in its list, which decides what is freed
// at the end; closing one early takes it off that list. Console lines come from the kernel double
// shared by the whole process, which is why they are cleared for each test. Sources are named by
// their class unless a fixture chooses another naming.
symbol *class_name_of(object *x) { return x ? object_classname(x) : _common_symbols->s_empty; }

}  // namespace

void PrintTo(const ConsoleLine &line, std::ostream *out)
{
    *out << "(\"" << line.name << "\", \"" << line.text << "\", kind " << line.kind << ")";
}

// The kind is 0, so an error or a warning with the same name and text does not compare equal to
// this line.
ConsoleLine posted(const std::string &name, const std::string &text) { return {name, text, 0}; }

void patcher_classes_up()
{
    static const bool up = [] {
        // The typed names of the older creation messages join the object maker as it is made.
        volatile auto keep_linked = &qnew_register_vorlpatcher;
        (void)keep_linked;
        obex_init();
        qnew_init();
        fileformat_init();
        jpatcher_initclass();
        jpatcher_api_init();
        jbogus_initclass();
        use_patcher_loadbangs();
        return true;
    }();
    (void)up;
}

std::vector<object *> loaded_from(const char *filename)
{
    // The callback is a plain function pointer and cannot capture, so the name sought and the
    // results travel together through its argument.
    struct Search {
        symbol *name;
        std::vector<object *> found;
    } search{gensym(filename), {}};
    patcher_eachdo(
        [](object *p, void *arg) -> long {
            auto *s = static_cast<Search *>(arg);
            // Patchers inside another patcher are skipped. File names are interned symbols, so
            // comparing pointers compares the names.
            if (!jpatcher_get_parentpatcher(p) && jpatcher_get_filename(p) == s->name)
                s->found.push_back(p);
            return 0;
        },
        &search);
    return search.found;
}

// The naming is reset for each test, since an earlier fixture may have changed it; a derived
// fixture sets its own after this call. The clearing comes last, so nothing queued or posted
// earlier reaches the test.
void PatcherRun::SetUp()
{
    patcher_classes_up();
    name_sources_by(class_name_of);
    loadbang_clearqueue();
    clear_console();
}

void PatcherRun::TearDown()
{
    for (object *p : patchers_)
        object_free(p);
    patchers_.clear();
    // Load bangs still queued when the test ends are dropped, so they cannot run in the next one.
    loadbang_clearqueue();
}

object *PatcherRun::load(const std::string &relative)
{
    const std::string native = std::string(VORL_TEST_DATA_DIR) + "/" + relative;
    short path = 0;
    char name[VORL_PATH_CHARS];
    // The full path is split into a folder number and a file name, the two forms the loader takes.
    // A missing file fails the test here, while a file that is found but does not load just gives
    // null.
    if (path_frompathname(native.c_str(), &path, name) != 0) {
        ADD_FAILURE() << "no such test file: " << native;
        return nullptr;
    }
    object *patcher = fileload(name, path);
    if (patcher)
        patchers_.push_back(patcher);
    return patcher;
}

object *PatcherRun::named(object *patcher, const char *varname)
{
    // A null patcher gives null, so the result of a failed load can be passed straight in.
    t_jbox *box = patcher ? jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym(varname)) : nullptr;
    return box ? jbox_getobject(box) : nullptr;
}

void PatcherRun::close(object *patcher)
{
    // A patcher that is not on the list, such as one already closed, is left alone. Erasing the
    // entry before freeing keeps TearDown from freeing it a second time.
    const auto at = std::find(patchers_.begin(), patchers_.end(), patcher);
    if (at == patchers_.end())
        return;
    patchers_.erase(at);
    object_free(patcher);
}

std::vector<ConsoleLine> PatcherRun::console()
{
    std::vector<ConsoleLine> lines;
    for (const PostedLine &line : core_double().lines())
        lines.push_back({line.source_name ? line.source_name->name : "", line.text, line.kind});
    return lines;
}

void PatcherRun::clear_console() { core_double().clear(); }

void PatcherRun::name_sources_by(symbol *(*name)(object *))
{
    // Null brings back naming by class.
    core_double().name_sources_by(name ? name : class_name_of);
}

}  // namespace vorl::test
