// Patcher templates: found by name in the packages' "templates" folders (first package first), listed
// for the preferences, applied to a patcher through the attributes a template passes on and their
// renames, and saved into the user's "Templates" folder with the namespace's default template.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "package_folders.h"
#include "patcher/model/jpatcher.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::PackageFolders;

// Template files are written to package folders, or template dictionaries are parsed from text,
// and their effect is read back through the patcher's attributes. Parsed dictionaries are
// collected and freed in TearDown. Saving needs more: a derived fixture points the documents
// folder at the scratch folder and selects the editor target, then restores both. Failed saves are
// judged by the lines posted to the packages double and by the files on disk.
constexpr const char *blank = R"({"patcher":{"bgcolor":[0.1,0.2,0.3,1.0],"gridonopen":2,"boxes":[],"lines":[]}})";

class Templates : public PackageFolders {
protected:
    // The dictionary of JSON text, freed when the test ends.
    _dictionary *parsed(const std::string &text)
    {
        t_jsonreader *reader = jsonreader_new();
        atom result;
        // The atom starts as a null object, so if parsing fails the test gets a null dictionary
        // and not an uninitialised pointer.
        atom_setobj(&result, nullptr);
        EXPECT_EQ(jsonreader_parse(reader, text.c_str(), &result), 0) << text;
        object_free(reader);
        auto *d = reinterpret_cast<_dictionary *>(atom_getobj(&result));
        kept_.push_back(d);
        return d;
    }
    void TearDown() override
    {
        for (_dictionary *d : kept_)
            object_free(d);
        PackageFolders::TearDown();
    }
    static std::vector<double> floats(_jpatcher *p, const char *name)
    {
        long count = 0;
        atom *values = nullptr;
        // The call allocates the array because it is given a null pointer and a zero count, so it
        // is freed after the values are copied out.
        object_attr_getvalueof(p, gensym(name), &count, &values);
        std::vector<double> out;
        for (long i = 0; i < count; ++i)
            out.push_back(atom_getfloat(values + i));
        sysmem_freeptr(values);
        return out;
    }

private:
    std::vector<_dictionary *> kept_;
};

TEST_F(Templates, FindTakesTheNameWithOrWithoutTheSuffixFromTheFirstPackageThatHasIt)
{
    add_package("First");
    add_package("Second");
    write("First/templates/Other.vorlpat", blank);
    write("Second/templates/Blank.vorlpat", blank);
    write("Second/templates/Other.vorlpat", blank);
    // The folders are turned into identifiers up front, so the table can say which package must
    // answer.
    const short second = folder("Second/templates");
    const short first = folder("First/templates");
    // Blank exists only in Second, with or without its suffix in the request. Other is in both
    // packages and must come from First. The last name would reach an existing file by climbing
    // out of the folder, and is still not found.
    struct Case {
        const char *name;
        long result;
        short path;
    } cases[] = {{"Blank", 0, second},
                 {"Blank.vorlpat", 0, second},
                 {"Other", 0, first},
                 {"Missing", -1, 0},
                 {"../../Second/templates/Blank", -1, 0}};  // the name names no file outside the folders
    for (const Case &c : cases) {
        char file[VORL_PATH_CHARS] = "";
        short path = 0;
        EXPECT_EQ(templates_find(c.name, file, &path), c.result) << c.name;
        if (c.result == 0) {
            // The file name comes back with its suffix even when the request had none.
            EXPECT_STREQ(file, c.name == std::string("Other") ? "Other.vorlpat" : "Blank.vorlpat") << c.name;
            EXPECT_EQ(path, c.path) << c.name;
        }
    }
}

TEST_F(Templates, FindFindsNothingWithoutTemplateFolders)
{
    add_package("Empty");
    char file[VORL_PATH_CHARS];
    short path = 0;
    // The package exists but has no "templates" folder, which must count as not found and not as a
    // different error.
    EXPECT_EQ(templates_find("Blank", file, &path), -1);
}

