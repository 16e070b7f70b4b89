// plugin_fixture.h: the plug-in host object's tests over the test plug-in VorlTestGain in its two
// formats, made by an engine double as the audio engine makes it: the settings folder (where the scan
// caches go) is a scratch folder of the test's own, the toolkit's message loop is up for the program,
// and the objects made are freed after each test. VST3 plug-ins are named by their bundle's path; an
// LV2 plug-in by its URI (support/audiomidi/test_plugins.h).
#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audiomidi/plugins/jpluginwrapper.h"
#include "support/audiomidi/engine_double.h"
#include "support/audiomidi/test_plugins.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "vorl/object.h"

namespace vorl::test {

inline std::string test_plugin_format_name(const testing::TestParamInfo<TestPluginFormat> &param)
{
    return param.param.format;
}

// The toolkit's message manager for the program, as the application has it, shut down (with the
// plug-in formats) after the tests.
class PluginToolkit final : public testing::Environment {
public:
    void SetUp() override { toolkit_ = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { toolkit_.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit_;
};

[[maybe_unused]] inline testing::Environment *const plugin_toolkit_environment =
    testing::AddGlobalTestEnvironment(new PluginToolkit);

class PluginHost : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A host object of the format's test plug-in made as the engine makes it (format name as given);
    // null when none was made.
    _jpluginwrapper *make(const char *formatname, const TestPluginFormat &plugin, long uniqueid = 0);
    _jpluginwrapper *make_named(const char *formatname, const char *name, short path, const char *identifier,
                                long uniqueid = 0);
    // Frees one made here before the test ends.
    void free_made(_jpluginwrapper *x);
    // The scan cache file of the format in the test's settings folder.
    std::filesystem::path cache_file(const char *format) const;
    // The index of the plug-in's "Gain" parameter (the toolkit's plug-in client adds a bypass one).
    static long gain_index(_jpluginwrapper *x);
    static double gain_of(_jpluginwrapper *x);
    static void set_gain(_jpluginwrapper *x, double value);
    // The errors posted since the test began.
    std::vector<std::string> errors() const;

    EngineDouble engine;
    ScratchFolder scratch{"audiomidi.plugins"};

private:
    std::unique_ptr<FolderVariable> config_;
    std::vector<object *> made_;
};

}  // namespace vorl::test
