// translation_languages_test.cpp: choosing the language over a real translations folder and settings
// folder in temporary folders. Each case runs in a process of its own: the translation is read once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/interface/interface_vorldb.h"
#include "files/path/path_native.h"
#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation.h"
#include "prefs/translation/translation_languages.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "support/platform/scratch_folder.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// A translations folder with a folder per language, each holding one table, and a settings folder.
struct Translations {
    // The folders made by the constructor and the settings written by store_language() share this
    // one root, with "prefs" as the name given to the scratch folder.
    ScratchFolder scratch{"prefs"};
    short folder = 0;

    // Takes pairs of a folder name and the text "Open" becomes in that language. {"de", "Öffnen"}
    // gives translations/de/menus.txt holding one quoted pair.
    explicit Translations(const std::vector<std::pair<std::string, std::string>> &languages)
    {
        scratch.make_folder("translations");
        for (const auto &[name, open] : languages) {
            scratch.write("translations/" + name + "/menus.txt", "\"Open\" \"" + open + "\"\n");
            // A decoy beside the table: if this file were read as one, "Close" would come back as
            // "not a table".
            scratch.write("translations/" + name + "/notes.json", "{ \"Close\" : \"not a table\" }");
            // The version is 7 whatever the language, which is the number the test of the entries
            // expects.
            scratch.write("translations/" + name + "/versioninfo.json", "{ \"version\" : 7 }");
        }
        // A plain file at the level of the language folders. Its "Quit" pair must never reach a
        // lookup, since it belongs to no language.
        scratch.write("translations/README.txt", "\"Quit\" \"not a language\"\n");
    }
    // run() points XDG_CONFIG_HOME at "config", and the preference files lie in "Vorl" below it.
    // The path is only composed here; the folder need not exist yet.
    fs::path settings() const { return scratch.path() / "config" / "Vorl"; }
    // Writes the settings file that translation_start() goes by, so it has to be called before
    // run(). A second call replaces the language stored by the first.
    void store_language(std::string name) const
    {
        // Puts a backslash before each double quote so that the JSON string stays whole. For a
        // name starting with a quote, the insertion at 0 moves the quote to 1 and the search
        // resumes at 2; resuming at 1 would find the same quote again and never end.
        for (size_t quote = name.find('"'); quote != std::string::npos; quote = name.find('"', quote + 2))
            name.insert(quote, "\\");
        scratch.write("config/Vorl/translation2.vorlpref", "{ \"current_translation\" : \"" + name + "\" }");
    }
    // In a process of its own, with this settings folder and the global object up.
    template <class Body>
    void run(Body body) const
    {
        // The environment variable and all the state that start-up builds belong to the new
        // process, so one case leaves nothing behind for the next.
        in_fresh_process([&] {
            // Set before preferences_up(), so that nothing started from there on can take the
            // user's own settings folder for this one. The final 1 replaces a value that is
            // already set.
            setenv("XDG_CONFIG_HOME", (scratch.path() / "config").c_str(), 1);
            preferences_up();
            fileformat_init();
            const short translations =
                vorl::files::native_folder_id((scratch.path() / "translations").string());
            // A fatal assertion returns from this lambda alone. The body is then skipped, which
            // keeps it from running with a folder id of 0.
            ASSERT_NE(translations, 0);
            body(translations);
        });
    }
};

TEST(TranslationLanguages, NamesDenoteTheLanguageOfTheirCode)
{
    // The code is what stands in the brackets, or the whole name when there are none: "German
    // (de)" and "Deutsch (de)" agree on "de", while a bare "Deutsch" is itself taken as a code and
    // differs. Of "zh-Hans" the part before the hyphen is enough to match "zh".
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {{"de", "Deutsch (de)", true},   {"German (de)", "Deutsch (de)", true}, {"de", "de", true},
                 {"fr", "Deutsch (de)", false}, {"Deutsch", "de", false},             {"zh-Hans", "Chinese (zh)", true}};
    for (const auto &c : cases)
        EXPECT_EQ(vorl::prefs::same_language(gensym(c.a), gensym(c.b)), c.same) << c.a << " / " << c.b;
    // English is recognised by its code, whatever language the name is written in and whatever
    // region follows the code.
    for (const char *english : {"English (en)", "en", "Anglais (en)", "en-GB"})
        EXPECT_TRUE(vorl::prefs::is_english(gensym(english))) << english;
    EXPECT_FALSE(vorl::prefs::is_english(gensym("Deutsch (de)")));
}

