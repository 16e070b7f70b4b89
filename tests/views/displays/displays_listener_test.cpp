// displays_listener_test.cpp: the displays listener on an Xvfb of two screens joined into one desktop:
// the lines it logs and the list it records in the support information.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/graphics/own_display.h"
#include "support/logging/log_capture.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/windows/vorl_displays_listener.h"
#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Registered while static objects are set up, so the display exists before the first test runs.
// The test framework takes ownership of the environment; the variable is here only to make the
// registration happen.
[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay(2));

using views::VorlDisplaysChangeListener;

// The toolkit's displays' areas as text, the main one first (as Xvfb lists them).
std::vector<std::string> display_rects()
{
    // The order of the toolkit's array is kept, because the tests match these texts by position
    // with the logged lines and the recorded entries.
    std::vector<std::string> rects;
    for (const juce::Displays::Display &d : juce::Desktop::getInstance().getDisplays().displays)
        rects.push_back(d.totalArea.toString().toStdString());
    return rects;
}

long count_starting(const std::vector<std::string> &lines, const std::string &start)
{
    // rfind with position 0 can match only at the very beginning, so this is a prefix test and a
    // line may go on after the counted text.
    return std::count_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(start, 0) == 0; });
}

class DisplaysListener : public BuiltinPatcherRun {
protected:
    void TearDown() override
    {
        // Unbound before the dictionary is freed, so the symbol never points at a dead object. The
        // binding is global and would otherwise reach the next test.
        gensym("#vorl:supportinfo")->thing = nullptr;
        if (support)
            object_free(support);
        BuiltinPatcherRun::TearDown();
    }
    _dictionary *support = nullptr;
};

TEST_F(DisplaysListener, LogsEveryDisplayAtStartAndAfterAChange)
{
    // Asserted first because the rectangles are read at indexes 0 and 1 below.
    ASSERT_EQ(juce::Desktop::getInstance().getDisplays().displays.size(), 2);
    // The capture must exist before the listener, whose constructor already logs the displays
    // once. The callback then logs them again, which gives two of each display line but a single
    // "Displays changed".
    LogCapture log;
    VorlDisplaysChangeListener listener;
    listener.changeListenerCallback(nullptr);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(count_starting(lines, "Displays: 2 displays attached"), 2);
    EXPECT_EQ(count_starting(lines, "Displays changed"), 1);
    EXPECT_EQ(count_starting(lines, "  primary display: "), 2);
    EXPECT_EQ(count_starting(lines, "  secondary display: "), 2);
    const std::vector<std::string> rects = display_rects();
    EXPECT_EQ(rects[0], "0 0 1024 768");
    EXPECT_EQ(count_starting(lines, "  primary display: " + rects[0] + " scale=1.000000"), 2);
    EXPECT_EQ(count_starting(lines, "  secondary display: " + rects[1] + " scale=1.000000"), 2);
    for (const LogEntry &entry : log.entries())
        EXPECT_EQ(entry.level, 2) << entry.text;
}

TEST_F(DisplaysListener, RecordsTheDisplaysInTheSupportInformationWhenThereIsSome)
{
    VorlDisplaysChangeListener::updateDisplayInfo();  // nothing bound: only logged
    support = dictionary_new();
    gensym("#vorl:supportinfo")->thing = support;
    VorlDisplaysChangeListener::updateDisplayInfo();
    long count = 0;
    atom *items = nullptr;
    ASSERT_EQ(dictionary_getatoms(support, gensym("displays"), &count, &items), VORL_ERR_NONE);
    ASSERT_EQ(count, 2);
    const std::vector<std::string> rects = display_rects();
    for (long i = 0; i < count; ++i) {
        auto *entry = static_cast<_dictionary *>(atom_getobj(items + i));
        ASSERT_NE(entry, nullptr);
        // The three values start at something the checks below reject (null, -1 and 0), so a value
        // that is never filled in fails its check.
        symbol *rect = nullptr;
        long primary = -1;
        double scale = 0;
        dictionary_getsym(entry, gensym("rect"), &rect);
        dictionary_getlong(entry, gensym("primary"), &primary);
        dictionary_getfloat(entry, gensym("scale"), &scale);
        EXPECT_EQ(rect ? rect->name : "", rects[static_cast<size_t>(i)]);
        // With two entries, the first must hold 1 and the second 0.
        EXPECT_EQ(primary, i == 0 ? 1 : 0);
        EXPECT_EQ(scale, 1.0);
    }
}

}  // namespace
}  // namespace vorl::test
