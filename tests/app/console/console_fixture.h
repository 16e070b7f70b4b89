// console_fixture.h: the global console as the application has it: the kernel's posts reach it, freeing
// an object tells it, and the main queue runs its drain. Speakers are small objects that name themselves,
// and an observer records what the console tells its viewers.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/console/vorlwindow.h"
#include "vorl/object.h"

namespace vorl::test {

// An object that posts: it answers "postname" with its name when it has one, and "info" (kind-4 posts)
// with the source and badge it stands for.
struct Speaker {
    object ob;
    symbol *name;
    object *stands_for;
    long badge;
};
Speaker *speaker_new(const char *name = nullptr);

// What a console's viewer hears, with the console's row count at that moment; and the listeners' calls.
struct Heard {
    std::string message;
    intptr_t data;
    long rows;
};
struct Observer {
    object ob;
    std::vector<Heard> *heard;
    long *listened;  // messages from the post or error listeners
};
Observer *observer_new();

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main queue until the console has taken every posted row.
    static void pump();
    // The texts, names and kinds of the console's rows.
    static std::vector<std::string> texts();
    static long size();

    t_vorlwindow *console = nullptr;
    Observer *observer = nullptr;
};

}  // namespace vorl::test
