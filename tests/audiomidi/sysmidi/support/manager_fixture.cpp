// manager_fixture.cpp: the MIDI manager's tests' own folders, environment and driver loading.
#include "audiomidi/sysmidi/support/manager_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audiomidi/sysmidi/sysmidi.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "files/filetypes/filetypes.h"
#include "kernel/sched/interface_sysmidi.h"
#include "support/kernel/core_double.h"
#include "support/objects/box_probe.h"
#include "vorl/atomformat.h"
#include "vorl/external.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// An unset variable leaves old_ without a value, which is kept apart from a variable set to an
// empty text.
ScopedEnvironment::ScopedEnvironment(const char *name, const std::string &value) : name_(name)
{
    // getenv hands back a pointer into the environment, which setenv may invalidate, so the old
    // value is copied into old_ before the new one is set.
    if (const char *old = std::getenv(name))
        old_ = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

void MidiManager::SetUp()
{
    // The variables are replaced before the manager is made, so it starts with the scratch folders
    // already in force.
    builtin_classes_up();
    fileformat_shutdown();
    fileformat_init();
    external_loadfailclear();
    config_.emplace("XDG_CONFIG_HOME", scratch_.make_folder("config"));
    data_.emplace("XDG_DATA_HOME", scratch_.make_folder("data"));
    // The application's own JACK driver, beside the test program too, finds no server of this name.
    jack_server_.emplace("JACK_DEFAULT_SERVER", "vorl-none-" + std::to_string(getpid()));
    jack_start_.emplace("JACK_NO_START_SERVER", "1");
    set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
    sysmidi_createinstance();
    // Drops whatever was posted during the set-up, so that a test finds only its own messages.
    core_double().clear();
}

void MidiManager::TearDown()
{
    // The manager goes while the variables still point at the scratch folders: those are restored
    // later, when the fixture's members are destroyed, and scratch_, declared first, goes last.
    vorl::audiomidi::free_instance();
    set_sysmidi_interface(nullptr);
    external_loadfailclear();
    fileformat_shutdown();
}

void MidiManager::install_drivers(const std::vector<std::string> &names) const
{
    const std::filesystem::path folder = scratch_.make_folder("data/Vorl/mididrivers");
    for (const std::string &name : names)
        std::filesystem::copy_file(std::string(VORL_TEST_MIDIDRIVERS_DIR) + "/" + name + ".qjl_x86_64",
                                   folder / (name + ".qjl_x86_64"), std::filesystem::copy_options::overwrite_existing);
}

void MidiManager::load_drivers() { sysmidi_initdrivers(); }

std::vector<std::string> MidiManager::driver_names()
{
    // With no manager the list is empty; a driver without a name still takes its place, as an
    // empty text.
    std::vector<std::string> names;
    if (vorl::audiomidi::Manager *m = vorl::audiomidi::manager())
        for (sysmididriver *driver : m->drivers)
            names.push_back(driver->name ? driver->name->name : "");
    return names;
}

void MidiManager::tell(const std::string &message) { tell(sysmidi_getinstance(), message); }

void MidiManager::tell(void *x, const std::string &message)
{
    long argc = 0;
    atom *argv = nullptr;
    // A failed ASSERT leaves only this function, so the calling test runs on after it.
    ASSERT_EQ(atom_setparse(&argc, &argv, message.c_str()), 0) << message;
    ASSERT_GT(argc, 0) << message;
    // The first atom is the message's name and the rest its arguments: "a 1 2" parses to three
    // atoms and sends a with two.
    typedmess(x, atom_getsym(argv), argc - 1, argv + 1);
    sysmem_freeptr(argv);
}

std::optional<std::string> MidiManager::prefs_file(const std::string &name) const
{
    // The same folder write_prefs_file writes to. A missing file gives nullopt, an empty one an
    // empty text.
    const std::filesystem::path file = scratch_.path() / "config" / "Vorl" / name;
    if (!std::filesystem::exists(file))
        return std::nullopt;
    return ScratchFolder::read(file);
}

void MidiManager::write_prefs_file(const std::string &name, const std::string &text) const
{
    scratch_.write("config/Vorl/" + name, text);
}

void MidiManager::restart_manager()
{
    vorl::audiomidi::free_instance();
    sysmidi_createinstance();
}

}  // namespace vorl::test
