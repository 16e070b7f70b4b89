// The calendar stream's data model: the calendar's events in sections by age, each in the first section
// that holds it (seven days old: "7daysago", not again "last2weeks"), nothing for an empty calendar, the
// section names themselves without a "datenames" table, and a rebuild with a refresh of its box after
// each event the calendar records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/recent_items.h"
#include "app/learning/calendar.h"
#include "app/learning/calendar_fixture.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// A stream box that counts its refreshes.
struct RefreshCounter {
    object ob;
    long refreshed;
};

void refreshcounter_refresh(RefreshCounter *x) { ++x->refreshed; }

class StreamModel : public CalendarRun {
protected:
    void SetUp() override
    {
        CalendarRun::SetUp();
        recent_init();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("streamrefreshcounter", nullptr, nullptr, sizeof(RefreshCounter), nullptr, 0);
            class_addmethod(made, as_method(refreshcounter_refresh), "refresh", 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        box = static_cast<RefreshCounter *>(object_alloc(c));
    }
    void TearDown() override
    {
        if (model)
            object_free(model);
        object_free(box);
        CalendarRun::TearDown();
    }
    void make()
    {
        t_calendar *calendar = calendar_get();
        ASSERT_NE(calendar, nullptr);
        gensym("##calhack##")->thing = &calendar->ob;
        model = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("calendarstream_datamodel"), &box->ob));
        gensym("##calhack##")->thing = nullptr;
        ASSERT_NE(model, nullptr);
    }
    // The sections with events and their counts, in order.
    std::vector<std::pair<std::string, long>> sections() const
    {
        std::vector<std::pair<std::string, long>> shown;
        const long n = reinterpret_cast<long>(object_method(model, gensym("getnumcategories")));
        for (long i = 0; i < n; ++i) {
            auto *category = static_cast<symbol *>(object_method(model, gensym("getcategoryreference"), i));
            const long count = reinterpret_cast<long>(object_method(model, gensym("getnumitemsforcategory"), category));
            if (count)
                shown.emplace_back(category->name, count);
        }
        return shown;
    }
    // Records an event of a file of that name the given number of days back (the clock comes back).
    void record(const char *name, int daysback)
    {
        move_days(-daysback);
        calendar_addevent(file(name).c_str(), name, gensym("JSON"), gensym("document"));
        move_days(daysback);
    }

    RefreshCounter *box = nullptr;
    object *model = nullptr;
};

TEST_F(StreamModel, EventsAreInTheFirstSectionOfTheirAge)
{
    struct Case {
        std::vector<int> daysback;
        std::vector<std::pair<std::string, long>> sections;
    } cases[] = {
        {{8, 10, 13}, {{"last2weeks", 3}}},
        {{}, {}},
        {{7}, {{"7daysago", 1}}},
        {{0, 1, 2, 3, 4, 5, 6}, {{"today", 1}, {"yesterday", 1}, {"2daysago", 1}, {"3daysago", 1}, {"4daysago", 1},
                                 {"5daysago", 1}, {"6daysago", 1}}},
        {{14, 29, 30, 45}, {{"last30days", 2}}},
    };
    int file_number = 0;
    for (const Case &c : cases) {
        calendar_close();
        folder->write("config/Vorl/vorlcalendar.json", "{}");
        calendar_init();
        for (int back : c.daysback)
            record(("f" + std::to_string(++file_number) + ".vorlpat").c_str(), back);
        make();
        EXPECT_EQ(sections(), c.sections) << c.daysback.size();
        object_free(std::exchange(model, nullptr));
    }
}

TEST_F(StreamModel, ItemsHeaderNamesAndRebuilds)
{
    record("first.vorlpat", 0);
    make();
    EXPECT_EQ(reinterpret_cast<long>(object_method(model, gensym("getnumcategories"))), 11);
    const char *expected[] = {"today", "yesterday", "2daysago", "3daysago", "4daysago", "5daysago",
                              "6daysago", "7daysago", "last2weeks", "last30days", "morethan30days"};
    for (long i = 0; i < 11; ++i) {
        auto *category = static_cast<symbol *>(object_method(model, gensym("getcategoryreference"), i));
        ASSERT_NE(category, nullptr);
        EXPECT_STREQ(category->name, expected[i]);
        const char *header = nullptr;
        object_method(model, gensym("getcategoryheadername"), category, &header);
        EXPECT_STREQ(header, expected[i]);
    }
    const char *text = nullptr;
    symbol *kind = nullptr;
    object_method(model, gensym("getitemincategory"), gensym("today"), 0L, &text, &kind);
    EXPECT_STREQ(text, "first.vorlpat");
    EXPECT_EQ(kind, gensym("patcher"));
    object_method(model, gensym("getitemincategory"), gensym("today"), 1L, &text, &kind);
    EXPECT_EQ(text, nullptr);
    // A double click opens the event's file by its type.
    object_method(model, gensym("categoryitemdoubleclicked"), gensym("today"), 0L);
    object_method(model, gensym("categoryitemdoubleclicked"), gensym("today"), 3L);
    EXPECT_EQ(opened(), std::vector<std::string>{"first.vorlpat " + std::to_string(0x4A534F4E)});

    // The calendar's save rebuilds the model and refreshes its box; a second event of the very same
    // second is listed once.
    EXPECT_EQ(box->refreshed, 0);
    record("second.vorlpat", 0);
    EXPECT_EQ(box->refreshed, 1);
    EXPECT_EQ(sections(), (std::vector<std::pair<std::string, long>>{{"today", 1}}));
    move_days(1);
    record("third.vorlpat", 0);
    EXPECT_EQ(box->refreshed, 2);
    EXPECT_EQ(sections(), (std::vector<std::pair<std::string, long>>{{"today", 1}, {"yesterday", 1}}));
}

}  // namespace
}  // namespace vorl::test