TEST(TranslationLanguages, TheStoredLanguageChoosesTheFolderOfItsCode)
{
    // The stored name and the folder need to share only their code: "fr" finds the folder
    // "Français (fr)", and the current name stays "fr" as stored. Quotes around a stored name are
    // dropped. A language without a folder, such as "Italiano (it)", falls back to English.
    const struct {
        const char *stored;
        const char *open;  // what "Open" reads as then
        const char *current;
    } cases[] = {
        {"Deutsch (de)", "Öffnen", "Deutsch (de)"},
        {"\"Deutsch (de)\"", "Öffnen", "Deutsch (de)"},
        {"fr", "Ouvrir", "fr"},
        {"English (en)", "Open", "English (en)"},
        {"en", "Open", "English (en)"},
        {"Anglais (en)", "Open", "English (en)"},
        {"Italiano (it)", "Open", "English (en)"},
    };
    // The folder "en" would translate "Open" if English ever read a table.
    const Translations t({{"de", "Öffnen"}, {"Français (fr)", "Ouvrir"}, {"en", "Opened"}});
    // The folders are made once and only the stored language changes, so every case chooses among
    // the same three.
    for (const auto &c : cases) {
        t.store_language(c.stored);
        t.run([&](short translations) {
            vorl::prefs::translation_start(translations);
            EXPECT_STREQ(str_tr("Open"), c.open) << c.stored;
            EXPECT_STREQ(str_tr("Close"), "Close") << "only tables are read";
            EXPECT_STREQ(str_tr("Quit"), "Quit") << "files beside the languages are none";
            EXPECT_EQ(vorl::prefs::translation_currentname(), gensym(c.current)) << c.stored;
            // A chosen entry and a changed "Open" go together: English is represented by a null
            // entry, not by an entry of its own, even though a folder "en" exists.
            EXPECT_EQ(vorl::prefs::translation_getcurrent() != nullptr, std::string(c.open) != "Open") << c.stored;
            // The packages are handed the chosen translation's folder once, and nothing for English.
            const auto handed = core_double().package_translations();
            // The pair handed over must be the very entry that was chosen, by name and by folder
            // id, so the packages and the lookups cannot end up in different languages.
            if (const vorl::prefs::translation_entry *chosen = vorl::prefs::translation_getcurrent()) {
                ASSERT_EQ(handed.size(), 1u) << c.stored;
                EXPECT_EQ(handed[0].first, chosen->name) << c.stored;
                EXPECT_EQ(handed[0].second, chosen->folder) << c.stored;
            } else {
                EXPECT_TRUE(handed.empty()) << c.stored;
            }
        });
    }
}

TEST(TranslationLanguages, EntriesAreTheFoldersInOrderWithTheirVersions)
{
    // Created as "fr", then "de", so the order expected below cannot be the order of creation.
    const Translations t({{"fr", "Ouvrir"}, {"de", "Öffnen"}});
    t.run([](short translations) {
        vorl::prefs::translation_start(translations);
        const auto &entries = vorl::prefs::translation_entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, gensym("de"));
        EXPECT_EQ(entries[1].name, gensym("fr"));
        EXPECT_EQ(entries[0].version, 7);
        // English leads the list although it has no folder and no entry. Each name is quoted
        // because it holds a blank, which would otherwise split it into two values.
        EXPECT_EQ(vorl::prefs::translation_enumtext(), "\"English (en)\" \"German (de)\" \"French (fr)\"");
        EXPECT_EQ(vorl::prefs::translation_getcurrent(), nullptr) << "no language file: English";
    });
}

// What the preference "translation" does: nothing while the start-up restores it; later it records the
// language, marks the database for a rebuild when the language changes, and asks to restart.
struct Recorder final : interface_vorldb {
    // Keeps the argument of every call in order, so a test sees how often the mark was set as well
    // as its last value.
    void set_droponquit(long on) override { drops.push_back(on); }
    std::vector<long> drops;
};
Recorder g_db;
std::vector<std::string> g_asked;
long g_answer = 3;
// Replaces the restart dialog, so the test never waits for a user. Message and explanation are
// joined by " / " to let one string check both.
long ask(const char *message, const char *explanation)
{
    g_asked.push_back(std::string(message) + " / " + explanation);
    return g_answer;
}
int g_relaunches = 0;
void relaunchvorl(object *) { ++g_relaunches; }

