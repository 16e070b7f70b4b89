// The crash-recovery log: its names, what it holds, when it is written and deleted, the preference that
// turns it off, and its replay by the workspace restore, including logs that are broken or ask for
// what a history never records.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "support/files/json_text.h"
#include "support/platform/child_process.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

// Edits alone put nothing on disk: a log is written, rewritten or deleted by pass(), so the tests
// call it before they look. A crash is mostly played by reading the log's text, closing the
// patcher, which deletes the log, and writing the text back under the same name for restored() to
// find.
class CrashLog : public UndoFixture {
protected:
    // Gives the bare file name without its folder, and an empty string while the patcher has no
    // log. The name is returned as a copy, so a caller can keep it past close_patcher().
    static std::string log_of(_jpatcher *p)
    {
        return reinterpret_cast<_jpatchercontroller *>(p->controller)->logfile_name;
    }

    // The serial numbers of one stack of the log ("undostack" or "redostack"); missing: none.
    static std::vector<long> serials(const std::string &log, const char *stack)
    {
        // The numbers keep the order of the log, which is newest first: edits 3 and 4 read back as
        // {4, 3}.
        std::vector<long> found;
        _dictionary *d = vorl::test::json_dictionary(log_text(log));
        object *undo = nullptr;
        long count = 0;
        atom *commands = nullptr;
        // A log that can't be read, one without "undo" and one without the stack all give the same
        // empty result as an empty stack. Tests that expect an empty list therefore check
        // separately that the log has a name.
        if (d && dictionary_getdictionary(d, gensym("undo"), &undo) == 0 &&
            dictionary_getatoms(reinterpret_cast<_dictionary *>(undo), gensym(stack), &count, &commands) == 0)
            for (long i = 0; i < count; ++i) {
                long serial = 0;
                dictionary_getlong(static_cast<_dictionary *>(atom_getobj(commands + i)), gensym("serialnumber"), &serial);
                found.push_back(serial);
            }
        // Freed only after the loop has copied the numbers out, because the "undo" dictionary and
        // the commands were reached through d and are not freed on their own.
        if (d)
            object_free(d);
        return found;
    }

    // The JSON writer's text of the unsaved form, made afresh from the history as it now is.
    static std::string writers_text(_jpatcher *p)
    {
        // Goes through undomanager_appendtodictionary() into a new dictionary each time, so
        // nothing in the result depends on what the log already holds. That makes it a fair
        // yardstick for the log's own text.
        _dictionary *d = dictionary_new();
        undomanager_appendtodictionary(reinterpret_cast<_jpatchercontroller *>(p->controller)->undomanager, d, 0);
        t_jsonwriter *writer = jsonwriter_new();
        char **handle = nullptr;
        jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d));
        jsonwriter_getoutput(writer, &handle);
        // Copied into a string before the writer is freed. No output at all gives an empty string,
        // which can't match a log that holds a history.
        std::string text = handle && *handle ? *handle : "";
        object_free(writer);
        object_free(d);
        return text;
    }

    // A patcher restored from the workspace entry of a file and its log, as after a crash.
    _jpatcher *restored(const std::string &file, const std::string &log, long saved)
    {
        // The entry carries the full path of the file but only the name of the log. The number
        // saved is the serial the file on disk stands for: 0 for a file written before any edit, 2
        // for one written after the second.
        _dictionary *w = dictionary_new();
        dictionary_appendsym(w, gensym("filepath"), gensym(full_path(file).c_str()));
        dictionary_appendsym(w, gensym("logfilename"), gensym(log.c_str()));
        dictionary_appendlong(w, gensym("savedserialnumber"), saved);
        _jpatcher *p = jpatcher_restorefromvorlworkspace(w, 1);
        object_free(w);
        return keep(p);
    }

    static void write_log(const std::string &name, const std::string &text)
    {
        // An ofstream makes no folders, and a failed open would pass unnoticed here. The stream is
        // a temporary, so it is closed, and the text handed over, by the end of the next
        // statement.
        std::filesystem::create_directories(logfile_folder());
        std::ofstream(logfile_folder() + "/" + name) << text;
    }

    static std::string first_error(_jpatcher *p)
    {
        // A patcher without an error gives an empty string instead of a null pointer, so that
        // tests can compare the result with "" directly.
        const char *text = nullptr;
        return jpatcher_get_obtrusiveerror(p, 0, nullptr, &text, nullptr, nullptr, nullptr, nullptr, nullptr) == 0 && text
                   ? text
                   : "";
    }
};

