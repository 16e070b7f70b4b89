// messages_support.h: what the tests of the patcher's remaining messages share: a fixture that loads
// small patchers from JSON text and frees them at the end, sends a patcher a message written as text
// (the way thispatcher passes it on), and a recording class whose objects write down every message
// they receive, to stand for chains, hubs, projects and the objects in boxes; the object boxes of
// test_boxes.h are there too.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

// An object that writes down the messages it receives, each as "message word" with its first argument
// as a number (a pointer shows as its address), and answers them with its answer; as a view it writes
// down the patcher's announcements as "patchernotify message", and as an outlet's target any other
// message as "anything message".
struct recorder {
    object ob;
    std::vector<std::string> *log;
    void *answer;
};

class MessagesFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher from JSON text; null when the text makes none. Freed when the test ends.
    _jpatcher *from_text(const std::string &text);
    // A patcher of boxes with these texts, one per id, at x = 100 * i, y = 10, 60 x 20.
    _jpatcher *boxes(const std::vector<std::pair<std::string, std::string>> &id_and_text);
    // A recorder (class "msgrecorder" in "nobox") freed when the test ends, and what it heard.
    recorder *make_recorder();
    static const std::vector<std::string> &heard(recorder *r) { return *r->log; }
    // The same without the words, for messages sent with none.
    static std::vector<std::string> selectors(recorder *r);

public:
    // What the objects of "msgprobe <name>" boxes heard, as "<name> <message> [value]", since the test began.
    static std::vector<std::string> &probe_log();
    // Sends the text as a typed message ("scale 20"); the dispatch's result.
    static long send(_jpatcher *p, const std::string &text);
    static t_jbox *box(_jpatcher *p, const char *id);
    // The attribute's value as numbers.
    static std::vector<double> numbers(void *x, const char *attribute);

private:
    std::vector<object *> made_;
    std::vector<recorder *> recorders_;
};

}  // namespace vorl::test
