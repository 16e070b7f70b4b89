// The conflict window's texts and answers: sizes in bytes, KB and MB, no size for externals, the
// action cells and their menus, the listing line and how the rows follow the conflicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/conflicts/conflicttexts.h"
#include "vorl/systime.h"

namespace {

using namespace vorl::files;

// The four letters are packed with the first in the highest byte. This type is the one whose info
// text has no size.
constexpr uint32_t external = 0x694C6158;  // 'iLaX'
constexpr uint32_t patcher = 0x4A534F4E;   // 'JSON'

// Makes the expected date with the same formatter and flags that the texts use, so the comparisons
// hold whatever the date and time.
std::string date_text(int64_t seconds)
{
    _datetime when{};
    systime_secondstodate(seconds, &when);
    char text[256];
    sysdateformat_formatdatetime(&when, SYSDATEFORMAT_RELATIVE, 0, text, sizeof text);
    return text;
}

TEST(ConflictTexts, SizesInBytesKilobytesAndMegabytesTruncated)
{
    const int64_t now = systime_seconds();
    // The unit changes at 1024 and at 1048576, and the division drops the rest: 2047 / 1024 gives
    // 1 KB, and one byte less than 5 MB gives 4 MB.
    struct Case {
        int64_t size;
        const char *text;
    } cases[] = {{0, " - 0 bytes"},       {1023, " - 1023 bytes"}, {1024, " - 1 KB"},        {2047, " - 1 KB"},
                 {1048575, " - 1023 KB"}, {1048576, " - 1 MB"},    {5 * 1048576 - 1, " - 4 MB"}};
    for (const Case &c : cases)
        EXPECT_EQ(resolveconflicts_infostr(patcher, now, c.size), date_text(now) + c.text) << c.size;
    // The same size gives " - 1 MB" for a patcher. An external shows its date alone.
    EXPECT_EQ(resolveconflicts_infostr(external, now, 1048576), date_text(now));
    EXPECT_EQ(date_text(now).rfind("Today ", 0), 0u);
}

TEST(ConflictTexts, ActionCellsMenusAndValues)
{
    // The device copy has date 2000 and the disk copy 1000, so the menu below must call the device
    // version the newer one.
    ConflictEntry entry{"synth.vorlpat", patcher, 2000, 10, -5, 1000, 20, merge_action_none};
    // Stored actions and menu rows are numbered differently: actions 2 and 3 are rows 1 and 2. An
    // unknown action such as 7 is treated like none, so it stays unresolved.
    struct Case {
        long action, index;
        const char *cell;
        bool unresolved;
    } cases[] = {{0, 0, "Choose...", true},
                 {2, 1, "\xE2\x86\x90 Use Device Version", false},
                 {3, 2, "Use Disk Version \xE2\x86\x92", false},
                 {7, 0, "Choose...", true}};
    for (const Case &c : cases) {
        entry.action = c.action;
        EXPECT_EQ(rcviewer_celltext(&entry, "action", 256), c.cell) << c.action;
        EXPECT_EQ(rcviewer_action_to_index(c.action), c.index);
        EXPECT_EQ(rcviewer_unresolved(&entry), c.unresolved);
    }
    for (const long index : {0L, 1L, 2L})
        EXPECT_EQ(rcviewer_action_to_index(rcviewer_index_to_action(index)), index);
    // A row outside the menu also means no action.
    EXPECT_EQ(rcviewer_index_to_action(5), merge_action_none);

    EXPECT_EQ(rcviewer_cellmenu(&entry), (std::vector<std::string>{"No Action",
                                                                   "\xE2\x86\x90 Use (Newer) Device Version",
                                                                   "Use (Older) Disk Version \xE2\x86\x92"}));
    entry.disk_date = entry.device_date;  // equal dates: both older
    EXPECT_EQ(rcviewer_cellmenu(&entry)[1], "\xE2\x86\x90 Use (Older) Device Version");
    EXPECT_EQ(rcviewer_cellmenu(&entry)[2], "Use (Older) Disk Version \xE2\x86\x92");
}

TEST(ConflictTexts, CellTextsOfEachColumnAndOfAMissingRow)
{
    const int64_t now = systime_seconds();
    const ConflictEntry entry{"synth.vorlpat", patcher, now, 10, -5, now, 2048, merge_action_use_disk};
    EXPECT_EQ(rcviewer_celltext(&entry, "name", 256), "synth.vorlpat");
    // The size includes the closing zero, so 6 leaves room for the five letters of "synth".
    EXPECT_EQ(rcviewer_celltext(&entry, "name", 6), "synth");
    EXPECT_EQ(rcviewer_celltext(&entry, "device", 256), date_text(now) + " - 10 bytes");
    EXPECT_EQ(rcviewer_celltext(&entry, "disk", 256), date_text(now) + " - 2 KB");
    EXPECT_EQ(rcviewer_celltext(&entry, "other", 256), "");
    // A row without an entry gives empty text, an empty menu and no unresolved conflict, so
    // callers need no null check of their own.
    EXPECT_EQ(rcviewer_celltext(nullptr, "name", 256), "");
    EXPECT_TRUE(rcviewer_cellmenu(nullptr).empty());
    EXPECT_FALSE(rcviewer_unresolved(nullptr));
    EXPECT_EQ(resolveconflicts_listline(3, entry),
              "conflict 3: synth.vorlpat: device (" + date_text(now) + " - 10 bytes), disk (" + date_text(now) +
                  " - 2 KB)");
}

TEST(ConflictTexts, WindowTitleSizeAndRows)
{
    EXPECT_EQ(resolveconflicts_title("Synth"), "Synth Conflicts");
    double width = 0, height = 0;
    // The first four values are left, top, right and bottom: 660 - 10 gives the width 650, and 380
    // - 20 the height 360.
    rcviewer_fill_container(10, 20, 660, 380, &width, &height);
    EXPECT_EQ(width, 650);
    EXPECT_EQ(height, 360);

    // Rows are numbered from 1. New ones are added upwards, surplus ones removed from the end:
    // going from 4 rows to 2 removes 4 and then 3, so no removal shifts the number of a row still
    // to be removed.
    struct Case {
        long rows, conflicts;
        std::vector<long> add, remove;
    } cases[] = {{0, 0, {}, {}}, {1, 3, {2, 3}, {}}, {4, 2, {}, {4, 3}}, {2, 2, {}, {}}, {0, 2, {1, 2}, {}}};
    for (const Case &c : cases) {
        const RowChanges changes = resolveconflicts_rowchanges(c.rows, c.conflicts);
        EXPECT_EQ(changes.add, c.add) << c.rows << " rows, " << c.conflicts << " conflicts";
        EXPECT_EQ(changes.remove, c.remove) << c.rows << " rows, " << c.conflicts << " conflicts";
    }
}

}  // namespace