// Each template entry and what the patcher's attribute holds after the template is applied.
TEST_F(Templates, ApplyingPassesOnTheTableAndRenamesItsKeys)
{
    // The background colour arrives under another name, locked_bgcolor, and default_fontsize as
    // fontsize. The grid settings are converted too: 2 in the template becomes 1 in the attribute,
    // and 1 becomes 0.
    struct Case {
        const char *entry;
        const char *attribute;
        std::vector<double> expected;
    } cases[] = {
        {R"("bgcolor":[0.1,0.2,0.3,1.0])", "locked_bgcolor", {0.1, 0.2, 0.3, 1.0}},
        {R"("gridonopen":2)", "gridonopen", {1}},
        {R"("gridonopen":1)", "gridonopen", {0}},
        {R"("gridsnaponopen":2)", "gridsnaponopen", {1}},
        {R"("default_fontsize":18.0)", "fontsize", {18.0}},
        {R"("gridsize":[8.0,9.0])", "gridsize", {8.0, 9.0}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh patcher, so no entry can pass on the effect of an earlier one.
        // Its text sets gridonopen to 2, since a patcher without that entry holds 0 already and
        // the case expecting 0 would show nothing.
        _jpatcher *p = patcher(R"({"patcher":{"gridonopen":2,"boxes":[],"lines":[]}})");
        ASSERT_NE(p, nullptr);
        templates_applyattributesfrompatcherdictionary(p, parsed(std::string(R"({"patcher":{)") + c.entry + "}}"));
        EXPECT_EQ(floats(p, c.attribute), c.expected) << c.entry;
    }
}

TEST_F(Templates, AnAttributeOutsideTheTableAndNotSavedIsNotTakenOver)
{
    _jpatcher *p = patcher();
    symbol *name = object_attr_getsym(p, gensym("name"));
    // The values are taken before the template is applied, so the checks compare with what the
    // patcher held and need no fixed defaults.
    const std::vector<double> snapping = floats(p, "integercoordinates");
    symbol *font = object_attr_getsym(p, gensym("fontname"));
    // All three keys are names of patcher attributes, yet none may pass: being a valid attribute
    // is not enough for a template entry to be taken over.
    templates_applyattributesfrompatcherdictionary(
        p, parsed(R"({"patcher":{"name":"elsewhere","integercoordinates":1,"fontname":"Elsewhere"}})"));
    EXPECT_EQ(object_attr_getsym(p, gensym("name")), name);
    EXPECT_EQ(floats(p, "integercoordinates"), snapping);
    EXPECT_EQ(object_attr_getsym(p, gensym("fontname")), font) << "only \"default_fontname\" sets the font";

    // The same font under the key that is passed on does change the attribute, so the refusal
    // above came from the key and not from the value.
    templates_applyattributesfrompatcherdictionary(p, parsed(R"({"patcher":{"default_fontname":"Elsewhere"}})"));
    EXPECT_EQ(object_attr_getsym(p, gensym("fontname")), gensym("Elsewhere"));
}

TEST_F(Templates, ATemplateFileIsAppliedByNameAndAMissingOneChangesNothing)
{
    add_package("Pkg");
    write("Pkg/templates/Blank.vorlpat", blank);
    _jpatcher *p = patcher();
    templates_applyattributes(p, gensym("Missing"));
    // Here the colour stands at the top level and not inside "patcher". The colour read next is
    // the baseline that the Blank template has to change.
    templates_applyattributesfrompatcherdictionary(p, parsed(R"({"bgcolor":[0.5,0.5,0.5,1.0]})"));
    const std::vector<double> untouched = floats(p, "locked_bgcolor");
    // Still 0 after the missing template and the dictionary without a grid entry, so the 1 seen
    // later can only come from Blank.
    EXPECT_EQ(floats(p, "gridonopen"), std::vector<double>{0});

    templates_applyattributes(p, gensym("Blank"));
    EXPECT_EQ(floats(p, "locked_bgcolor"), (std::vector<double>{0.1, 0.2, 0.3, 1.0}));
    EXPECT_NE(floats(p, "locked_bgcolor"), untouched);
    EXPECT_EQ(floats(p, "gridonopen"), std::vector<double>{1});
}

TEST_F(Templates, FileNamesStartWithNoneAndListEveryTemplateSorted)
{
    // Both outputs start with wrong values, so the zero count and the null pointer below must have
    // been written by the call.
    long count = -1;
    symbol **names = reinterpret_cast<symbol **>(1);
    EXPECT_EQ(templates_getfilenames(&count, &names), 0);
    EXPECT_EQ(count, 0) << "no template folders, no names";
    EXPECT_EQ(names, nullptr);

    add_package("A");
    add_package("B");
    write("A/templates/Zebra.vorlpat", blank);
    write("A/templates/Blank.vorlpat", blank);
    write("A/templates/notes.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12));
    // A template in a subfolder is listed as well, by its bare name.
    write("A/templates/sub/Deep.vorlpat", blank);
    write("B/templates/Blank.vorlpat", blank);
    ASSERT_EQ(templates_getfilenames(&count, &names), 0);
    std::vector<std::string> listed;
    for (long i = 0; i < count; ++i)
        listed.emplace_back(names[i]->name);
    // Only the array is freed; the symbols in it belong to the symbol table.
    sysmem_freeptr(names);
    EXPECT_EQ(listed, (std::vector<std::string>{gensym_tr("<none>")->name, "Blank", "Blank", "Zebra"}));
}

class SavingTemplates : public Templates {
protected:
    void SetUp() override
    {
        Templates::SetUp();
        documents_ = scratch_.make_folder("Documents");
        const char *was = std::getenv("XDG_DOCUMENTS_DIR");
        // The value is copied, since the pointer from getenv may not survive the setenv call
        // below. An empty optional records that the variable was not set at all.
        previous_ = was ? std::optional<std::string>(was) : std::nullopt;
        // The user's documents folder is looked up through this variable, so saved templates land
        // in the scratch folder and not in the real one.
        setenv("XDG_DOCUMENTS_DIR", documents_.c_str(), 1);
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags_);
        // A variable that was unset before is removed again, because setting it to an empty string
        // would not be the same state.
        if (previous_)
            setenv("XDG_DOCUMENTS_DIR", previous_->c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
        Templates::TearDown();
    }
    // Only works out the path and creates nothing, so tests can use it to check that the folder
    // was never made.
    std::filesystem::path templates_folder() const { return std::filesystem::path(documents_) / "Vorl 9" / "Templates"; }

    std::string documents_;
    std::optional<std::string> previous_;
    int flags_ = 0;
};

TEST_F(SavingTemplates, ThePatcherIsWrittenAsATemplateAndCanBeTheDefaultOfItsNamespace)
{
    _jpatcher *p = patcher(R"({"patcher":{"gridonopen":2,"classnamespace":"box","boxes":[],"lines":[]}})");
    // The default is remembered first, as the save with a last argument of 0 must leave it as it
    // was.
    symbol *before = templates_getdefault(gensym("box"));
    templates_savepatcher(p, gensym("Mine"), 0);
    const std::filesystem::path file = templates_folder() / "Mine.vorlpat";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file is parsed again to show that it is valid JSON with the usual "patcher" entry on
    // top.
    _dictionary *saved = parsed(vorl::test::ScratchFolder::read(file));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(dictionary_hasentry(saved, gensym("patcher")));
    EXPECT_EQ(templates_getdefault(gensym("box")), before) << "not asked to be the default";

    // A name that already ends in the suffix must not get a second one. The last argument 1 makes
    // it the namespace's default, stored just as the name was given.
    templates_savepatcher(p, gensym("Mine.vorlpat"), 1);
    EXPECT_FALSE(std::filesystem::exists(templates_folder() / "Mine.vorlpat.vorlpat"));
    EXPECT_EQ(templates_getdefault(gensym("box")), gensym("Mine.vorlpat"));

    templates_savepatcher(p, gensym_tr("<none>"), 1);
    EXPECT_EQ(templates_getdefault(gensym("box")), gensym("")) << "\"<none>\" clears the default";
}

TEST_F(SavingTemplates, WithoutAUserFolderOrWithABlankNameAnErrorIsPostedAndNothingIsWritten)
{
    // The runtime target gets no templates folder, so even a good name fails. With the editor
    // target, the blank name and the name leading out of the folder are refused, each with its own
    // message.
    struct Case {
        int flags;
        const char *name;
        const char *error;
    } cases[] = {{VORL_TARGET_RUNTIME, "Mine", "Mine: can't create templates folder"},  // before the folder is made
                 {VORL_TARGET_EDITOR, "", "can't create template with a blank name"},
                 {VORL_TARGET_EDITOR, "../Escaped", "can't create template named ../Escaped"}};
    _jpatcher *p = patcher();
    for (const Case &c : cases) {
        // Lines from the previous case are dropped, so a message found below belongs to this call.
        packages_.clear();
        vorl_target_flags_exchange(c.flags);
        templates_savepatcher(p, gensym(c.name), 1);
        // Set back at once, so the checks and the next case start from the editor target the
        // fixture chose.
        vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        bool reported = false;
        for (const auto &line : packages_.lines())
            reported |= line.kind == 1 && line.text == c.error;
        EXPECT_TRUE(reported) << c.error;
        // A folder that was never made and one that was made but stayed empty both count as
        // nothing written.
        EXPECT_TRUE(!std::filesystem::exists(templates_folder()) || std::filesystem::is_empty(templates_folder()))
            << c.error;
        // "../Escaped" would land one level above the templates folder, where the emptiness check
        // does not look.
        EXPECT_FALSE(std::filesystem::exists(templates_folder().parent_path() / "Escaped.vorlpat")) << c.error;
    }
}

TEST_F(Templates, NoPatcherIsMadeFromATemplate)
{
    // No package is added in this test, so the three loading calls have no template folder to draw
    // on, and each must answer null.
    EXPECT_EQ(templates_loaddefault(gensym("box")), nullptr);
    EXPECT_EQ(templates_load(gensym("Blank")), nullptr);
    EXPECT_EQ(templates_load_quiet(gensym("Blank")), nullptr);
}

}  // namespace
