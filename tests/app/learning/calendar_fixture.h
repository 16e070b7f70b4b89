// calendar_fixture.h: the fixture of the calendar and lesson tests: the patcher classes up, a settings
// folder of the test's own (where "vorlcalendar.json" is kept), a fixed time zone three hours east of
// UTC without summer time, and a wall clock the test sets, so that "today" is the day the test names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/learning/calendar.h"
#include "app/learning/interface_learning.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"

namespace vorl::test {

class CalendarRun : public BuiltinPatcherRun {
public:
    // The files opened through the core since the test began: "<name> <type>".
    static std::vector<std::string> &opened();

protected:
    void SetUp() override;
    void TearDown() override;

    // The wall clock at that local date and time.
    static void set_now(int year, int month, int day, int hour = 15, int minute = 0);
    // The wall clock moved by whole days (negative: back).
    static void move_days(int days);
    // A file of the scratch folder (made empty) and its full path.
    std::string file(const std::string &name) const;
    // The calendar file as written, empty when there is none.
    std::string calendar_text() const;
    // Writes the calendar file and opens the calendar from it.
    void reopen_with(const std::string &json);
    std::optional<ScratchFolder> folder;

private:
    std::optional<FolderVariable> settings_;
    std::optional<std::string> zone_;
    interface_learning *previous_ = nullptr;
};

}  // namespace vorl::test
