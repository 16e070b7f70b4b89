// Patchers made through the classes that the main start-up registers: the patcher class with its
// controller, parameter connector and snapshot list, the view that showing a patcher makes, and
// everything freed with the patcher; the object box with its painting; and the menu in which drops ask
// for their action.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/class_hooks.h"
#include "app/startup/startup.h"
#include "kernel/core/init.h"
#include "kernel/object/object_test_support.h"
#include "parameters/paramconnector/paramconnector.h"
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
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

using vorl::test::long_atom;

class PatcherStartup : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        static const bool started = [] {
            register_class_hooks();  // as the early start-up does
            vorl_startup();
            return true;
        }();
        (void)started;
        patchers_at_start = vorl::patcher::patcher_instances();
        views_at_start = vorl::views::patcherview_instances();
    }
    void TearDown() override
    {
        EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start);
        EXPECT_EQ(vorl::views::patcherview_instances(), views_at_start);
    }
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
    EXPECT_EQ(reinterpret_cast<_paramconnector *>(p->paramconnector)->patcher, &p->p_ob);
    ASSERT_NE(p->snapshots, nullptr);
    object *stored = nullptr;
    EXPECT_EQ(object_obex_lookup(p, gensym("jpatcher_snapshotlist"), &stored), 0);
    EXPECT_EQ(stored, p->snapshots);
    auto *list = reinterpret_cast<_snapshotlist *>(p->snapshots);
    EXPECT_EQ(object_classname(list), gensym("snapshotlist"));
    EXPECT_EQ(list->owner, &p->p_ob);
    EXPECT_EQ(list->name, gensym("snapshotlist"));
    EXPECT_EQ(list->ownerclass, _common_symbols->s_jpatcher);
    ASSERT_EQ(list->typecount, 2);
    EXPECT_EQ(list->types[0], gensym("patcher"));
    EXPECT_EQ(list->types[1], gensym("list"));
    EXPECT_EQ(linklist_getsize(p->views), 0) << "a patcher runs without a view until it is shown";
    object_free(p);
}

TEST_F(PatcherStartup, APatcherMadeInsideAnotherLoadHasNoSnapshotList)
{
    eventcontext_begin(8, 1024, 0, nullptr);
    _jpatcher *p = make();
    eventcontext_end();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->snapshots, nullptr);
    object *stored = nullptr;
    EXPECT_NE(object_obex_lookup(p, gensym("jpatcher_snapshotlist"), &stored), 0);
    EXPECT_NE(p->paramconnector, nullptr);
    object_free(p);
}

TEST_F(PatcherStartup, TheHostedEditionMakesNoSnapshotList)
{
    const int saved = vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTED);
    _jpatcher *p = make();
    vorl_target_flags_exchange(saved);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->snapshots, nullptr);
    object_free(p);
}

TEST_F(PatcherStartup, APatcherOfAnotherNamespaceFreesItsParameterConnector)
{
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
    object *view = jpatcher_vis_imp(p, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(object_classname(view), gensym("patcherview"));
    EXPECT_EQ(reinterpret_cast<_patcherview *>(view)->patcher, &p->p_ob);
    EXPECT_EQ(jpatcher_vis_imp(p, 0), view) << "a patcher shown again keeps its view";
    EXPECT_EQ(linklist_getsize(p->views), 1);
    EXPECT_EQ(vorl::views::patcherview_instances(), views_at_start + 1);
    object_free(p);
}

TEST_F(PatcherStartup, APatcherMadeVisibleHasItsView)
{
    _jpatcher *p = make({long_atom(10), long_atom(20), long_atom(300), long_atom(200), long_atom(0), long_atom(1)});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(linklist_getsize(p->views), 1);
    EXPECT_EQ(object_classname(linklist_getindex(p->views, 0)), gensym("patcherview"));
    // The old form stays bound to "#P" until its "pop"; the test ends that binding itself.
    _common_symbols->s_pound_P->thing = p->savedpatcherbinding;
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
    object_attr_setlong(p, gensym("oscsendmode"), 3);
    ASSERT_NE(p->udpsender, nullptr);
    EXPECT_EQ(object_classname(p->udpsender), gensym("udpsender"));
    object_free(p);
}

TEST_F(PatcherStartup, TheObjectBoxPaintsThroughTheViewsAndTakesTypedText)
{
    vorlclass *c = class_findbyname(_common_symbols->s_box, _common_symbols->s_newobj);
    ASSERT_NE(c, nullptr);
    for (const char *name : {"paint", "willpainttext", "colorizetext", "enter", "pupdate"})
        EXPECT_NE(class_method(c, gensym(name)), nullptr) << name;
}

TEST_F(PatcherStartup, DropsAskForTheirActionInTheViewsDarkStyleMenu)
{
    const vorl::graphics::DropActionMenu installed = vorl::graphics::set_drop_action_menu(nullptr);
    vorl::graphics::set_drop_action_menu(installed);
    EXPECT_EQ(installed, vorl::views::dark_drop_action_menu);
}

}  // namespace
