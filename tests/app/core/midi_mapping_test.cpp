// MIDI into mapped parameters the way the application wires it: a packet from an input port that takes
// part in mapping goes through the scheduler's MIDI dispatch and the core's interface table to the
// mapping tables, and a mapped "param cutoff" (0 to 10) follows its controller; a port that does not
// take part, and the runtime target, leave the parameter alone. Readable key names take the toolkit's
// key descriptions once the application's class hooks are in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/class_hooks.h"
#include "app/core/install_interfaces.h"
#include "kernel/core/init.h"
#include "objects/internals/internals.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "support/kernel/fake_midi_manager.h"
#include "support/kernel/fresh_process.h"
#include "support/parameters/parameter_start.h"
#include "support/parameters/param_patcher_run.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class MidiMapping : public ParamPatcherRun {
protected:
    void SetUp() override
    {
        ParamPatcherRun::SetUp();
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        register_vorlcore_interface();
        vorl_internals_midi_init();  // the MIDI classes and their scheduler hooks, as the start makes them
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags_);
        ParamPatcherRun::TearDown();
    }
    static double cutoff(object *patcher)
    {
        atom a;
        atom *av = &a;
        long ac = 1;
        return parameter_api_getvalue(patcher, gensym("cutoff"), &ac, &av) == 0 ? atom_getfloat(av) : -1;
    }
    static void map_cutoff(object *patcher, const char *srcname)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("srctype"), gensym("midi"));
        dictionary_appendsym(d, gensym("srcname"), gensym(srcname));
        dictionary_appendsym(d, gensym("dstname"), gensym("cutoff"));
        dictionary_appendfloat(d, gensym("zaz"), 10);
        ASSERT_EQ(parameter_map_docreate_direct(patcher, d), 0);
        object_free(d);
    }
    // A packet through the dispatch, then what it queued for the main thread.
    void receive(std::vector<unsigned char> bytes)
    {
        midi.receive(0, std::move(bytes));
        sched_dequeue();
    }
    FakeMidiManager midi;
    int flags_ = 0;
};

TEST_F(MidiMapping, AControllerFromAMappingPortSetsItsParameter)
{
    object *p = load("parameters/cut.vorlpat");
    ASSERT_NE(p, nullptr);
    map_cutoff(p, "7.ctrl.0.chan.1.port.midi");
    EXPECT_EQ(cutoff(p), 2.5);
    receive({0xB0, 7, 127});
    EXPECT_EQ(cutoff(p), 10);
    midi.input(0)->mapping = 0;
    receive({0xB0, 7, 0});
    EXPECT_EQ(cutoff(p), 10) << "the port takes no part in mapping";
    midi.input(0)->mapping = 1;
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    receive({0xB0, 7, 0});
    EXPECT_EQ(cutoff(p), 10) << "the runtime maps nothing";
    vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    receive({0xB0, 7, 64});
    EXPECT_NEAR(cutoff(p), 64 * 10 / 127.0, 1e-9);
    receive({0xB1, 7, 0});
    EXPECT_NEAR(cutoff(p), 64 * 10 / 127.0, 1e-9) << "another channel is another source";
}

TEST(KeyMappingNames, TheToolkitsKeyDescriptionsNameKeysByTheirPosition)
{
    in_fresh_process([] {
        // As the application's start: the class hooks first, then the parameter system.
        register_class_hooks();
        start_parameters();
        const struct {
            const char *readable;
            const char *srcname;
        } cases[] = {
            {"ctrl + q", "1.modifiers.12.code.key"},
            {"shift + a", "2.modifiers.0.code.key"},
            {"<return>", "0.modifiers.-4.code.key"},
            {"<enter>", "10.char.key"},
        };
        for (const auto &c : cases) {
            symbol *name = parameter_map_srcname_fromreadablesrcname(gensym("key"), gensym(c.readable));
            EXPECT_STREQ(name ? name->name : "(none)", c.srcname) << c.readable;
        }
    });
}

}  // namespace
}  // namespace vorl::test
