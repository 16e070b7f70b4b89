// bpatcher_fixture.cpp: the boxes-that-show-patchers tests' fixture.
#include "views/boxview/bpatcher_fixture.h"

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/patcherview/patcherview.h"
#include "views/support/component_view.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// The open rectangle (200 by 100) differs from the patcher's rectangle (300 by 200), so a box's
// size tells which of the two it was taken from.
const char *const kFoo = R"({"patcher": {"rect": [0, 0, 300, 200], "openrect": [0, 0, 200, 100], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "inlet", "patching_rect": [10, 10, 30, 30]}},
 {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "t b", "patching_rect": [10, 50, 50, 22]}},
 {"box": {"id": "obj-3", "vorlclass": "outlet", "patching_rect": [10, 90, 30, 30]}}],
 "lines": []}})";

const char *const kParent = R"({"patcher": {"rect": [0, 0, 600, 400], "boxes": [], "lines": []}})";

}  // namespace

void BpatcherTest::SetUp()
{
    BuiltinPatcherRun::SetUp();
    patcherview_initclass();
    vorl::views::jbpatcher_initclass();
    // Counted before the test makes anything, so that TearDown() compares against this number and
    // not against zero.
    views_at_start = vorl::views::patcherview_instances();
    const std::string file = scratch.write("foo.vorlpat", kFoo);
    char name[VORL_PATH_CHARS];
    short folder = 0;
    // Splits the full path into a folder and a file name. Only the folder is used: as the default
    // path it lets a box find the file by the bare word "foo".
    ASSERT_EQ(path_frompathname(file.c_str(), &folder, name), 0);
    default_path = path_getdefault();
    path_setdefault(folder, 0);
    parent = lowload_jpatcher_frombuffer(kParent, static_cast<long>(std::char_traits<char>::length(kParent)));
    ASSERT_NE(parent, nullptr);
    // Whatever setting up printed is dropped, so texts() starts with the test's own lines.
    clear_console();
}

void BpatcherTest::TearDown()
{
    // The order matters: the views go before the parent they show, and the parent goes before the
    // count below, since its boxes hold contained views that must be gone by then.
    for (object *v : views)
        object_free(v);
    if (parent)
        object_free(parent);
    path_setdefault(default_path, 0);
    EXPECT_EQ(vorl::views::patcherview_instances(), views_at_start) << "every contained view went with its box";
    BuiltinPatcherRun::TearDown();
}

object *BpatcherTest::typed(const char *text)
{
    return reinterpret_cast<object *>(newobject_fromboxtext(reinterpret_cast<_jpatcher *>(parent), text));
}

object *BpatcherTest::view()
{
    object *v = component_view(parent);
    // Remembered so that TearDown() frees it; a test must not free the view itself.
    views.push_back(v);
    return v;
}

long BpatcherTest::box_count(object *patcher)
{
    long n = 0;
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        ++n;
    return n;
}

std::vector<std::string> BpatcherTest::texts()
{
    std::vector<std::string> out;
    for (const auto &line : console())
        out.push_back(line.text);
    return out;
}

}  // namespace vorl::test
