// File usage: each reporting function's message in the collector's buffer, a file looked for on the
// search path by name, the packages that are reported and those that are not, and asking an object and
// a user-interface box's painter for their files.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "files/interface/interface_project.h"
#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/files/files_double.h"
#include "support/files/packages_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atomarray.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileusage.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The buffer's messages as text, each line's end (a return) left out.
std::string text_of(binbuf *b)
{
    // The handle starts out null and is tested before use, so a buffer that yields no text gives
    // an empty string. The length comes from size, not from a terminating zero.
    char **h = nullptr;
    long size = 0;
    binbuf_totext(b, &h, &size);
    std::string text = h ? std::string(*h, static_cast<size_t>(size)) : "";
    std::erase(text, '\r');
    // The bytes were copied into text above, so the handle, which is the caller's to release, can
    // go now.
    if (h)
        sysmem_freehandle(h);
    return text;
}

// Runs one report against a collector of its own, so the text holds what that single call added
// and an empty string means it added nothing. The text is copied out before the buffer is freed.
std::string reported(const std::function<void(binbuf *)> &report)
{
    binbuf *b = binbuf_new();
    report(b);
    std::string text = text_of(b);
    object_free(b);
    return text;
}

// Plays the project's part: it knows one package, "inproject", and answers 0, meaning not found,
// for other names.
class ProjectPackages : public interface_project {
public:
    short packagepath(const char *name) override { return std::string(name) == "inproject" ? -3 : 0; }
};

class FileUsage : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        // "installed" has a volume other than 0. "gone" has an entry whose volume is 0, which must
        // count the same as having no entry.
        packages_.vols = {{"installed", -7}, {"gone", 0}};
        packages_.install();
        set_project_interface(&project_);
    }
    void TearDown() override
    {
        // The project interface is a global pointer to a member of this fixture, so it is reset
        // before that member is destroyed.
        set_project_interface(nullptr);
        files_double().install();
        // The search path is global too. A folder added by a test would still be searched by the
        // next one, after the folder itself has been deleted, so the list is freed and its head
        // set back to null.
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = nullptr;
    }

    PackagesDouble packages_;
    ProjectPackages project_;
};