TEST_F(CrashLog, LogsMadeInOneSecondAreNumberedAfterTheTime)
{
    std::vector<_jpatcher *> patchers;
    // All three are edited before the single pass, so their logs are due at the same time by the
    // fixture's clock and only the number in brackets can keep the names apart. The first gets no
    // number, the second [1].
    for (int i = 0; i < 3; ++i) {
        patchers.push_back(patcher_with(1));
        move(patchers.back(), "obj-1", 100);
    }
    pass();
    EXPECT_EQ(logs(), (std::vector<std::string>{"stack-2026-03-04_05-06-07.log", "stack-2026-03-04_05-06-07[1].log",
                                                "stack-2026-03-04_05-06-07[2].log"}));
    for (_jpatcher *p : patchers) {
        SCOPED_TRACE(log_of(p));
        // The numbered names must be recognised as log names too, not only the plain one.
        EXPECT_TRUE(logfile_isname(log_of(p).c_str()));
        // The log must be readable and writable by its owner alone, mode 0600. Masking with
        // perms::all leaves only the permission bits to compare.
        const auto perms = std::filesystem::status(logfile_folder() + "/" + log_of(p)).permissions();
        EXPECT_EQ(perms & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

// The four edits get serials 1 to 4 and the save falls on 2. With no undo the log needs 4 and 3 to
// get from the file to the current state. After one undo it needs 3 alone: 4 is in neither state,
// so it is left out of the redo stack as well. After three undos the patcher stands at 1, and only
// 2 lies between it and the save.
TEST_F(CrashLog, TheLogHoldsOnlyTheCommandsBetweenTheSavedAndTheCurrentState)
{
    struct Case {
        const char *what;
        int undos;  // after two edits, a save and two more edits
        std::vector<long> undostack;
        std::vector<long> redostack;
    };
    const Case cases[] = {
        {"edits after the save", 0, {4, 3}, {}},
        {"one of them undone", 1, {3}, {}},
        {"undone past the save", 3, {}, {2}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        // A new patcher for each case starts its serials at 1 again, which the expected lists rely
        // on. The earlier patchers may still have logs, so the log is looked up through log_of(p)
        // and not through the folder.
        _jpatcher *p = patcher_with(1);
        object *c = controller(p);
        move(p, "obj-1", 100);
        move(p, "obj-1", 200);
        jpatchercontroller_saved(c);
        move(p, "obj-1", 300);
        move(p, "obj-1", 400);
        for (int i = 0; i < t.undos; ++i)
            jpatchercontroller_undo(c);
        pass();
        ASSERT_FALSE(log_of(p).empty());
        EXPECT_EQ(serials(log_of(p), "undostack"), t.undostack);
        EXPECT_EQ(serials(log_of(p), "redostack"), t.redostack);
    }
}

// The log is put together from each command's text, kept from one rewrite to the next: it must read as
// the JSON writer writes the unsaved commands, and a command changed after it was logged, as the newest
// one reopened by coalescing, must reach the log as it now is.
TEST_F(CrashLog, TheLogIsTheWritersTextOfTheUnsavedCommandsAsTheyNowAre)
{
    struct Case {
        const char *what;
        void (*change)(_jpatcher *p);  // after the log was first written
    };
    const Case cases[] = {
        {"a new edit", [](_jpatcher *p) { move(p, "obj-2", 500); }},
        {"the newest command reopened",
         [](_jpatcher *p) {
             // The pause of 50 ms is inside the 200 ms in which a transaction may join the one
             // before it. The name must also be the same as that of the command to be reopened, or
             // a new command would be filed instead.
             advance(50);
             jpatchercontroller_coalesce_next_transaction(controller(p));
             jpatchercontroller_begintransaction(controller(p), "Move \"it\"\tback\\");
             move(p, "obj-2", 500);
             jpatchercontroller_endtransaction(controller(p));
         }},
        {"undone past the save",
         [](_jpatcher *p) {
             // Three commands exist: one before the save and two after it. The fourth undo finds
             // nothing left and changes nothing, so the patcher ends at its beginning, and the log
             // turns from holding undo commands to holding a redo command.
             for (int i = 0; i < 4; ++i)
                 jpatchercontroller_undo(controller(p));
         }},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        _jpatcher *p = patcher_with(2);
        object *c = controller(p);
        move(p, "obj-1", 100);
        jpatchercontroller_saved(c);
        move(p, "obj-1", 200);
        // The quotes, the tab and the backslash all have to be escaped in JSON. A log that put the
        // name in as it stands would differ from the writer's text.
        jpatchercontroller_begintransaction(c, "Move \"it\"\tback\\");
        move(p, "obj-2", 300);
        jpatchercontroller_endtransaction(c);
        pass();
        ASSERT_FALSE(log_of(p).empty());
        const std::string first = log_text(log_of(p));
        EXPECT_EQ(first, writers_text(p));
        t.change(p);
        pass();
        // Shows that the change was one the log had to take up. Without this, a case whose change
        // did nothing would pass the comparison below without testing the rewrite.
        EXPECT_NE(log_text(log_of(p)), first);
        EXPECT_EQ(log_text(log_of(p)), writers_text(p));
    }
}

TEST_F(CrashLog, AThousandEditsInOnePassWriteTheLogOnce)
{
    _jpatcher *p = patcher_with(1);
    // The positions run from 100 to 1099, so no move repeats the one before it. No coalescing is
    // asked for, and each move becomes a command of its own, which is why 1000 serials are
    // expected below.
    for (int i = 0; i < 1000; ++i)
        move(p, "obj-1", 100 + i);
    EXPECT_TRUE(logs().empty()) << "nothing is written while the edits run";
    pass();
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(serials(log_of(p), "undostack").size(), 1000u);
    // The time of the last write is taken before a pass with no edits in between. A rewrite with
    // the same text would show here, though the contents would not reveal it.
    const auto written = std::filesystem::last_write_time(logfile_folder() + "/" + log_of(p));
    pass();
    EXPECT_EQ(std::filesystem::last_write_time(logfile_folder() + "/" + log_of(p)), written)
        << "a pass without edits writes nothing";
}

TEST_F(CrashLog, ClosingThePatcherDeletesItsLog)
{
    _jpatcher *p = patcher_with(1);
    move(p, "obj-1", 100);
    pass();
    ASSERT_EQ(logs().size(), 1u);
    // An orderly close leaves nothing to recover. This is also why the replay tests must take the
    // log's text before they close the patcher.
    close_patcher(p);
    EXPECT_TRUE(logs().empty());
}

TEST_F(CrashLog, ASavedFileAndItsLogComeBackEditedAndDirty)
{
    _jpatcher *original = saved_patcher_with(3, "three.vorlpat");
    ASSERT_NE(original, nullptr);
    for (const char *id : {"obj-1", "obj-2", "obj-3"})
        move(original, id, 500);
    pass();
    const std::string log = log_of(original);
    ASSERT_FALSE(log.empty());
    const std::string text = log_text(log);
    close_patcher(original);  // a crash would have left the log behind
    write_log(log, text);

    // The file was written before the edits, so 0 is its serial and all three commands lie between
    // it and the log's state. They are replayed on the boxes as loaded from the file.
    _jpatcher *p = restored("three.vorlpat", log, 0);
    ASSERT_NE(p, nullptr);
    for (const char *id : {"obj-1", "obj-2", "obj-3"})
        EXPECT_EQ(x_of(p, id), 500) << id;
    EXPECT_TRUE(jpatchercontroller_isdirty(p->controller));
    EXPECT_EQ(first_error(p), "Unsaved changes were restored! Revert or undo to rollback.");
    // The replay files the edits as ordinary commands, so the user can take them back one at a
    // time as well as all at once.
    EXPECT_EQ(undo_count(p), 3);
    // Reverting undoes the three commands and lands on the file's state, where obj-2 stands at x =
    // 120.
    jpatchercontroller_revertchanges(p->controller);
    EXPECT_EQ(x_of(p, "obj-2"), 120);
}

// The edits of a process killed outright come back in the next process from the log it left.
TEST_F(CrashLog, EditsOfAKilledProcessComeBackThroughTheWorkspace)
{
    // The file is made before the fork, so it is known to be there in the process that restores
    // it.
    ASSERT_NE(saved_patcher_with(2, "killed.vorlpat"), nullptr);
    // The pipe must exist before the fork for both processes to share it. It carries the log's
    // name to the parent and also tells it that the log has been written.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The editing process: two boxes made, one of the file's removed, the log written; then it waits
        // to be killed.
        ::close(pipe_ends[0]);
        _jpatcher *p = saved_patcher_with(2, "killed.vorlpat");
        // The arguments are a leading 0 followed by one dictionary for each new box, which holds
        // the box's own dictionary under "box". With two boxes that makes three atoms.
        std::vector<atom> made(1);
        atom_setlong(made.data(), 0);
        for (const char *id : {"new-1", "new-2"}) {
            _dictionary *d = dictionary_sprintf("@vorlclass newobj @text poster @id %s @patching_rect 300 10 50 22", id);
            _dictionary *holder = dictionary_new();
            dictionary_appenddictionary(holder, _common_symbols->s_box, reinterpret_cast<object *>(d));
            atom a;
            atom_setobj(&a, holder);
            made.push_back(a);
        }
        jpatchercontroller_newobjects_imp(p->controller, nullptr, static_cast<long>(made.size()), made.data());
        atom gone = box_atom(p, "obj-1");
        jpatchercontroller_removeobjects(p->controller, 1, &gone);
        pass();
        // Sent only after the pass, so the parent can't kill the child before the log is there.
        // The newline marks the end of the name, since a read may return only part of it.
        const std::string log = log_of(p) + "\n";
        if (write(pipe_ends[1], log.data(), log.size()) < 0)
            _exit(1);
        // The child must not leave this block: returning would run the rest of the test and the
        // fixture's cleanup a second time. pause() returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    ::close(pipe_ends[1]);
    char name[512] = {};
    ssize_t length = 0;
    // Reads until the newline, the end of the pipe or an error. At most 511 of the 512 bytes are
    // filled, so the zeros from the initialiser still end the text. The parent has closed its own
    // writing end, so a child that dies early ends the loop instead of blocking it.
    for (ssize_t n = 0; length < static_cast<ssize_t>(sizeof name) - 1 &&
                        (n = read(pipe_ends[0], name + length, sizeof name - 1 - length)) > 0;) {
        length += n;
        if (std::string(name, length).find('\n') != std::string::npos)
            break;
    }
    ::close(pipe_ends[0]);
    // SIGKILL can't be caught, so the child runs no cleanup of its own and its log stays as the
    // last pass left it. The status is checked next to rule out a child that left early through
    // _exit(1).
    const int status = vorl::test::end_child(child, "the editing process", SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::string log(name, std::string(name).find('\n'));
    ASSERT_FALSE(log.empty());

    _jpatcher *p = restored("killed.vorlpat", log, 0);
    ASSERT_NE(p, nullptr);
    // Both kinds of edit must come back: the two boxes made are there, and the box removed is gone
    // although the file still has it.
    EXPECT_NE(box(p, "new-1"), nullptr);
    EXPECT_NE(box(p, "new-2"), nullptr);
    EXPECT_EQ(box(p, "obj-1"), nullptr);
    EXPECT_TRUE(jpatchercontroller_isdirty(p->controller));
    EXPECT_EQ(first_error(p), "Unsaved changes were restored! Revert or undo to rollback.");
    jpatchercontroller_revertchanges(p->controller);
    EXPECT_EQ(box(p, "new-1"), nullptr);
    EXPECT_EQ(box(p, "new-2"), nullptr);
    // Undoing the replayed removal brings the box back under its old id and at its old place, x =
    // 60.
    EXPECT_NE(box(p, "obj-1"), nullptr);
    EXPECT_EQ(x_of(p, "obj-1"), 60);
    EXPECT_FALSE(jpatchercontroller_isdirty(p->controller));
}

TEST_F(CrashLog, AUserWhoUndidPastTheSaveIsTakenBackThere)
{
    _jpatcher *original = saved_patcher_with(1, "undone.vorlpat");
    object *c = controller(original);
    // The two moves get serials 1 and 2, so the save below records 2. The undo after it takes the
    // patcher back to serial 1, behind its own file.
    move(original, "obj-1", 100);
    move(original, "obj-1", 200);
    jpatchercontroller_saved(c);  // the file on disk stands for x = 200 from here on
    jpatcher_saveto(original, nullptr, gensym("undone.vorlpat"), static_cast<short>(original->vol), 0);
    jpatchercontroller_undo(c);
    pass();
    const std::string log = log_of(original);
    ASSERT_FALSE(log.empty());
    // Command 1 is already part of the file, so it isn't unsaved work. The log holds command 2
    // alone, on the redo stack.
    EXPECT_TRUE(serials(log, "undostack").empty());
    const std::string text = log_text(log);
    close_patcher(original);
    write_log(log, text);

    // The file loads with x = 200, and the restore has to take command 2 back to reach 100. The
    // command then waits on the redo stack, and redoing it brings the patcher to serial 2, the
    // saved one, where it is clean again.
    _jpatcher *p = restored("undone.vorlpat", log, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(x_of(p, "obj-1"), 100);
    EXPECT_EQ(redo_count(p), 1);
    EXPECT_TRUE(jpatchercontroller_isdirty(p->controller)) << "it differs from its file";
    ASSERT_EQ(jpatchercontroller_redo(p->controller), 0);
    EXPECT_EQ(x_of(p, "obj-1"), 200);
    EXPECT_FALSE(jpatchercontroller_isdirty(p->controller));
}

TEST_F(CrashLog, ABrokenOrHostileLogLeavesTheSavedState)
{
    object *held = &saved_patcher_with(1, "held.vorlpat")->p_ob;
    // Makes the name "undotarget" lead to a live object, so that the setglobalattr message in the
    // log below would have something to change if it were carried out.
    gensym("undotarget")->thing = held;
    // The text is valid JSON laid out like a real log, so it can be refused only for its messages.
    // "undo" and "reverttosaved" are requests that act on the history itself, not edits that it
    // records.
    const std::string hostile = R"({"undo":{"savedserialnumber":0,"undostack":[{"name":"x","serialnumber":1,
        "do_invocations":[{"message":"setglobalattr","arguments":["undotarget","title",1,"hacked"]},
                          {"message":"undo","arguments":[]},{"message":"reverttosaved","arguments":[]}],
        "undo_invocations":[]}]}})";
    // This command would be replayed from a log of normal size and would move the box to x = 500.
    // An x of 60 in the last case therefore comes from the size of the log.
    const std::string move = R"({"undo":{"savedserialnumber":0,"undostack":[{"name":"x","serialnumber":1,
        "do_invocations":[{"message":"setattr","arguments":["patching_rect",-1,4,500.0,10.0,50.0,22.0,
            {"type":"jbox","id":"obj-1"}]}],"undo_invocations":[]}]}})";
    struct Case {
        const char *what;
        std::string text;
        bool oversize;
    };
    const Case cases[] = {
        {"not JSON", "{ this is not", false},
        {"no history", R"({"other":1})", false},
        {"messages a history never records", hostile, false},
        {"commands that are no dictionaries", R"({"undo":{"undostack":[1,"two",[3]]}})", false},
        {"a log larger than 64 MB", move, true},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        const std::string name = "stack-2026-03-04_05-06-07.log";
        write_log(name, t.text);
        // The new length is 67108865 bytes, one past 64 MB. resize_file() fills the added part
        // with zeros.
        if (t.oversize)  // the text read up to its zero padding would be a valid log
            std::filesystem::resize_file(logfile_folder() + "/" + name, (64u << 20) + 1);
        _jpatcher *p = restored("held.vorlpat", name, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(x_of(p, "obj-1"), 60);
        EXPECT_EQ(undo_count(p), 0);
        EXPECT_EQ(redo_count(p), 0);
        EXPECT_FALSE(jpatchercontroller_isdirty(p->controller));
        // No notice either: the message about restored changes belongs only to a replay that
        // brought something back.
        EXPECT_EQ(first_error(p), "");
        EXPECT_NE(object_attr_getsym(held, gensym("title")), gensym("hacked"));
    }
    // The symbol outlives the test, so it must not go on naming the patcher.
    gensym("undotarget")->thing = nullptr;
}

