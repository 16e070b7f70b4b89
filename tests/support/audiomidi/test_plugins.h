// test_plugins.h: the test plug-in VorlTestGain as the host object's tests name it, in its two formats.
// A program that includes this is given the built bundles' paths (VORL_TEST_PLUGIN_VST3 and
// VORL_TEST_PLUGIN_LV2, tests/CMakeLists.txt). VST3 plug-ins are named by their bundle's path; an LV2
// plug-in by its URI, with the folder and name of its bundle for when the URI is not known yet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorl::test {

inline const std::string kTestGainLV2Uri = "https://vorl.invalid/plugins/VorlTestGain";

struct TestPluginFormat {
    const char *format;
    std::string bundle;      // the built bundle
    std::string identifier;  // as the host object is given it
};

inline std::vector<TestPluginFormat> test_plugin_formats()
{
    const std::string vst3 = std::filesystem::weakly_canonical(VORL_TEST_PLUGIN_VST3).string();
    return {{"VST3", vst3, vst3},
            {"LV2", std::filesystem::weakly_canonical(VORL_TEST_PLUGIN_LV2).string(), kTestGainLV2Uri}};
}

}  // namespace vorl::test
