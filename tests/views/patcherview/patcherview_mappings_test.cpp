// A view's mapping commands, learning focus and toolbar state: the toolbar's "midimap" and "keymap"
// toggle by the bit the view holds, the mapping context item reads by the parameter's enable state, the
// patcher's mapping mode reaches every view, toolbar commands are shown by the command groups and the
// patcher's own lists, and the progress strip keeps a clamped value and repaints only on a change.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_mappings.h"
#include "views/support/canvas_fixture.h"
#include "views/frame/patcherframecomponent.h"
#include "views/windows/toolbar_progress_component.h"
#include "vorl/atomarray.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

// Records the mode changes asked for and answers the other questions as set; it tells no view.
struct FakeMapping : vorl::parameters::MappingService {
    long objectismappable(object *, object *, long) override { return 1; }
    long getparameterenablestate(object *, object *) override { return enableState; }
    // The mode is handed back only if the caller asks for it; a null mappingMode means that no
    // mapping is on.
    long ismapping(object *, symbol **mode) override
    {
        if (mode)
            *mode = mappingMode;
        return mappingMode ? 1 : 0;
    }
    void mappingenabled(object *, symbol *mode, long on) override { asked.emplace_back(mode->name, on); }
    long enableState = 0;
    symbol *mappingMode = nullptr;
    std::vector<std::pair<std::string, long>> asked;
};

class PatcherviewMappings : public vorl::test::Canvas {
protected:
    // The patcher's mapping mode is kept by its mapping table, as in the application.
    void SetUp() override
    {
        Canvas::SetUp();
        parameter_map_init();
    }
    void TearDown() override
    {
        // Tests set a fake that is local to their body and is gone by now, so the service must be
        // cleared before the canvas is taken down.
        vorl::parameters::set_mapping_service(nullptr);
        Canvas::TearDown();
    }
    _patcherview *x() const { return reinterpret_cast<_patcherview *>(view); }
    void run(const char *command)
    {
        atom result{};
        vorl::views::patcherview_command(x(), gensym(command), 0, nullptr, &result);
    }
    // Messages carry pointer-sized arguments, hence the cast of the number.
    void mappingEnabled(long on, const char *mode)
    {
        object_method(view, gensym("mappingenabled"), reinterpret_cast<void *>(on), gensym(mode), nullptr);
    }
};

TEST_F(PatcherviewMappings, TheToolbarTogglesByTheBitTheViewHolds)
{
    open({{20, 20, 60, 22}}, 200, 100);
    FakeMapping fake;
    vorl::parameters::set_mapping_service(&fake);
    mappingEnabled(1, "key");
    // Key mapping is bit 2 and midi mapping bit 1. With only 2 held, "midimap" asks for midi on
    // and "keymap" for key off. The fake tells no view, so both commands start from the same 2.
    ASSERT_EQ(x()->ismappingenabled, 2);
    run("midimap");
    run("keymap");
    EXPECT_EQ(fake.asked, (std::vector<std::pair<std::string, long>>{{"midi", 1}, {"key", 0}}));
    // Turning midi on gives 1 and not 3: the new mode takes the place of the old one.
    mappingEnabled(1, "midi");
    EXPECT_EQ(x()->ismappingenabled, 1);
    mappingEnabled(0, "midi");
    EXPECT_EQ(x()->ismappingenabled, 0);
}

TEST_F(PatcherviewMappings, TheContextItemReadsAndActsByTheEnableState)
{
    open({{20, 20, 60, 22}}, 200, 100);
    FakeMapping fake;
    vorl::parameters::set_mapping_service(&fake);
    // Set directly, in place of opening a context menu on the box; both the item's text and its
    // command act on this box.
    x()->mapping_ctx_box = box(0);
    struct Case {
        symbol *mode;
        long state;
        long enabled;
        const char *text;
    };
    // Without a mode the item is disabled and reads "Enable" even at state 3. With a mode, states
    // 0 and 1 leave it disabled, 2 offers to enable and 3 to disable.
    for (const Case c : {Case{nullptr, 3, 0, "Enable for Mapping"}, Case{gensym("midi"), 0, 0, "Enable for Mapping"},
                         Case{gensym("midi"), 1, 0, "Enable for Mapping"}, Case{gensym("midi"), 2, 1, "Enable for Mapping"},
                         Case{gensym("key"), 3, 1, "Disable for Mapping"}}) {
        fake.mappingMode = c.mode;
        fake.enableState = c.state;
        EXPECT_EQ(object_commandenabled(view, gensym("enableformapping")), c.enabled) << c.state;
        EXPECT_EQ(vorl::views::patcherview_enableformapping_text(x()), c.text) << c.state;
    }
    // The fake still has the key mode from the last case, so that is the mode enabling asks for.
    fake.enableState = 2;
    run("enableformapping");
    EXPECT_EQ(fake.asked, (std::vector<std::pair<std::string, long>>{{"key", 1}})) << "enabling turns the mode on";
    fake.asked.clear();
    fake.enableState = 3;
    run("enableformapping");
    EXPECT_TRUE(fake.asked.empty()) << "disabling leaves the mode";
    x()->mapping_ctx_box = nullptr;
}

