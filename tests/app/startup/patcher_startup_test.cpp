// Patchers made through the classes that the main start-up registers: the patcher class with its
// controller, parameter connector and snapshot list, the view that showing a patcher makes, and
// everything freed with the patcher; the object box with its painting; and the menu in which drops ask
// for their action.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/core/autocompletion.h"
#include "app/core/class_hooks.h"
#include "app/startup/startup.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/object/object_test_support.h"
#include "kernel/parallel/sysparallel.h"
#include "parameters/paramconnector/paramconnector.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_vis.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "views/menus/drop_action_menu.h"
#include "views/patcherview/patcherview.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::long_atom;

// The start-up runs once for the whole test program, so the tests share its registered classes,
// symbols and target flags. A test that changes one of these has to put it back itself. What the
// fixture checks is lifetime: the patcher and view counts after a test must equal those before it.
class PatcherStartup : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        // The initializer of a function-local static runs at the first SetUp and is skipped by
        // later ones, so the hooks and the start-up run a single time however many tests follow.
        static const bool started = [] {
            register_class_hooks();  // as the early start-up does
            vorl_startup();
            return true;
        }();
        (void)started;
        // Taken after the start-up, so patchers or views that it leaves alive belong to the
        // baseline and are not blamed on the test.
        patchers_at_start = vorl::patcher::patcher_instances();
        views_at_start = vorl::views::patcherview_instances();
    }
    void TearDown() override
    {
        // A patcher that a test forgets to free shows up here, and so does one left behind when an
        // ASSERT ends the test body before its object_free.
        EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start);
        EXPECT_EQ(vorl::views::patcherview_instances(), views_at_start);
    }
    // Makes the patcher through its registered class name, so that the registration is exercised
    // too. Without atoms the class gets a count of 0. The caller owns the result and must free it
    // with object_free before TearDown compares the counts.
    static _jpatcher *make(std::vector<atom> atoms = {})
    {
        return reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher,
                                                         static_cast<long>(atoms.size()), atoms.data()));
    }
    long patchers_at_start = 0;
    long views_at_start = 0;
};

TEST_F(PatcherStartup, APatcherMakesItsControllerParameterConnectorAndSnapshotList)
{
    _jpatcher *p = make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start + 1);
    EXPECT_EQ(object_classname(p), _common_symbols->s_jpatcher);
    ASSERT_NE(p->controller, nullptr);
    EXPECT_EQ(object_classname(p->controller), gensym("jpatchercontroller"));
    ASSERT_NE(p->paramconnector, nullptr);
    EXPECT_EQ(object_classname(p->paramconnector), gensym("paramconnector"));
    // The connector points back at the object header embedded in the patcher, hence the comparison
    // with the address of p_ob.
    EXPECT_EQ(reinterpret_cast<_paramconnector *>(p->paramconnector)->patcher, &p->p_ob);
    ASSERT_NE(p->snapshots, nullptr);
    // The list is reachable in two ways, through the field and through the patcher's obex. A
    // lookup result of 0 means found, and both ways must lead to the same object.
    object *stored = nullptr;
    EXPECT_EQ(object_obex_lookup(p, gensym("jpatcher_snapshotlist"), &stored), 0);
    EXPECT_EQ(stored, p->snapshots);
    auto *list = reinterpret_cast<_snapshotlist *>(p->snapshots);
    EXPECT_EQ(object_classname(list), gensym("snapshotlist"));
    EXPECT_EQ(list->client, &p->p_ob);
    EXPECT_EQ(list->name, gensym("snapshotlist"));
    EXPECT_EQ(list->origin, _common_symbols->s_jpatcher);
    ASSERT_EQ(list->typecount, 1) << "the list keeps the types of its entries, not \"list\"";
    EXPECT_EQ(list->types[0], gensym("patcher"));
    EXPECT_EQ(object_method(p, gensym("snapshotlist")), p->snapshots) << "the patcher answers its list";
    EXPECT_EQ(linklist_getsize(p->views), 0) << "a patcher runs without a view until it is shown";
    // One free is enough: the controller, connector and list are not freed separately here.
    object_free(p);
}