// A log's commands are replayed one by one: one whose calls hold what no edit records (a count past its
// values, an array where a dictionary belongs) is skipped with a line saying so, and the others are
// replayed, a removal naming one box twice among them.
TEST_F(CrashLog, ACommandOfTheWrongKindsIsSkippedWithALineAndTheOthersAreReplayed)
{
    ASSERT_NE(saved_patcher_with(3, "mixed.vorlpat"), nullptr);
    // A format for snprintf(): the serial, the message and its arguments as JSON. Literal braces
    // need no escaping there.
    const std::string command = R"({"name":"x","serialnumber":%d,"do_invocations":[{"message":"%s","arguments":%s}],
        "undo_invocations":[]})";
    const auto made = [&](int serial, const char *message, const char *arguments) {
        char text[1024];
        std::snprintf(text, sizeof text, command.c_str(), serial, message, arguments);
        return std::string(text);
    };
    // The stack is written newest first, so command 1, the move of obj-1, stands last. Command 2
    // claims 9223372036854775807 values and gives one, and command 3 passes an array to
    // mapping_delete. Command 4 names obj-2 twice, which must not stop it from being replayed.
    const std::string log = R"({"undo":{"savedserialnumber":0,"undostack":[)" +
                            made(4, "removeobjects", R"([1,{"type":"jbox","id":"obj-2"},{"type":"jbox","id":"obj-2"}])") +
                            "," + made(3, "mapping_delete", "[[1,2]]") + "," +
                            made(2, "setattr", R"(["patching_rect",-1,9223372036854775807,1.0,{"type":"jbox","id":"obj-3"}])") +
                            "," + made(1, "setattr", R"(["patching_rect",-1,4,500.0,10.0,50.0,22.0,{"type":"jbox","id":"obj-1"}])") +
                            "]}}";
    const std::string name = "stack-2026-03-04_05-06-08.log";
    write_log(name, log);
    clear_console();
    _jpatcher *p = restored("mixed.vorlpat", name, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(x_of(p, "obj-1"), 500);
    EXPECT_EQ(box(p, "obj-2"), nullptr);
    // The setattr with the impossible count must not be applied even in part: obj-3 keeps the 180
    // of the file. Of the four commands, only 1 and 4 enter the history.
    EXPECT_EQ(x_of(p, "obj-3"), 180);
    EXPECT_EQ(undo_count(p), 2);
    std::vector<std::string> skipped;
    // rfind() with position 0 looks only at the start of the line, so just the lines with this
    // prefix are collected. They are expected in the order of the log, command 3 before command 2.
    for (const vorl::test::ConsoleLine &line : console())
        if (line.text.rfind("crash-recovery log: ", 0) == 0)
            skipped.push_back(line.text);
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "crash-recovery log: \"mapping_delete\" with arguments no edit records: its edit is not replayed",
                           "crash-recovery log: \"setattr\" with arguments no edit records: its edit is not replayed"}));
}

