// The "value" box made from box text: every box of one name shares one value, kept by the name's
// distribution point; storing never outputs, "bang" sends the value in the form it was stored in, and
// a box reading on one thread while another stores on a second always sees one whole value.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxProbe;
using Lines = std::vector<std::string>;

class ValueTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        vorl::test::core_double().clear();
    }

    static Lines posted()
    {
        Lines texts;
        for (const auto &line : vorl::test::core_double().lines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST_F(ValueTest, BoxesOfOneNameShareOneValue)
{
    BoxProbe a("value shared1");
    BoxProbe b("v shared1");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    b.send("bang");
    EXPECT_TRUE(b.heard().empty()) << "an empty value sends nothing";
    a.send(5L);
    EXPECT_TRUE(a.heard().empty()) << "storing never outputs";
    b.send("bang");
    EXPECT_EQ(b.heard(), Lines{"0: int 5"});
    BoxProbe c("value shared1 7 8");
    a.send("bang");
    EXPECT_EQ(a.heard(), Lines{"0: list 7 8"}) << "a box made with atoms replaces the shared value";
    BoxProbe other("value shared2");
    other.send("bang");
    EXPECT_TRUE(other.heard().empty()) << "another name has its own value";
}

TEST_F(ValueTest, BangSendsTheValueInTheFormItWasStored)
{
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"int -3", {"0: int -3"}},
        {"float 2.5", {"0: float 2.5"}},
        {"symbol foo", {"0: symbol foo"}},
        {"list 1 2.5", {"0: list 1 2.5"}},
        {"list go 1", {"0: go 1"}},
        {"foo 1 2", {"0: foo 1 2"}},
        {"foo", {"0: foo"}},
    };
    BoxProbe writer("value forms");
    BoxProbe reader("value forms");
    for (const auto &[message, out] : cases) {
        writer.send(message.c_str());
        reader.send("bang");
        EXPECT_EQ(reader.heard(), out) << message;
    }
    EXPECT_TRUE(writer.heard().empty());
}

TEST_F(ValueTest, LongValuesGoOutWhole)
{
    BoxProbe writer("value longvalue");
    std::string list = "list";
    std::string expected = "0: list";
    for (int i = 0; i < 40; ++i) {
        list += " " + std::to_string(i);
        expected += " " + std::to_string(i);
    }
    writer.send(list.c_str());
    writer.send("bang");
    EXPECT_EQ(writer.heard(), Lines{expected});
}

TEST_F(ValueTest, TheValueGoesWithTheLastBoxOfItsName)
{
    {
        BoxProbe a("value fleeting");
        a.send(9L);
    }
    BoxProbe b("value fleeting");
    b.send("bang");
    EXPECT_TRUE(b.heard().empty());
}

TEST_F(ValueTest, ANameIsRequiredAndMustNotBeTaken)
{
    for (const char *text : {"value", "value 3", "v 1.5"}) {
        vorl::test::core_double().clear();
        BoxProbe box(text);
        EXPECT_FALSE(box) << text;
        EXPECT_EQ(posted(), Lines{"value: new: missing or bad arguments"}) << text;
    }
    vorl::test::core_double().clear();
    BoxProbe holder("int");
    gensym("valuetaken")->thing = holder.get();
    BoxProbe taken("value valuetaken");
    gensym("valuetaken")->thing = nullptr;
    EXPECT_FALSE(taken);
    EXPECT_EQ(posted(), Lines{"valuetaken: already exists"});
}

TEST_F(ValueTest, AssistNamesTheSharedValue)
{
    BoxProbe box("value hint");
    EXPECT_EQ(vorl::test::assist_text(box.get(), 1, 0), "int or float Sets Value, bang Causes Output");
    EXPECT_EQ(vorl::test::assist_text(box.get(), 2, 0), "Value Shared by All value hint Objects");
}

// One box stores lists of n copies of n, for n of many lengths, while another box of the name reads on
// a second thread: every value read is one whole stored list, never atoms being replaced.
TEST_F(ValueTest, AReaderOnAnotherThreadSeesWholeValues)
{
    BoxProbe writer("value crossthreads");
    BoxProbe reader("value crossthreads");
    writer.send("list 1");
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread reading([&] {
        do {
            reader.send("bang");
            started.store(true, std::memory_order_release);
        } while (!done.load(std::memory_order_acquire));
    });
    while (!started.load(std::memory_order_acquire))
        std::this_thread::yield();  // the writing must overlap the reading, however late the thread starts
    for (int round = 0; round < 4000; ++round) {
        const int n = 1 + round % 40;
        std::string list = "list";
        for (int i = 0; i < n; ++i)
            list += " " + std::to_string(n);
        writer.send(list.c_str());
    }
    done.store(true, std::memory_order_release);
    reading.join();
    const Lines heard = reader.heard();
    ASSERT_FALSE(heard.empty());
    for (const std::string &line : heard) {
        std::istringstream in(line.substr(line.find(':') + 2));
        std::string selector;
        in >> selector;
        std::vector<int> atoms;
        for (int v; in >> v;)
            atoms.push_back(v);
        ASSERT_FALSE(atoms.empty()) << line;
        if (selector == "int")
            continue;  // the one-atom value, 1
        for (int v : atoms)
            ASSERT_EQ(v, static_cast<int>(atoms.size())) << line;
    }
}

}  // namespace
