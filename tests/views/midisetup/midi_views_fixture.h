// midi_views_fixture.h: the MIDI setup window's and port menus' tests: the manager with the loopback
// driver loaded (its ports "Loop" in and out), the manager's hooks and the MIDI classes' menus as the
// start-up gives them, and patchers of MIDI boxes made from JSON, freed at the end.
#pragma once

#include <string>
#include <vector>

#include "audiomidi/sysmidi/support/manager_fixture.h"
#include "objects/midi/midicommon.h"
#include "vorl/object.h"

namespace vorl::test {

// The box class "portlistener", whose objects record each port message they hear as "<message> <port
// name>" (the name read as they hear it) in port_messages().
void portlistener_up();
std::vector<std::string> &port_messages();

class MidiViews : public MidiManager {
protected:
    void SetUp() override;
    void TearDown() override;
    // A top-level patcher of the boxes' texts in a row, each a MIDI box or "p sub" holding the next
    // patcher of texts when nested is given.
    object *patcher_of(const std::vector<std::string> &texts, const std::vector<std::string> &nested = {});
    // The first object of that class in the patcher or a subpatcher of it.
    static objects::midi::t_midicommon *midi_object(object *patcher, const char *class_name);
    static midiportinfo *in_port(const char *name);
    static midiportinfo *out_port(const char *name);

    std::vector<object *> patchers;
};

}  // namespace vorl::test