TEST_F(PatcherStartup, APatcherMadeInsideAnotherLoadHasNoSnapshotList)
{
    // The event context is open just while the patcher is made, which is what makes it count as
    // part of another load. It is closed before the first ASSERT, so a failure cannot leave it
    // open for the tests that follow.
    eventcontext_begin(8, 1024, 0, nullptr);
    _jpatcher *p = make();
    eventcontext_end();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->snapshots, nullptr);
    object *stored = nullptr;
    // Non-zero means not found: the list is missing from the obex as well, not merely from the
    // field.
    EXPECT_NE(object_obex_lookup(p, gensym("jpatcher_snapshotlist"), &stored), 0);
    EXPECT_NE(p->paramconnector, nullptr);
    object_free(p);
}

// The view, zoom, title, calendar, search and debugging controls of the toolbars are made by class name.
TEST_F(PatcherStartup, TheViewControlClassesAreRegistered)
{
    for (const char *name : {"toolbarpatcherviewmode", "viewzoommenu", "toolbartitle", "toolbarcalendar",
                             "toolbarsearchbar", "toolbardebug"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
}

// The audio controls are made by class name, and so are the stand-in mixer classes they make and the
// stand-in video worlds they look for.
TEST_F(PatcherStartup, TheAudioControlClassesAndTheirStandInsAreRegistered)
{
    for (const char *name : {"toolbaraudiopower", "toolbarcpumeter", "toolbarmeterslider", "mixer_global",
                             "mixer_gaincontrol", "mixer_audiometer"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
    for (const char *name : {"plq.world", "plq.pworld"})
        EXPECT_NE(class_findbyname(gensym("box"), gensym(name)), nullptr) << name;
}

// Quick record's button and controller, and the stand-in audio objects its recording patcher is made of.
TEST_F(PatcherStartup, TheQuickRecordClassesAndTheAudioStandinsAreRegistered)
{
    for (const char *name : {"toolbarquickrecord", "toolbarquickrecord_controller"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
    for (const char *name : {"adoutput~", "sfrecord~", "dac~"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
    // Beyond the classes, an object must be bound to the symbol "dsp" once the start-up is done.
    EXPECT_NE(gensym("dsp")->thing, nullptr);
}

// The audio engine finds the audio device classes by name.
TEST_F(PatcherStartup, TheAudioDeviceClassesAreRegistered)
{
    for (const char *name : {"jaudiowrapper", "jaw_typelist"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
}

TEST_F(PatcherStartup, TheAudioFileClassIsRegistered)
{
    EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym("jsoundfile")), nullptr);
}

// The editor is not taken for the hosted edition: a task asking for threads of its own gets them.
TEST_F(PatcherStartup, TheEditorHasNoHostedWindowClassAndItsTasksOwnTheirThreadPools)
{
    // A precondition for the two checks below, which hold for an edition without the hosted flag;
    // hence an ASSERT.
    ASSERT_FALSE(vorl_target_flags_get() & VORL_TARGET_HOSTED);
    EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("zarnwind")), nullptr);
    EXPECT_TRUE(vorl::system::parallel::switches().task_owns_threadpool);
}

TEST_F(PatcherStartup, TheHostedEditionMakesNoSnapshotList)
{
    // Adds the hosted bit to the flags and keeps the others. The old flags return right after the
    // patcher is made and before any ASSERT, so a failure cannot leave later tests running as the
    // hosted edition.
    const int saved = vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTED);
    _jpatcher *p = make();
    vorl_target_flags_exchange(saved);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->snapshots, nullptr);
    object_free(p);
}

TEST_F(PatcherStartup, APatcherOfAnotherNamespaceFreesItsParameterConnector)
{
    // The dictionary reaches the patcher as its single atom argument. The test frees it itself,
    // after the patcher.
    _dictionary *d = dictionary_sprintf("@classnamespace dsp.joxa");
    atom a;
    atom_setobj(&a, d);
    _jpatcher *p = make({a});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->paramconnector, nullptr);
    object_free(p);
    object_free(d);
}

TEST_F(PatcherStartup, ShowingAPatcherMakesOnePatcherviewThatGoesWithThePatcher)
{
    _jpatcher *p = make();
    ASSERT_NE(p, nullptr);
    // The first call makes the view and the second must return the same pointer, so the list of
    // views stays at 1 and the instance count rises by 1, not 2.
    object *view = jpatcher_vis_imp(p, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(object_classname(view), gensym("patcherview"));
    EXPECT_EQ(reinterpret_cast<_patcherview *>(view)->patcher, &p->p_ob);
    EXPECT_EQ(jpatcher_vis_imp(p, 0), view) << "a patcher shown again keeps its view";
    EXPECT_EQ(linklist_getsize(p->views), 1);
    EXPECT_EQ(vorl::views::patcherview_instances(), views_at_start + 1);
    // The view is never freed by the test; TearDown's view count proves that it went with the
    // patcher.
    object_free(p);
}

TEST_F(PatcherStartup, APatcherMadeVisibleHasItsView)
{
    // Six plain numbers in place of a dictionary. The view must exist at once, without a call to
    // jpatcher_vis_imp.
    _jpatcher *p = make({long_atom(10), long_atom(20), long_atom(300), long_atom(200), long_atom(0), long_atom(1)});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(linklist_getsize(p->views), 1);
    EXPECT_EQ(object_classname(linklist_getindex(p->views, 0)), gensym("patcherview"));
    // The old form stays bound to "#P" until its "pop"; the test ends that binding itself.
    _common_symbols->s_pound_P->thing = p->savedpatcherbinding;
    // The saved bindings are fields of the patcher, so they have to be read before it is freed.
    _common_symbols->s_pound_B->thing = p->savedboxbinding;
    object_free(p);
}

TEST_F(PatcherStartup, ThePatcherClassReturnsToDefaultsAndItsOscObjectsCanBeMade)
{
    EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym("udpsender")), nullptr);
    EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym("udpreceiver")), nullptr);
    _jpatcher *p = make();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(zgetfn(p, gensym("backtodefault")), nullptr) << "added as the class was registered";
    // Once the attribute is set, the patcher must hold a sender of the class looked up above.
    object_attr_setlong(p, gensym("oscsendmode"), 3);
    ASSERT_NE(p->udpsender, nullptr);
    EXPECT_EQ(object_classname(p->udpsender), gensym("udpsender"));
    object_free(p);
}