// The edits themselves take nothing for what it is not, whoever sends them: an array is no mapping, and a
// count is never read past the values given.
TEST_F(CrashLog, EditsGivenTheWrongKindsChangeNothing)
{
    _jpatcher *p = saved_patcher_with(1, "kinds.vorlpat");
    ASSERT_NE(p, nullptr);
    // An atom array is a real object, so a check for a null pointer or for an object atom wouldn't
    // turn it away. Only a check of its class can tell it from a dictionary.
    _atomarray *array = atomarray_new(0, nullptr);
    atom a;
    atom_setobj(&a, array);
    for (const char *edit : {"mapping_create", "mapping_delete", "mapping_state"})
        object_method_typed(controller(p), gensym(edit), 1, &a, nullptr);
    atom two[2] = {a, a};
    object_method_typed(controller(p), gensym("mapping_update"), 2, two, nullptr);
    object_free(array);
    atom setattr[5];
    atom_setsym(setattr, gensym("patching_rect"));
    atom_setlong(setattr + 1, -1);
    // The largest long, while a single value follows. Adding anything to this count would
    // overflow, so a limit computed as the count plus an offset could not catch it.
    atom_setlong(setattr + 2, std::numeric_limits<long>::max());
    atom_setfloat(setattr + 3, 1.0);
    setattr[4] = box_atom(p, "obj-1");
    object_method_typed(controller(p), gensym("setattr"), 5, setattr, nullptr);
    EXPECT_EQ(x_of(p, "obj-1"), 60);
}

