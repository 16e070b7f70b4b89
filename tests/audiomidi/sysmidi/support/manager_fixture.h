// manager_fixture.h: the MIDI manager's tests with real driver externals: each test has its own
// settings and support folders (the preferences files and the user's driver folder), no JACK server
// reachable unless it starts one, the file formats registered and the manager made; a test puts the
// drivers it wants into the user's driver folder and loads them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/platform/scratch_folder.h"
#include "vorl/atom.h"
#include "vorl/sysmidi.h"

namespace vorl::test {

// Sets an environment variable for the life of the object, putting the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::string &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

class MidiManager : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the test drivers of those names (loopback, noobject, noinfo, unavailable) into the user's
    // driver folder.
    void install_drivers(const std::vector<std::string> &names) const;
    // Loads the drivers as the start-up does.
    static void load_drivers();
    // The names of the drivers the manager added, in order.
    static std::vector<std::string> driver_names();
    // Sends the manager the message given as text.
    static void tell(const std::string &message);
    // Sends an object the message given as text.
    static void tell(void *x, const std::string &message);
    // The settings folder's file, or nothing when it does not exist.
    std::optional<std::string> prefs_file(const std::string &name) const;
    void write_prefs_file(const std::string &name, const std::string &text) const;
    // Frees the manager and makes a new one, as a second run of the application would.
    static void restart_manager();

    ScratchFolder scratch_{"sysmidi"};
    std::optional<ScopedEnvironment> config_, data_, jack_server_, jack_start_;
};

}  // namespace vorl::test
