// A chain of [+ 1] boxes loaded from its text, as the memory pools lay it out: the parsed document
// goes back to the system once the patcher is made, leaving no half-empty slabs among the records that
// stay, and the records the chain's sends walk (each box's object and outlet, each cord's connection)
// lie side by side in the order of the boxes, also when other patchers were loaded and freed before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/inout/outlet.h"
#include "kernel/system/pools.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/loader.h"
#include "vorl/object.h"

namespace {

namespace pool = vorl::system::pool;

constexpr long boxes = 3000;

std::string chain_text(long n)
{
    std::string text = R"({"patcher":{"fileversion":1,"rect":[0.0,0.0,1200.0,800.0],"boxes":[)";
    for (long i = 1; i <= n; ++i)
        text += (i > 1 ? ",\n" : "") + std::string(R"({"box":{"id":"obj-)") + std::to_string(i) +
                R"(","vorlclass":"newobj","text":"+ 1",)" + (i == 1 ? R"("varname":"first",)" : "") +
                R"("numinlets":2,"numoutlets":1,"patching_rect":[)" + std::to_string(10 + (i % 20) * 50) + "," +
                std::to_string(10 + (i / 20) * 30) + ",40.0,22.0]}}";
    text += R"(],"lines":[)";
    for (long i = 1; i < n; ++i)
        text += (i > 1 ? ",\n" : "") + std::string(R"({"patchline":{"source":["obj-)") + std::to_string(i) +
                R"(",0],"destination":["obj-)" + std::to_string(i + 1) + R"(",0]}})";
    return text + "]}}\n";
}

class LoadedChain : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        if (!pool::enabled())
            GTEST_SKIP() << "no pools in this build";
        BuiltinPatcherRun::SetUp();
    }

    object *load_chain()
    {
        const std::string text = chain_text(boxes);
        return lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    }
};

// The room left in the slabs: blocks freed inside slabs that something else still holds.
size_t free_room(const pool::Usage &u) { return u.slab_bytes - u.block_bytes; }

TEST_F(LoadedChain, ItsParsedDocumentLeavesNoHalfEmptySlabsBehind)
{
    // What the first load of a chain makes for good (classes, names) is not the load's to give back.
    object_free(load_chain());
    const pool::Usage before = pool::usage();
    object *patcher = load_chain();
    ASSERT_NE(patcher, nullptr);
    const pool::Usage loaded = pool::usage();
    ASSERT_GT(loaded.slab_bytes, before.slab_bytes);
    // What the patcher holds fills its slabs: the document and what was added to it while the boxes
    // were made went back whole, leaving no more room in slabs than there was (a fiftieth of the
    // load's slabs at most: what the thread keeps). Lasting blocks among the document's would leave a
    // tenth or more.
    EXPECT_LT(free_room(loaded), free_room(before) + (loaded.slab_bytes - before.slab_bytes) / 50);
    object_free(patcher);
    EXPECT_LT(pool::usage().slab_bytes, before.slab_bytes + (loaded.slab_bytes - before.slab_bytes) / 10);
}

// The distance from one record to the next of the chain, in blocks of the record's size; 1 when they
// lie side by side.
struct Walk {
    std::vector<uintptr_t> objects, outlets, connections;

    void add(object *o, outlet *out)
    {
        objects.push_back(reinterpret_cast<uintptr_t>(o));
        outlets.push_back(reinterpret_cast<uintptr_t>(out));
        connections.push_back(reinterpret_cast<uintptr_t>(out->connections));
    }
};

// How many of the steps from one record to the next are one block long (stride: the block's size), up
// or down: blocks freed earlier come back in the order they were freed.
long side_by_side(const std::vector<uintptr_t> &records, long stride)
{
    long adjacent = 0;
    for (size_t i = 1; i < records.size(); ++i) {
        const uintptr_t up = records[i] - records[i - 1];
        adjacent += up == static_cast<uintptr_t>(stride) || up == static_cast<uintptr_t>(-stride);
    }
    return adjacent;
}

long block_of(uintptr_t record) { return static_cast<long>(pool::capacity(reinterpret_cast<char *>(record) - 16)); }

TEST_F(LoadedChain, TheRecordsItsSendsWalkLieInTheOrderOfItsBoxes)
{
    object *patcher = load_chain();
    ASSERT_NE(patcher, nullptr);
    object *first = named(patcher, "first");
    ASSERT_NE(first, nullptr);
    Walk walk;
    for (object *o = first; o;) {
        auto *out = static_cast<outlet *>(o->outlets);
        if (!out || !out->connections)
            break;
        walk.add(o, out);
        o = static_cast<object *>(out->connections->target);
    }
    ASSERT_EQ(static_cast<long>(walk.objects.size()), boxes - 1);
    // A slab's end breaks a run; anything else between two records of the chain would break most.
    const long steps = boxes - 2;
    EXPECT_GT(side_by_side(walk.objects, block_of(walk.objects[0])), steps * 9 / 10);
    EXPECT_GT(side_by_side(walk.outlets, block_of(walk.outlets[0])), steps * 9 / 10);
    EXPECT_GT(side_by_side(walk.connections, block_of(walk.connections[0])), steps * 9 / 10);
    object_free(patcher);
}

}  // namespace