TEST(TranslationLanguages, SettingTheLanguageRecordsItAndAsksToRestartOnceTheRestoreIsOver)
{
    const Translations t({{"de", "Öffnen"}, {"fr", "Ouvrir"}});
    t.run([&t](short translations) {
        // The recorder and the asker are in place before anything is started, so even an unwanted
        // call during start-up would be noticed by the checks for empty records.
        set_vorldb_interface(&g_db);
        vorl::prefs::set_restart_asker(ask);
        vorl::prefs::translation_start(translations);
        translation_initpreferences();
        object *prefs = vorl::prefs::preferences_object();
        symbol *const name = gensym("translation");
        object *attr = static_cast<object *>(class_attr_get(preferences_class(), name));
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(object_attr_getsym(attr, gensym("label")), gensym("Language"));
        EXPECT_EQ(object_attr_getsym(attr, gensym("category")), gensym("Language"));
        EXPECT_EQ(object_attr_getsym(attr, gensym("style")), gensym("enum"));
        EXPECT_EQ(object_attr_getlong(attr, gensym("basic")), 1);
        long count = 0;
        atom *values = nullptr;
        ASSERT_EQ(object_attr_getvalueof(attr, gensym("enumvals"), &count, &values), 0);
        // Two folders and English make three values.
        ASSERT_EQ(count, 3);
        EXPECT_EQ(atom_getsym(values), gensym("English (en)"));
        EXPECT_EQ(atom_getsym(values + 2), gensym("French (fr)"));
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("English (en)"));

        object_attr_setsym(prefs, name, gensym("Deutsch (de)"));
        EXPECT_FALSE(fs::exists(t.settings() / "translation2.vorlpref")) << "the restore's value does not act";
        EXPECT_TRUE(g_asked.empty());
        EXPECT_TRUE(g_db.drops.empty());

        preferences_startup();  // the restore is over
        // A class whose one method counts. Binding an instance to the symbol s_vorl makes it the
        // receiver of "relaunchvorl", so a relaunch raises the counter and does not end the test
        // process.
        vorlclass *c = class_new("relaunch_spy", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(relaunchvorl), "relaunchvorl", 0);
        class_register(_common_symbols->s_nobox, c);
        _common_symbols->s_vorl->thing = object_alloc(c);

        // The quotes are part of the value set here, as an enum entry with a blank may carry them.
        // They are gone when the attribute is read back.
        object_attr_setsym(prefs, name, gensym("\"German (de)\""));
        EXPECT_EQ(ScratchFolder::read(t.settings() / "translation2.vorlpref").find("German (de)") != std::string::npos,
                  true);
        EXPECT_EQ(g_asked, std::vector<std::string>{
                               "Restart Vorl? / Vorl needs to restart after changing the language. Restart now?"});
        EXPECT_EQ(g_relaunches, 0) << "Cancel";
        EXPECT_EQ(g_db.drops, std::vector<long>{1}) << "another language";
        EXPECT_EQ(object_attr_getsym(prefs, name), gensym("German (de)"));

        // "de" has the same code as "German (de)", so the user is asked again and the relaunch
        // follows, but the mark for the rebuild is 0 this time.
        g_answer = 1;
        object_attr_setsym(prefs, name, gensym("de"));
        for (int i = 0; i < 4; ++i)
            sched_dequeue();  // off the main thread the relaunch waits for it
        EXPECT_EQ(g_relaunches, 1) << "OK";
        EXPECT_EQ(g_db.drops, (std::vector<long>{1, 0})) << "the same language";

        // Empties the recorded console, so the next check sees the refusal alone.
        core_double().clear();
        object_attr_setsym(prefs, name, gensym("Klingon (tlh)"));
        EXPECT_EQ(posted_texts(), std::vector<std::string>{"Klingon (tlh): no such translation"});
        EXPECT_EQ(g_asked.size(), 2u) << "nothing to restart for";
        EXPECT_EQ(vorl::prefs::translation_set(gensym("")), 0);
        EXPECT_NE(ScratchFolder::read(t.settings() / "translation2.vorlpref").find("English (en)"), std::string::npos);
        // Both globals are cleared so that nothing later in this process reaches the spy or the
        // recorder through them.
        _common_symbols->s_vorl->thing = nullptr;
        set_vorldb_interface(nullptr);
    });
}

}  // namespace
}  // namespace vorl::test
