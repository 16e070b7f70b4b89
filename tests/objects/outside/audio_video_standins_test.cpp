// The stand-ins of the audio engine's and the video extension's classes: a "plq.world" box keeps its name
// and reports a made-up frame rate that may be set, "plq.pworld" likewise; a "number~" box keeps its
// "interval".
#include <gtest/gtest.h>

#include "objects/outside/outside_boxes.h"
#include "objects/outside/video_worlds.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class AudioVideoStandIns : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        video_worlds_initclass();
        outside_boxes_initclass();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when the ASSERT in SetUp failed, and then there is no patcher to
        // free.
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    // Answers null when no box could be made, so each test checks the result before it asks for
    // attributes.
    object *made(const char *text) const
    {
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "%s", text);
        return box ? jbox_getobject(box) : nullptr;
    }
    object *patcher = nullptr;
};

TEST_F(AudioVideoStandIns, WorldsKeepANameAndAFrameRate)
{
    for (const char *cls : {"plq.world", "plq.pworld"}) {
        SCOPED_TRACE(cls);
        // The quotes keep the class and its argument together as one value of @text; the plain box
        // below has a single word and needs none.
        object *named = made((std::string("@vorlclass newobj @text \"") + cls + " main\"").c_str());
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(object_classname(named), gensym(cls));
        EXPECT_EQ(object_attr_getsym(named, gensym("name")), gensym("main"));
        EXPECT_DOUBLE_EQ(object_attr_getfloat(named, gensym("running_fps")), objects::kMadeUpFrameRate);
        object_attr_setfloat(named, gensym("running_fps"), 59.6);
        EXPECT_DOUBLE_EQ(object_attr_getfloat(named, gensym("running_fps")), 59.6);
        object *plain = made((std::string("@vorlclass newobj @text ") + cls).c_str());
        ASSERT_NE(plain, nullptr);
        // Without an argument the name is the empty symbol, not a null pointer.
        EXPECT_EQ(object_attr_getsym(plain, gensym("name")), _common_symbols->s_empty);
    }
}

TEST_F(AudioVideoStandIns, SignalNumberBoxKeepsItsInterval)
{
    object *number = made("@vorlclass number~ @interval 200");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(object_classname(number), gensym("number~"));
    EXPECT_EQ(object_attr_getlong(number, gensym("interval")), 200);
}

}  // namespace
}  // namespace vorl::test
