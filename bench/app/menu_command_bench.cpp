// menu_command_bench.cpp: a menu choice from the bar's menuItemSelected to the message its command
// sends, against the toolkit invoking a bare command of its own directly: the command layer between
// the two must stay within twice the toolkit's own cost. And "membench", the global object's allocator
// benchmark, timed as a whole.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "../support/kernel_up.h"
#include "app/core/vorl_object.h"
#include "desktop/menus/menubar_model.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::desktop::menus::VorlMenuModel;

struct Target {
    object ob;
    long chosen;
};

void target_chosen(Target *x, symbol *, long, atom *) { ++x->chosen; }

// A command "bench_choose" whose target, bound to "bench_chooser", counts the messages it gets; one
// menu item of it on the bar.
struct MenuChoice {
    juce::ScopedJuceInitialiser_GUI gui;
    VorlMenuModel *model = new VorlMenuModel();
    Target *target = nullptr;
    long id = 0;
    MenuChoice()
    {
        vorl::bench::kernel_up();
        m_obj_init();
        jmenu_init();
        vorlclass *c = class_new("bench_chooser", nullptr, nullptr, sizeof(Target), nullptr, 0);
        class_addmethod(c, vorl::as_method(target_chosen), "bench_choose", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, c);
        target = static_cast<Target *>(object_alloc(c));
        gensym("bench_chooser")->thing = &target->ob;
        jcommand_new(gensym("bench_choose"), gensym("Choose"), gensym("bench_chooser"), nullptr, nullptr, nullptr,
                     nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0,
                     nullptr);
        atom name;
        atom_setsym(&name, gensym("bench_choose"));
        t_jmenu *menu = jmenu_new(gensym("bench_menu"), gensym("Bench"), nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, 0, 0, 1, &name);
        id = jmenuitem_getid(jmenu_getitem(menu, 0));
        model->insert(jmenu_getnative(menu));
    }
};

MenuChoice &choice()
{
    static auto *made = new MenuChoice();
    return *made;
}

void BM_MenuItemSelectedToItsMessage(benchmark::State &state)
{
    MenuChoice &c = choice();
    const long before = c.target->chosen;
    for (auto _ : state)
        c.model->menuItemSelected(static_cast<int>(c.id), 0);
    if (c.target->chosen - before != static_cast<long>(state.iterations()))
        state.SkipWithError("the choices did not all reach the command's target");
}
BENCHMARK(BM_MenuItemSelectedToItsMessage);

// The toolkit's own: a target of one command, invoked directly through its command manager.
class BareTarget final : public juce::ApplicationCommandTarget {
public:
    juce::ApplicationCommandTarget *getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID> &commands) override { commands.add(1); }
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo &info) override
    {
        info.setInfo("Choose", "bench", "bench", 0);
    }
    bool perform(const InvocationInfo &) override
    {
        ++performed;
        return true;
    }
    long performed = 0;
};

void BM_ToolkitInvokeDirectly(benchmark::State &state)
{
    choice();
    juce::ApplicationCommandManager manager;
    BareTarget target;
    manager.registerAllCommandsForTarget(&target);
    manager.setFirstCommandTarget(&target);
    for (auto _ : state)
        manager.invokeDirectly(1, false);
    benchmark::DoNotOptimize(target.performed);
}
BENCHMARK(BM_ToolkitInvokeDirectly);

void BM_Membench(benchmark::State &state)
{
    choice();
    object *vorl = static_cast<object *>(gensym("vorl")->thing);
    for (auto _ : state)
        typedmess(vorl, gensym("membench"), 0, nullptr);
}
BENCHMARK(BM_Membench)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
