// calendar_fixture.cpp: the settings folder, time zone and wall clock of the calendar tests.
#include "app/learning/calendar_fixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/core/recent_items.h"
#include "app/learning/interface_learning.h"
#include "app/learning/lesson.h"
#include "kernel/system/systime.h"

namespace vorl::test {

namespace {

// Milliseconds, one value for the whole test program. It stands still between calls to set_now and
// move_days, so events recorded in between share the same second.
int64_t g_now_ms = 0;

int64_t standing_clock() { return g_now_ms; }

// The core's recent files say when start-up is over; the files opened are only recorded.
class RecentFiles final : public interface_learning {
public:
    // The leading :: is needed: without it the method would call itself without end.
    long recent_initializing() override { return ::recent_initializing(); }
    long recent_openfile(const char *name, short, uint32_t type) override
    {
        CalendarRun::opened().push_back(std::string(name) + " " + std::to_string(type));
        return 0;
    }
};

RecentFiles s_recent_files;

}  // namespace

std::vector<std::string> &CalendarRun::opened()
{
    static std::vector<std::string> files;
    return files;
}

void CalendarRun::SetUp()
{
    BuiltinPatcherRun::SetUp();
    if (const char *zone = std::getenv("TZ"))
        zone_ = zone;
    // POSIX counts the offset from local time to UTC, so the minus sign means east. The zone must
    // stand before set_now turns a local date into milliseconds.
    setenv("TZ", "UTC-3", 1);
    tzset();
    folder.emplace("calendar");
    settings_.emplace("XDG_CONFIG_HOME", (folder->path() / "config").string());
    set_now(2024, 5, 15);
    system::set_wall_clock(standing_clock);
    previous_ = set_learning_interface(&s_recent_files);
    opened().clear();
    // A calendar left open by an earlier test would keep its events, so it is closed before
    // calendar_init reads the new settings folder.
    calendar_close();
    lesson_initclass();
    calendar_init();
}

void CalendarRun::TearDown()
{
    // Closed while its folder, zone and clock are still the test's own.
    calendar_close();
    set_learning_interface(previous_);
    system::set_wall_clock(nullptr);
    if (zone_)
        setenv("TZ", zone_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // The variable points into the folder, so it is put back before the folder goes.
    settings_.reset();
    folder.reset();
    BuiltinPatcherRun::TearDown();
}

void CalendarRun::set_now(int year, int month, int day, int hour, int minute)
{
    _datetime d{};
    d.year = static_cast<uint32_t>(year);
    d.month = static_cast<uint32_t>(month);
    d.day = static_cast<uint32_t>(day);
    d.hour = static_cast<uint32_t>(hour);
    d.minute = static_cast<uint32_t>(minute);
    g_now_ms = systime_datetime_to_jucetime(&d);
}

// A day is 86400000 ms, and without summer time the local hour stays: -30 from 15 May 15:00 gives
// 15 April 15:00.
void CalendarRun::move_days(int days) { g_now_ms += static_cast<int64_t>(days) * 86400000; }

std::string CalendarRun::file(const std::string &name) const { return folder->write("files/" + name, ""); }

std::string CalendarRun::calendar_text() const
{
    const auto path = folder->path() / "config" / "Vorl" / "vorlcalendar.json";
    return std::filesystem::exists(path) ? ScratchFolder::read(path) : std::string();
}

void CalendarRun::reopen_with(const std::string &json)
{
    calendar_close();
    folder->write("config/Vorl/vorlcalendar.json", json);
    calendar_init();
}

}  // namespace vorl::test