TEST_F(PatcherStartup, TheObjectBoxPaintsThroughTheViewsAndTakesTypedText)
{
    vorlclass *c = class_findbyname(_common_symbols->s_box, _common_symbols->s_newobj);
    ASSERT_NE(c, nullptr);
    // The methods are looked up on the class itself, so no box or patcher has to be made.
    for (const char *name : {"paint", "willpainttext", "colorizetext", "enter", "pupdate"})
        EXPECT_NE(class_method(c, gensym(name)), nullptr) << name;
}

// Whether the object box offers completion, and the class names its provider answers for a typed text
// in the first pass, under the given target flags.
struct Completion {
    // Stays false, with no names, when there is no box or no provider.
    bool offered = false;
    std::vector<std::string> names;
};

// Rebuilds the completion under the given flags, asks a real object box in a temporary patcher,
// then restores the flags and the completion for the tests that follow.
Completion completion_under(int flags, const char *typed)
{
    const int saved = vorl_target_flags_exchange(flags);
    autocompletion_free();
    autocompletion_init();
    Completion answer;
    auto *p = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    t_jbox *box = newobject_sprintf(p, "@vorlclass newobj @patching_rect 30 30 60 22");
    object *provider = box ? jbox_get_autocompletion(&box->b_ob) : nullptr;
    // Offered means that the box is its own provider; a null or a different object counts as not
    // offered.
    answer.offered = provider && provider == &box->b_ob;
    if (method query = provider ? zgetfn(provider, gensym("autocompletion_query")) : nullptr) {
        long count = 0, sort = 0;
        symbol **names = nullptr, **kinds = nullptr;
        _hashtab *history = nullptr;
        using call = long (*)(object *, const char *, long, long *, symbol ***, symbol ***, _hashtab **, long *);
        // The method is stored untyped, so the cast must match its real signature. The 0 after the
        // typed text selects the first pass.
        vorl::as_fn<call>(query)(provider, typed, 0, &count, &names, &kinds, &history, &sort);
        for (long i = 0; i < count; ++i)
            answer.names.emplace_back(names[i]->name);
        // The arrays are the caller's to free, but the symbols in them are not. The names were
        // copied to strings above.
        sysmem_freeptr(names);
        sysmem_freeptr(kinds);
    }
    // The patcher goes before the completion its box used. The flags are restored before the last
    // autocompletion_init, which would otherwise build the completion for the tested flags.
    object_free(p);
    autocompletion_free();
    vorl_target_flags_exchange(saved);
    autocompletion_init();
    return answer;
}

