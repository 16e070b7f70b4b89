// map_fixture.h: the mapping tests' fixture: a real patcher whose "ptest" boxes are parameters, the
// controller's mapping edits forwarded as the application forwards them (so edits are undoable), the
// fake MIDI manager of the kernel's test support (outputs at channel offsets 0 and 16), the global
// event notifier through which keys arrive, and a view stand-in that keeps a learning focus and what
// it hears.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/interface/interface_jpatchercontroller.h"
#include "parameters/mappings/parameter_map.h"
#include "support/kernel/fake_midi_manager.h"
#include "../support/hub_fixture.h"

namespace vorl::test {

struct MapView {
    object ob;
    object *patcher;
    object *focus;     // the learning focus box
    object *nextview;  // none: the patcher has one view
    std::vector<std::string> *heard;
};

// A dictionary as text: "key: value" entries, nested dictionaries in braces.
std::string map_dictionary_text(_dictionary *d);

class MapFixture : public HubFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher of parameters "Volume" (0 to 100), "Level" (0 to 1), "Mode" (an enum of four), "Fine"
    // (0 to 1), "Pan" (0 to 1) and "Gate" (0 to 1), boxes "a" to "f", with a view stand-in.
    object *standard_patcher();
    MapView *view_of(object *patcher);

    // A mapping made directly: source type, source name, parameter, then key and value pairs (a value
    // with a '.' is a float).
    static long map(object *patcher, const char *srctype, const char *srcname, const char *dstname,
                    const std::vector<std::pair<const char *, std::string>> &values = {});
    static _dictionary *full_form(const char *srctype, const char *srcname, const char *dstname,
                                  const std::vector<std::pair<const char *, std::string>> &values = {});
    // The top patcher's "parameter_map" as text, "" without one.
    static std::string saved_map(object *patcher);

    static double value(object *patcher, const char *name);
    static void set(object *patcher, const char *name, double v);
    // A channel message from a mapping input: kind 0 note off, 1 note on, 3 controller, 6 bend.
    static void midi(uint8_t kind, uint8_t data1, uint8_t data2, int64_t channel = 0, int16_t letter = 0);
    static void cc(uint8_t number, uint8_t v, int64_t channel = 0) { midi(3, number, v, channel); }
    // A key pressed or released as the views report it: character, system code, modifier bits, program
    // code.
    static void key(bool press, long character, long code, long modifiers, long program);
    static long undo_count(object *patcher);
    static void undo(object *patcher);

    FakeMidiManager midi_manager;

private:
    interface_jpatchercontroller *previous_controller_ = nullptr;
    std::vector<MapView *> views_;
};

}  // namespace vorl::test
