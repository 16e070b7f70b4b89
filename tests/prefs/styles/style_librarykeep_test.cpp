// style_librarykeep_test.cpp: the style library as a user keeps it: styles added (with the replace
// question), saved as files and deleted; a library style merged into a patcher beside a local one of its
// name; a patcher's style renamed with the styles that inherit from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/interface/interface_wind.h"
#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_support.h"
#include "prefs/styles/style_values.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

using vorl::prefs::StyleSet;

// The replace question, answering with the button number it is given (0: no alert shown).
class ReplaceQuestion final : public interface_wind {
public:
    long advise_explain(object *, const char *message, const char *, const char *first, const char *second,
                        const char *third, long) override
    {
        // The message and the three labels are joined with bars, so one string comparison checks
        // the wording and the button order together.
        asked.push_back(std::string(message) + "|" + first + "|" + second + "|" + third);
        return answer;
    }
    long answer = 1;
    std::vector<std::string> asked;
};

// Reads the library set directly instead of through style_lookup, so a patcher's local style of
// the same name cannot answer.
t_style *library_style(const char *name)
{
    object *found = nullptr;
    return hashtab_lookup(vorl::prefs::style_settable(StyleSet::library), gensym(name), &found) == 0
               ? reinterpret_cast<t_style *>(found)
               : nullptr;
}

double red_in(t_style *s)
{
    long ac = 0;
    atom *av = nullptr;
    // A null style gives -1, which lets library_style's result be passed in unchecked; a missing
    // style then fails the comparison instead of crashing.
    return s && vorl::prefs::style_peekvalue(s, gensym("bgcolor"), nullptr, ac, av) ? atom_getfloat(av) : -1;
}

void set_red(t_style *s, double red)
{
    atom a[4];
    atom_setfloat(a, red);
    // Index 3 is alpha and gets 1, while green and blue get 0. A style that was blue therefore
    // becomes a pure red shade, not a mix.
    for (int i = 1; i < 4; ++i)
        atom_setfloat(a + i, i == 3 ? 1 : 0);
    style_setvalueof(s, gensym("bgcolor"), nullptr, 4, a);
}

class StyleLibraryKeeping : public ::testing::Test {
protected:
    void SetUp() override
    {
        style_sets_emptied();
        // The path is asked for here, after the folder variables among the members have been
        // constructed, so that it resolves inside the scratch folder.
        library_ = style_getlibrarypath();
        ASSERT_NE(library_, 0);
        char folder[VORL_PATH_CHARS] = {};
        ASSERT_EQ(path_toabsolutesystempath(library_, "", folder), 0);
        folder_ = folder;
        // Emptied and made anew, so a file found later was written by the running test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        patcher_ = styled_patcher();
        set_wind_interface(&question_);
    }
    void TearDown() override
    {
        // The interface points at a member of this fixture, so it is taken out before that member
        // is destroyed.
        set_wind_interface(nullptr);
        object_free(patcher_);
        std::filesystem::remove_all(folder_);
        fileformat_shutdown();
    }
    void local(t_style *s) const
    {
        // The context marks the style as this patcher's own. The ASSERT below returns only from
        // this helper, so a failed store does not stop the calling test.
        s->context = patcher_;
        ASSERT_EQ(style_store(patcher_, s->name, s), 0);
    }

    // The library folder (in the documents or the settings folder) is the test's own.
    ScratchFolder own_{"stylelibrary"};
    // Members are constructed in declaration order, so this one and the next must stay below own_,
    // whose path they use.
    FolderVariable documents_{"XDG_DOCUMENTS_DIR", (own_.path() / "documents").string()};
    FolderVariable settings_{"XDG_CONFIG_HOME", (own_.path() / "config").string()};
    ReplaceQuestion question_;
    short library_ = 0;
    std::filesystem::path folder_;
    object *patcher_ = nullptr;
};