TEST_F(CrashLog, NeverMakesNoLogAndReplaysNone)
{
    prefs_.crashrecovery = gensym("Never");
    _jpatcher *original = saved_patcher_with(1, "never.vorlpat");
    move(original, "obj-1", 300);
    pass();
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(log_of(original), "");

    // The preference is read while the patcher is open: the next edit gets a log although the
    // earlier one had none.
    prefs_.crashrecovery = gensym("Always");
    move(original, "obj-1", 400);
    pass();
    const std::string log = log_of(original);
    ASSERT_FALSE(log.empty());
    const std::string text = log_text(log);
    close_patcher(original);
    write_log(log, text);
    // Switched off again before the restore, so a good log lies in the folder and must be ignored.
    // The box stays at the file's x = 60, not at the 400 in the log.
    prefs_.crashrecovery = gensym("Never");
    _jpatcher *p = restored("never.vorlpat", log, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(x_of(p, "obj-1"), 60);
    EXPECT_FALSE(jpatchercontroller_isdirty(p->controller));
}

TEST_F(CrashLog, RevertToSavedReportsAFileThatIsGone)
{
    _jpatcher *p = saved_patcher_with(1, "gone.vorlpat");
    ASSERT_NE(p, nullptr);
    // Only the file goes. The patcher stays open, so the revert must find out for itself that
    // there is nothing to load.
    std::filesystem::remove(full_path("gone.vorlpat"));
    clear_console();
    object_method(p->controller, gensym("reverttosaved"));
    bool reported = false;
    // Both the text and the kind must match on the same line. The message gives the file's name
    // without its folder.
    for (const auto &line : console())
        reported = reported || (line.text == "revert: gone.vorlpat is no longer present" && line.kind == 1);
    EXPECT_TRUE(reported);
}

}  // namespace