TEST_F(PatcherStartup, TheEditorsObjectBoxesOfferTheRegisteredClassesAndTheRuntimesOfferNothing)
{
    const Completion editor = completion_under(VORL_TARGET_EDITOR, "pa");
    EXPECT_TRUE(editor.offered);
    EXPECT_NE(std::find(editor.names.begin(), editor.names.end(), "pack"), editor.names.end());
    // Each answer must begin with the typed text: "pack" passes for "pa", while "print" would
    // fail.
    for (const std::string &name : editor.names)
        EXPECT_EQ(name.substr(0, 2), "pa");
    EXPECT_TRUE(completion_under(VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT, "pa").offered);
    EXPECT_FALSE(completion_under(VORL_TARGET_RUNTIME | VORL_TARGET_EMBEDDED, "pa").offered);
}

// The file database's configuration lists as objects built into the application exactly the box
// classes that the start-up registers, so that the database and the completion know each of them.
TEST_F(PatcherStartup, TheFileDatabaseListsEveryBoxClassTheStartUpRegisters)
{
    // Goes two folders up from the test data: from /src/tests/data to /src, and then to
    // /src/resources/interfaces.
    const std::filesystem::path folder =
        std::filesystem::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "interfaces";
    short path = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(folder.c_str(), &path, file), 0);
    _dictionary *configuration = nullptr;
    ASSERT_EQ(dictionary_read("vorl.db.json", path, &configuration), 0);
    object *database = nullptr;
    ASSERT_EQ(dictionary_getdictionary(configuration, gensym("vorldb"), &database), 0);
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(database), gensym("internals"), &count, &atoms), 0);
    std::set<std::string> listed;
    // A set would silently swallow a repeated name, so the result of insert is checked to report
    // duplicates.
    for (long i = 0; i < count; ++i)
        EXPECT_TRUE(listed.insert(atom_getsym(atoms + i)->name).second) << atom_getsym(atoms + i)->name << " twice";
    // The inner dictionary and the atoms belong to the configuration, so this one free comes after
    // the last read of them.
    object_free(configuration);
    long registered_count = 0;
    symbol **names = nullptr;
    ASSERT_EQ(class_namespace_getclassnames(_common_symbols->s_box, &registered_count, &names), 0);
    std::set<std::string> registered;
    for (long i = 0; i < registered_count; ++i)
        registered.insert(names[i]->name);
    sysmem_freeptr(names);
    // Two loops compare both directions. With a and b registered but b and c listed, the first
    // reports a and the second c.
    for (const std::string &name : registered)
        EXPECT_TRUE(listed.count(name)) << "\"" << name << "\" is registered: add it to the \"internals\" of "
                                        << (folder / "vorl.db.json").string();
    for (const std::string &name : listed)
        EXPECT_TRUE(registered.count(name)) << "\"" << name << "\" is listed as built in but no class registers it";
}

TEST_F(PatcherStartup, DropsAskForTheirActionInTheViewsDarkStyleMenu)
{
    // Setting a menu returns the one before it, so the test installs null to learn the current
    // menu and puts it back at once.
    const vorl::graphics::DropActionMenu installed = vorl::graphics::set_drop_action_menu(nullptr);
    vorl::graphics::set_drop_action_menu(installed);
    EXPECT_EQ(installed, vorl::views::dark_drop_action_menu);
}

// Toolbar items make their controls by class name from the "nobox" namespace.
TEST_F(PatcherStartup, TheToolbarControlClassesAreRegistered)
{
    for (const char *name : {"toolbartransport"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
}

}  // namespace