TEST_F(StyleLibraryKeeping, AddingCopiesWithAncestorsAndAsksBeforeReplacing)
{
    local(style_with("Base", {{"bgcolor", {0.2, 0, 0, 1}}, {"color", {0, 0.3, 0, 1}}}));
    t_style *child = style_with("Child", {{"bgcolor", {0.4, 0, 0, 1}}});
    // Child sets only "bgcolor" and takes "color" from Base, so the copy has to gather values from
    // both.
    child->parentstyle = gensym("Base");
    local(child);

    style_addtolibrary(nullptr, patcher_, gensym("Child"));
    EXPECT_TRUE(question_.asked.empty());
    t_style *kept = library_style("Child");
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(red_in(kept), 0.4);
    // The copy stands alone: Base is not added, so its "color" is held by the copy itself and the
    // parent link is empty.
    EXPECT_EQ(kept->parentstyle, gensym(""));
    long ac = 0;
    atom *av = nullptr;
    EXPECT_TRUE(vorl::prefs::style_peekvalue(kept, gensym("color"), nullptr, ac, av)) << "the parent's value";
    EXPECT_EQ(kept->unsaved, 0) << "saved at once";
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Child.vorlstyle"));

    const struct {
        long answer;
        const char *name;
        // The rows build on each other. Cancel leaves 0.4, New Style twice gives Child-1 and
        // Child-2 at 0.9, and Replace finally turns Child itself to 0.9. Replace must come last,
        // since the first row needs the old 0.4.
        double red;
    } cases[] = {{3, "Child", 0.4}, {2, "Child-1", 0.9}, {2, "Child-2", 0.9}, {1, "Child", 0.9}};
    // Changes the patcher's style only; the library copy keeps 0.4, so the two now differ.
    set_red(child, 0.9);
    for (const auto &c : cases) {
        question_.answer = c.answer;
        style_addtolibrary(nullptr, patcher_, gensym("Child"));
        EXPECT_DOUBLE_EQ(red_in(library_style(c.name)), c.red) << c.answer;
    }
    // Calling front() on an empty vector is undefined, hence the ASSERT.
    ASSERT_FALSE(question_.asked.empty());
    EXPECT_EQ(question_.asked.front(), "Replace existing style 'Child'?|Replace|New Style|Cancel");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Child-2.vorlstyle"));
    // A style the context cannot find adds nothing.
    style_addtolibrary(nullptr, patcher_, gensym("Nowhere"));
    EXPECT_EQ(library_style("Nowhere"), nullptr);
}