TEST_F(FileUsage, EachReportIsOneMessageToTheCollector)
{
    // Each expected text is the message's name followed by its arguments in order. In the first
    // case the full path is cut to "drum.wav" and the folder -2 is passed on as given, while
    // addpathname keeps the whole "/a/b.txt".
    const struct {
        std::function<void(binbuf *)> report;
        const char *text;
    } cases[] = {
        {[](binbuf *b) { fileusage_addfile(b, 4, "/some/where/drum.wav", -2); }, "#CX addfile 4 drum.wav -2;"},
        {[](binbuf *b) { fileusage_addfilename(b, 1, "loop.aif"); }, "#CX addfilename 1 loop.aif;"},
        {[](binbuf *b) { fileusage_addpathname(b, 0, "/a/b.txt"); }, "#CX addpathname 0 /a/b.txt;"},
        {[](binbuf *b) { fileusage_copyfolder(b, "images", 5); }, "#CX copyfolder images 5;"},
        {[](binbuf *b) { fileusage_makefolder(b, "media"); }, "#CX makefolder media;"},
        {[](binbuf *b) { fileusage_addfolder(b, -4, 2); }, "#CX addfolder -4 2;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reported(c.report), c.text);
}

// By name, a file is looked for on the search path: its folder, or 0 when it is not found; the name is
// reported as given.
TEST_F(FileUsage, AFileGivenByNameCarriesTheFolderTheSearchPathFindsItIn)
{
    ScratchFolder folder("fileusage");
    const std::string native = (folder.path() / "kick.wav").string();
    // The file stays empty, since the search needs it only to exist.
    FILE *file = std::fopen(native.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    short path = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(native.c_str(), &path, name), 0);
    // This puts the scratch folder on the search path; without it "kick.wav" would be reported
    // with 0, just like "nowhere.wav" below.
    path_build(&g_path_pathlist_search, path, 0);
    // A folder of 0 asks for the search. The identifier is assigned at run time, so the expected
    // text is put together from path.
    EXPECT_EQ(reported([](binbuf *b) { fileusage_addfile(b, 0, "kick.wav", 0); }),
              "#CX addfile 0 kick.wav " + std::to_string(path) + ";");
    EXPECT_EQ(reported([](binbuf *b) { fileusage_addfile(b, 1, "nowhere.wav", 0); }), "#CX addfile 1 nowhere.wav 0;");
}

TEST_F(FileUsage, OnlyPackagesTheTableOrTheProjectKnowsAreReported)
{
    // The items' atoms are joined to the package's name with underscores to form the key:
    // "installed", the symbol help and the number 2 give "installed_help_2".
    _atomarray *items = atomarray_new(0, nullptr);
    atom a[2];
    atom_setsym(a, gensym("help"));
    atom_setlong(a + 1, 2);
    atomarray_setatoms(items, 2, a);
    const struct {
        const char *name;
        _atomarray *items;
        const char *text;
    } cases[] = {
        {"installed", items, "#CX addpackage installed installed_help_2;"},
        {"installed", nullptr, "#CX addpackage installed ;"},  // the empty key
        {"inproject", nullptr, "#CX addpackage inproject ;"},
        {"gone", nullptr, ""},     // its table entry's "vol" is 0
        {"unknown", nullptr, ""},  // neither the table nor the project knows it
    };
    for (const auto &c : cases)
        EXPECT_EQ(reported([&c](binbuf *b) { fileusage_addpackage(b, c.name, c.items); }), c.text) << c.name;
    // The array stays the test's own, as reports merely read it, so it is freed once after the
    // loop.
    object_free(items);
}

// An object that reports, one that does not, and a user-interface box whose painter reports for it.
struct Reporter {
    object ob;
    // The offset of this field is given to the class, which is how objects stored by name, such as
    // "#B", find their place in the instance.
    void *obex;
};

void reporter_fileusage(Reporter *, void *buffer) { fileusage_addfilename(buffer, 0, "mine"); }

// Builds the variants the test needs: ui marks the class as a user-interface box, and answers
// decides whether it has a "fileusage" method at all. The offset, the mark and the method are set
// before the class is registered.
vorlclass *reporter_class(const char *name, bool ui, bool answers)
{
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Reporter), nullptr, 0);
    if (ui)
        class_set_ui(c);
    class_obexoffset_set(c, offsetof(Reporter, obex));
    if (answers)
        class_addmethod(c, as_method(reporter_fileusage), "fileusage", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

TEST_F(FileUsage, AnObjectReportsItselfAndAUserInterfaceBoxThroughItsPainter)
{
    // The classes are static so that they are registered once per process, even when the test is
    // repeated.
    static vorlclass *const answering = reporter_class("fileusage_answering", false, true);
    static vorlclass *const silent = reporter_class("fileusage_silent", false, false);
    static vorlclass *const ui = reporter_class("fileusage_ui", true, false);
    object *painter = static_cast<object *>(object_alloc(answering));
    object *box = static_cast<object *>(object_alloc(silent));
    // This builds the chain that is followed for a box: the object names box under "#B", box names
    // painter under "jspainter", and painter has the "fileusage" method. The box's own class has
    // none, so a message can come only from the painter.
    object_obex_storeflags(box, gensym("jspainter"), painter, 1);
    object *on_box = static_cast<object *>(object_alloc(ui));
    object_obex_storeflags(on_box, gensym("#B"), box, 1);
    object *unpainted = static_cast<object *>(object_alloc(ui));
    object *plain_silent = static_cast<object *>(object_alloc(silent));
    object *silent_with_box = static_cast<object *>(object_alloc(silent));
    object_obex_storeflags(silent_with_box, gensym("#B"), box, 1);
    const struct {
        const char *what;
        object *x;
        object *box;
        char reported;
        const char *text;
    } cases[] = {
        {"an object that answers", painter, nullptr, 1, "#CX addfilename 0 mine;"},
        {"an object that does not", plain_silent, nullptr, 0, ""},
        {"no flag 0x10: its painter is not asked", silent_with_box, nullptr, 0, ""},
        {"the box it names under #B", on_box, nullptr, 1, "#CX addfilename 0 mine;"},
        {"the box given", unpainted, box, 1, "#CX addfilename 0 mine;"},
        {"no box at all", unpainted, nullptr, 0, ""},
    };
    for (const auto &c : cases) {
        // 5 is neither of the two answers, so finding 0 or 1 afterwards proves that the call wrote
        // the flag. The return value is 0 either way and does not tell the two apart.
        char flag = 5;
        EXPECT_EQ(reported([&](binbuf *b) { EXPECT_EQ(fileutils_fileusage(b, c.x, c.box, &flag), 0); }), c.text)
            << c.what;
        EXPECT_EQ(flag, c.reported) << c.what;
    }
    // Objects that refer to others are freed before the ones they refer to: the holders of box
    // first, then box, then painter.
    for (object *x : {silent_with_box, plain_silent, unpainted, on_box, box, painter})
        object_free(x);
}

}  // namespace
}  // namespace vorl::test