TEST_F(PatcherviewMappings, ThePatchersModeReachesItsViewsOneModeAtATime)
{
    open({{20, 20, 60, 22}}, 200, 100);
    symbol *mode = nullptr;
    EXPECT_EQ(parameter_map_ismapping(patcher, &mode), 0);
    // No fake is set here, so the patcher's own table keeps the mode and passes it to the view.
    parameter_map_mappingenabled(patcher, gensym("key"), 1);
    EXPECT_EQ(x()->ismappingenabled, 2);
    EXPECT_EQ(parameter_map_ismapping(patcher, &mode), 1);
    EXPECT_EQ(mode, gensym("key"));
    parameter_map_mappingenabled(patcher, gensym("midi"), 0);
    EXPECT_EQ(x()->ismappingenabled, 2) << "turning off a mode that is not on changes nothing";
    // The view holds the key bit but not the midi one, so the command turns midi on and key goes
    // off, taking 2 to 1. The second run finds the midi bit and turns it off.
    run("midimap");
    EXPECT_EQ(x()->ismappingenabled, 1);
    run("midimap");
    EXPECT_EQ(x()->ismappingenabled, 0);
    EXPECT_EQ(parameter_map_ismapping(patcher, &mode), 0);
    EXPECT_EQ(object_method(view, gensym("getlearningfocusbox")), nullptr) << "none outside mapping mode";
}

TEST_F(PatcherviewMappings, ToolbarCommandsAreShownByTheGroupsAndThePatchersLists)
{
    open({{20, 20, 60, 22}}, 200, 100);
    auto group = [](const char *id, std::vector<const char *> names) {
        std::vector<atom> a(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            atom_setsym(&a[i], gensym(names[i]));
        jcommandgroup_new(gensym(id), static_cast<long>(a.size()), a.data());
    };
    // One command is hidden and also on the patcher's additions below, the other only hidden,
    // which shows whether an addition can bring a command back.
    group("patchereditor_hidden", {"v13_hidden_added", "v13_hidden"});
    group("default_excluded", {"v13_default_excluded"});
    auto list = [this](const char *name, std::vector<const char *> names) {
        std::vector<atom> a(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            atom_setsym(&a[i], gensym(names[i]));
        // The lists are stored on the patcher by name, where the view looks them up.
        object_obex_store(patcher, gensym(name),
                          reinterpret_cast<object *>(atomarray_new(static_cast<long>(a.size()), a.data())));
    };
    list("toolbaradditions", {"v13_hidden_added"});
    list("toolbarexclusions", {"v13_excluded"});
    struct Case {
        const char *command;
        long checkLists;
        long visible;
    };
    // With the lists checked, an addition beats the hidden group, while the patcher's exclusions
    // and the default_excluded group both hide a command. Without them only the hidden group
    // counts: the added command is hidden again and both excluded ones show.
    for (const Case c : {Case{"v13_hidden_added", 1, 1}, Case{"v13_hidden", 1, 0}, Case{"v13_excluded", 1, 0},
                         Case{"v13_plain", 1, 1}, Case{"v13_default_excluded", 1, 0}, Case{"v13_hidden_added", 0, 0},
                         Case{"v13_excluded", 0, 1}, Case{"v13_default_excluded", 0, 1}})
        EXPECT_EQ(vorl::views::patcherview_toolbarcommandvisible(x(), gensym(c.command), c.checkLists), c.visible)
            << c.command << " " << c.checkLists;
}

TEST_F(PatcherviewMappings, TheProgressStripKeepsAClampedValueAndRepaintsOnlyOnAChange)
{
    open({{20, 20, 60, 22}}, 200, 100);
    atom a;
    atom_setobj(&a, patcher);
    // The strip belongs to the frame, so the test makes a view with the patcher alone, which gets
    // one.
    object *framed = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
    ASSERT_NE(framed, nullptr);
    vorl::views::ToolbarProgressComponent &strip =
        reinterpret_cast<_patcherview *>(framed)->framecomponent->getProgressComponent();
    object_method_typed(framed, gensym("setprogress"), 1, [] {
        // Static because the lambda returns its address, which must stay valid until the message
        // has been handled.
        static atom v;
        atom_setfloat(&v, 1.7);
        return &v;
    }(), nullptr);
    EXPECT_EQ(strip.getProgress(), 1.0f);
    // 1.7 was stored as 1.0, so setting 1.0 is no change. Then -0.5 clamps to 0.0, which differs
    // from 1.0 and repaints.
    EXPECT_FALSE(strip.setProgress(1.0)) << "the stored value again does not repaint";
    EXPECT_TRUE(strip.setProgress(-0.5));
    EXPECT_EQ(strip.getProgress(), 0.0f);
    object_method(framed, gensym("setprogresscolor"), gensym("toolbar_badge"));
    EXPECT_EQ(strip.getColourName(), gensym("toolbar_badge"));
    EXPECT_FALSE(strip.setColourName(gensym("toolbar_badge")));
    // The strip is a reference into this view's frame and must not be used after this.
    object_free(framed);
}

}  // namespace
