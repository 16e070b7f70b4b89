// builtin_preferences_test.cpp: the built-in preferences a patcher view reads start at their defaults,
// with their labels and category, and hold what is set through them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/object/object_test_support.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "prefs/preferences/preferences.h"
#include "support/files/packages_double.h"
#include "support/kernel/fresh_process.h"
#include "support/platform/scratch_folder.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Each test starts the preferences in a fresh process, reads a built-in setting as it begins, sets
// good and unacceptable values, and reads it back. preferences_getlong() and preferences_setlong()
// reach a setting by name, while the object_attr calls reach the same setting on the preferences
// object. Labels, categories and menu choices belong to the class's attribute and are read from
// there. The last test follows one choice further: from a saved file through startup into the
// templates, and at shutdown back into the file.
TEST(BuiltinPreferences, PatchingPreferencesStartAtLastUsedAndHoldWhatIsSet)
{
    in_fresh_process([] {
        preferences_up();
        const struct {
            const char *name;
            const char *label;
        } cases[] = {{"patchingmargin", "Patching Margin"}, {"autolockunselected", "Operate While Unlocked"}};
        for (const auto &c : cases) {
            EXPECT_EQ(preferences_getlong(c.name), 2) << c.name;
            object *attr = static_cast<object *>(class_attr_get(preferences_class(), gensym(c.name)));
            ASSERT_NE(attr, nullptr) << c.name;
            EXPECT_EQ(object_attr_getsym(attr, gensym("label")), gensym(c.label));
            EXPECT_EQ(object_attr_getsym(attr, gensym("category")), gensym("Patching"));
            EXPECT_EQ(preferences_setlong(c.name, 0), 0);
            EXPECT_EQ(preferences_getlong(c.name), 0) << c.name;
            // A set without a value reports an error and must leave the 0 stored just before.
            EXPECT_NE(object_attr_setvalueof(vorl::prefs::preferences_object(), gensym(c.name), 0, nullptr), 0);
            EXPECT_EQ(preferences_getlong(c.name), 0) << c.name;
        }
    });
}

// The preferences the editing code reads, at the defaults a user starts with.
TEST(BuiltinPreferences, EditingPreferencesStartAtTheirDefaultsAndOptionsHoldOnOrOff)
{
    in_fresh_process([] {
        preferences_up();
        // These are read before anything is set, so they show the state after preferences_up()
        // alone, without preferences_defaults().
        const struct {
            const char *name;
            long value;
            const char *category;
        } cases[] = {{"autofixwidth", 1, "Text Editing"},
                     {"autocompletionspace", 1, "Text Editing"},
                     {"patchingmechanics", 1, "Patching"},
                     {"loadbangonpaste", 0, "Patching"},
                     {"autoconnectusesmouseposition", 0, "Patching"},
                     {"syntaxcoloring", 1, "Color and Theme"}};
        for (const auto &c : cases) {
            EXPECT_EQ(preferences_getlong(c.name), c.value) << c.name;
            object *attr = static_cast<object *>(class_attr_get(preferences_class(), gensym(c.name)));
            ASSERT_NE(attr, nullptr) << c.name;
            EXPECT_EQ(object_attr_getsym(attr, gensym("category")), gensym(c.category)) << c.name;
        }
        // Other numbers are not refused for an on/off option: 7 succeeds and is stored as 1.
        EXPECT_EQ(preferences_setlong("loadbangonpaste", 7), 0);
        EXPECT_EQ(preferences_getlong("loadbangonpaste"), 1) << "an option is on or off";
        EXPECT_EQ(preferences_setlong("autofixwidth", 0), 0);
        EXPECT_EQ(preferences_getlong("autofixwidth"), 0) << "a user can turn fitting off";
        // A menu holds its index to the last choice instead: 5 becomes 2, where an on/off option
        // would have become 1.
        EXPECT_EQ(preferences_setlong("syntaxcoloring", 5), 0);
        EXPECT_EQ(preferences_getlong("syntaxcoloring"), 2) << "past the last choice";
    });
}

TEST(BuiltinPreferences, CrashRecoveryStartsAtAskAndTakesOnlyANameOfItsChoice)
{
    in_fresh_process([] {
        preferences_up();
        object *prefs = vorl::prefs::preferences_object();
        EXPECT_EQ(object_attr_getsym(prefs, gensym("crashrecovery")), gensym("Ask"));
        EXPECT_EQ(object_attr_setsym(prefs, gensym("crashrecovery"), gensym("Never")), 0);
        EXPECT_EQ(object_attr_getsym(prefs, gensym("crashrecovery")), gensym("Never"));
        // The number is not taken as an index into the choices, as the log level's would be; the
        // set fails and "Never" stays.
        EXPECT_NE(object_attr_setlong(prefs, gensym("crashrecovery"), 3), 0) << "a number is refused";
        EXPECT_EQ(object_attr_getsym(prefs, gensym("crashrecovery")), gensym("Never"));
    });
}