TEST_F(StyleLibraryKeeping, FilesAreNamedByEncodedNamesSavedWhenMarkedAndDeleted)
{
    const struct {
        const char *name;
        // A slash would split the path and ".." would name the parent folder, so both are
        // percent-encoded, while spaces and hyphens stay. An empty name gives no file name.
        const char *file;
    } names[] = {{"Blue", "Blue.vorlstyle"},       {"a/b", "a%2Fb.vorlstyle"},
                 {"..", "%2E%2E.vorlstyle"},      {"Dark Mode-2", "Dark Mode-2.vorlstyle"},
                 {"", ""}};
    for (const auto &n : names)
        EXPECT_EQ(vorl::prefs::style_filename(gensym(n.name)), n.file) << n.name;
    // No character here needs encoding, so the length alone makes the name unusable.
    EXPECT_EQ(vorl::prefs::style_filename(gensym(std::string(201, 'x').c_str())), "");

    t_style *unsaved = style_with("a/b", {{"bgcolor", {0.3, 0, 0, 1}}});
    // Only the marked style is written by style_savelibrary, which then clears the mark; Clean
    // shows that an unmarked one is skipped.
    unsaved->unsaved = 1;
    t_style *clean = style_with("Clean", {{"bgcolor", {0.3, 0, 0, 1}}});
    vorl::prefs::style_setstore(StyleSet::library, unsaved);
    vorl::prefs::style_setstore(StyleSet::library, clean);
    style_savelibrary();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "a%2Fb.vorlstyle"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Clean.vorlstyle"));
    EXPECT_EQ(unsaved->unsaved, 0);
    // The file reads back under the style's own name.
    hashtab_clear(vorl::prefs::style_settable(StyleSet::library));
    // The set was just cleared, so the style found next can only have come from the file.
    style_loadstylesfromfolder(library_, 0, 0);
    EXPECT_DOUBLE_EQ(red_in(library_style("a/b")), 0.3);

    style_remove(nullptr, gensym("a/b"), 1);
    EXPECT_EQ(library_style("a/b"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a%2Fb.vorlstyle"));
}

TEST_F(StyleLibraryKeeping, ALibraryStyleMergesBesideADifferentLocalOneOfItsName)
{
    vorl::prefs::style_setstore(StyleSet::library, style_with("Blue", {{"bgcolor", {0, 0, 1, 1}}}));
    local(style_with("Blue", {{"bgcolor", {0.5, 0.5, 1, 1}}}));
    // On the first pass the local Blue has red 0.5 against the library's 0, so the copy becomes
    // Blue-1. That copy is then set to 0.7, so on the second pass neither matches and Blue-2 is
    // made.
    for (const char *wanted : {"Blue-1", "Blue-2"}) {
        symbol *name = gensym("Blue");
        // The name is passed by address because it comes back as the one the patcher must use,
        // which may differ from the one asked for.
        style_merge(patcher_, &name);
        EXPECT_EQ(name, gensym(wanted));
        EXPECT_DOUBLE_EQ(red_in(style_lookup(patcher_, name)), 0);
        // Made different again, so that the next choice cannot take it.
        set_red(style_lookup(patcher_, name), 0.7);
    }
    // An equal local style answers its own name and adds nothing.
    vorl::prefs::style_setstore(StyleSet::library, style_with("Green", {{"bgcolor", {0, 1, 0, 1}}}));
    local(style_with("Green", {{"bgcolor", {0, 1, 0, 1}}}));
    symbol *green = gensym("Green");
    style_merge(patcher_, &green);
    EXPECT_EQ(green, gensym("Green"));
    EXPECT_EQ(style_lookup(patcher_, gensym("Green-1")), nullptr);
    // Without a local one the library style comes in under its name.
    vorl::prefs::style_setstore(StyleSet::library, style_with("Red", {{"bgcolor", {1, 0, 0, 1}}}));
    symbol *red = gensym("Red");
    style_merge(patcher_, &red);
    EXPECT_EQ(red, gensym("Red"));
    ASSERT_NE(style_lookup(patcher_, red), nullptr);
    // The context shows that the patcher holds a style of its own, not the library's object.
    EXPECT_EQ(style_lookup(patcher_, red)->context, patcher_);
}

TEST_F(StyleLibraryKeeping, RenamingOntoATakenNameAppendsANumberAndChildrenFollow)
{
    local(style_with("Old", {{"bgcolor", {0.1, 0, 0, 1}}}));
    local(style_with("Taken", {{"bgcolor", {0.2, 0, 0, 1}}}));
    t_style *child = style_with("Child", {{"color", {0, 0, 0, 1}}});
    child->parentstyle = gensym("Old");
    local(child);
    // The result is 0 even though the style ends up as Taken-1, so success does not mean the
    // requested name was given.
    EXPECT_EQ(style_rename(patcher_, gensym("Old"), gensym("Taken"), 0), 0);
    EXPECT_EQ(style_lookup(patcher_, gensym("Old")), nullptr);
    ASSERT_NE(style_lookup(patcher_, gensym("Taken-1")), nullptr);
    EXPECT_DOUBLE_EQ(red_in(style_lookup(patcher_, gensym("Taken-1"))), 0.1);
    EXPECT_DOUBLE_EQ(red_in(style_lookup(patcher_, gensym("Taken"))), 0.2);
    // Children refer to their parent by name, so the rename has to rewrite the link to the final
    // name, not the requested one.
    EXPECT_EQ(child->parentstyle, gensym("Taken-1"));
    EXPECT_EQ(style_rename(patcher_, gensym("Missing"), gensym("Any"), 0), -1);
    // A rename that would make a style its own ancestor is refused.
    EXPECT_EQ(style_rename(patcher_, gensym("Child"), gensym("Taken-1"), 0), 0);
    // The child is now Taken-1-1, as the number goes after the whole requested name. Its parent is
    // set to a name no style holds yet, so renaming it to Loop would make it its own parent.
    child->parentstyle = gensym("Loop");
    EXPECT_EQ(style_rename(patcher_, gensym("Taken-1-1"), gensym("Loop"), 0), -1);
    // With the object set, the patcher names the renamed style itself.
    EXPECT_EQ(style_rename(patcher_, gensym("Taken"), gensym("Fresh"), 1), 0);
    // Starts as null, so a patcher without a style name fails the comparison below.
    symbol *own = nullptr;
    object_obex_lookupsym(patcher_, gensym("style"), &own);
    EXPECT_EQ(own, gensym("Fresh"));
}

}  // namespace
}  // namespace vorl::test
