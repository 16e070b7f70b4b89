// A chain of [+ 1] boxes loaded from its text, as the memory pools lay it out: the parsed document
// goes back to the system once the patcher is made, leaving no half-empty slabs among the records that
// stay.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