// The external editor is kept by its program's name, whatever path names it; a dotted folder above it
// must not cut the name short.
TEST(BuiltinPreferences, TheExternalEditorIsKeptByItsProgramsName)
{
    in_fresh_process([] {
        preferences_up();
        object *prefs = vorl::prefs::preferences_object();
        symbol *const name = gensym("externaleditor");
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("")) << "none at first";
        // From a path, the part after the last slash is kept and its extension cut:
        // "/opt/editor.d/run.sh" gives "run". The dot is looked for in that part only, so ".local"
        // does not disturb "kate". A name without a slash is kept whole, extension included, as
        // "Editor.app" shows.
        const struct {
            const char *given;
            const char *kept;
        } cases[] = {{"/Applications/Editor.app", "Editor"},
                     {"Editor.app", "Editor.app"},
                     {"/usr/bin/gedit", "gedit"},
                     {"/home/me/.local/bin/kate", "kate"},
                     {"/opt/editor.d/run.sh", "run"},
                     {"/opt/tools/", ""},
                     {"", ""}};
        for (const auto &c : cases) {
            EXPECT_EQ(object_attr_setsym(prefs, name, gensym(c.given)), 0) << c.given;
            EXPECT_EQ(object_attr_getsym(prefs, name), gensym(c.kept)) << c.given;
        }
        // A known name is stored first, so that the refused number can be seen to leave it in
        // place.
        object_attr_setsym(prefs, name, gensym("gedit"));
        EXPECT_NE(object_attr_setlong(prefs, name, 3), 0) << "a number is refused";
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("gedit"));
        object *attr = static_cast<object *>(class_attr_get(preferences_class(), name));
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(object_attr_getsym(attr, gensym("category")), gensym("Text Editing"));
        EXPECT_EQ(object_attr_getsym(attr, gensym("label")), gensym("External Text Editor"));
    });
}

// The default template's choices are the template files of the packages as they are when asked, and
// the choice is the templates' own default of "box": saving a patcher as the default and choosing here
// are one setting.
TEST(BuiltinPreferences, TheDefaultTemplateChoosesAmongTheTemplateFilesOfTheMoment)
{
    in_fresh_process([] {
        ScratchFolder scratch("prefs-templates");
        // The settings folder is moved into the scratch folder before the preferences come up, so
        // the test neither reads nor overwrites the user's own file.
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        // This stands for the file of an earlier run and has to exist before preferences_startup()
        // applies it.
        scratch.write("Vorl/vorlpreferences.vorlpref", R"({"preferences": {"default_template": "Zebra"}})");
        preferences_up();
        fileformat_init();  // templates are the files of the patcher types
        PackagesDouble packages;
        // Templates are searched in the packages' folders, and this double lets the test decide
        // which folders those are by filling roots.
        vorlcore_set_interface(&packages);
        object *prefs = vorl::prefs::preferences_object();
        symbol *const name = gensym("default_template");
        // Asks for the choices afresh at each call and copies them into strings, so the returned
        // array can be freed here.
        const auto choices = [&] {
            long count = 0;
            atom *values = nullptr;
            EXPECT_EQ(object_attr_attr_getvalueof(prefs, name, gensym("enumvals"), &count, &values), 0);
            std::vector<std::string> out;
            for (long i = 0; i < count; ++i)
                out.emplace_back(atom_getsym(values + i)->name);
            sysmem_freeptr(values);
            return out;
        };
        // The entry for no template is translated text, so the expected value is taken from the
        // same translation and not written out.
        const std::string none = gensym_tr("<none>")->name;
        // The smallest patcher used as a template, with no boxes and no lines; only the file names
        // matter to this test.
        const char *const blank = R"({"patcher":{"boxes":[],"lines":[]}})";

        EXPECT_EQ(choices(), std::vector<std::string>{}) << "no template files, no choices";
        // The folders are still empty of templates here; the files written next are found without
        // telling the preferences.
        packages.roots = {scratch.make_folder("A"), scratch.make_folder("B")};
        scratch.write("A/templates/Zebra.vorlpat", blank);
        scratch.write("B/templates/Blank.vorlpat", blank);
        // The choices are merged over the packages and sorted by name, without extension: Blank
        // from B comes before Zebra from A. The entry for none stays in front.
        EXPECT_EQ(choices(), (std::vector<std::string>{none, "Blank", "Zebra"}));
        scratch.write("A/templates/Grid.vorlpat", blank);
        EXPECT_EQ(choices(), (std::vector<std::string>{none, "Blank", "Grid", "Zebra"})) << "asked anew";

        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("")) << "none chosen yet";
        // The saved choice takes effect here and not in preferences_up(), as the check before this
        // line shows.
        preferences_startup();
        EXPECT_EQ(templates_getdefault(gensym("box")), gensym("Zebra")) << "the choice of the last run";
        const struct {
            const char *given;
            const char *kept;
        } cases[] = {{"Zebra", "Zebra"}, {none.c_str(), ""}, {"Blank", "Blank"}};
        for (const auto &c : cases) {
            EXPECT_EQ(object_attr_setsym(prefs, name, gensym(c.given)), 0) << c.given;
            EXPECT_EQ(object_attr_getsym(prefs, name), gensym(c.kept)) << c.given;
            // Each choice must show on both sides, in the preference and in the templates'
            // default.
            EXPECT_EQ(templates_getdefault(gensym("box")), gensym(c.kept)) << c.given;
        }
        EXPECT_NE(object_attr_setlong(prefs, name, 3), 0) << "a number is refused";
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("Blank"));
        // The link is followed in the other direction: the templates are changed and the
        // preference is read.
        templates_setdefault(gensym("box"), gensym("Grid"));
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("Grid")) << "the templates' default of box";
        // The templates keep a default for each namespace, and only that of "box" is tied to this
        // preference, so Grid stays.
        templates_setdefault(gensym("dsp.joxa"), gensym("Zebra"));
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("Grid")) << "another namespace's default";
        // The file is written at shutdown, so it can be read only after this call.
        preferences_shutdown();
        const std::string saved = ScratchFolder::read(scratch.path() / "Vorl" / "vorlpreferences.vorlpref");
        // Grid was set through the templates alone, yet it replaces the Zebra the file began with.
        // The search is for exact text, including the spaces around the colon.
        EXPECT_NE(saved.find(R"("default_template" : "Grid")"), std::string::npos) << saved;
    });
}

}  // namespace
}  // namespace vorl::test
