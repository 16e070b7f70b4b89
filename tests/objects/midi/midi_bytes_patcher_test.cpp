// The MIDI byte boxes in a loaded patcher: a pitch bend and a channel given by cords to the inlets of
// "midiformat" (whose class has no inlet of its own), its bytes parsed back by "midiparse".
#include <gtest/gtest.h>

#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;

class MidiBytesPatcherTest : public vorl::test::BuiltinPatcherRun {};

TEST_F(MidiBytesPatcherTest, FormattedBytesParseBackOnTheirChannel)
{
    ASSERT_NE(load("objects/midi/format_parse.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("formatted", "midievent 226 0 64"),
                                                   posted("event", "midievent 226 0 64"), posted("channel", "3"),
                                                   posted("bend", "64")}));
}

}  // namespace
