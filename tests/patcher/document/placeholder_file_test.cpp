// Boxes of missing classes through a patcher file: the placeholders that stand for them keep the
// inlet and outlet counts the file recorded and every cord to them when the patcher is saved to a file
// and that file is opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "patcher/document/jpatcher_save.h"
#include "support/patcher/save_fixture.h"
#include "support/platform/scratch_folder.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::dictionary_at;
using vorl::test::entries;

constexpr const char *fixture = "patcher/placeholders/missing_classes.vorlpat";

// What a patcher document says of each box and cord that saving must keep: "<id> <inlets> <outlets>"
// per box and the cords, sorted, since reading links each cord at the head of the cord list.
struct Shape {
    std::vector<std::string> boxes;
    std::vector<std::string> cords;
};

Shape shape_of(_dictionary *document)
{
    Shape shape;
    _dictionary *patcher = dictionary_at(document, "patcher");
    for (_dictionary *box : entries(patcher, "boxes", "box")) {
        symbol *id = nullptr;
        long inlets = -1;
        long outlets = -1;
        dictionary_getsym(box, gensym("id"), &id);
        dictionary_getlong(box, gensym("numinlets"), &inlets);
        dictionary_getlong(box, gensym("numoutlets"), &outlets);
        shape.boxes.push_back(std::string(id ? id->name : "?") + " " + std::to_string(inlets) + " " +
                              std::to_string(outlets));
    }
    shape.cords = vorl::test::cord_order(patcher);
    std::sort(shape.cords.begin(), shape.cords.end());
    return shape;
}

using PlaceholderFile = vorl::test::SaveFixture;

TEST_F(PlaceholderFile, MissingClassesKeepTheirRecordedInletsOutletsAndCordsThroughSavingAndReopening)
{
    const std::string original = vorl::test::ScratchFolder::read(std::string(VORL_TEST_DATA_DIR) + "/" + fixture);
    const Shape recorded = shape_of(parsed(original));
    ASSERT_EQ(recorded.boxes, (std::vector<std::string>{"obj-1 2 3", "obj-2 4 1", "obj-3 3 4"}));
    ASSERT_EQ(recorded.cords.size(), 2u);

    object *opened = load(fixture);
    ASSERT_NE(opened, nullptr);
    vorl::test::ScratchFolder scratch("patcher");
    short folder = 0;
    char name[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, name), 0);
    ASSERT_EQ(jpatcher_saveto(reinterpret_cast<_jpatcher *>(opened), nullptr, gensym("resaved.vorlpat"), folder, 0), 0);
    const Shape written = shape_of(parsed(vorl::test::ScratchFolder::read(scratch.path() / "resaved.vorlpat")));
    EXPECT_EQ(written.boxes, recorded.boxes) << "the counts no cord needs are written back as read";
    EXPECT_EQ(written.cords, recorded.cords);

    object *reopened = fileload("resaved.vorlpat", folder);
    ASSERT_NE(reopened, nullptr);
    const Shape again = shape_of(parsed(saved(reopened)));
    object_free(reopened);
    EXPECT_EQ(again.boxes, recorded.boxes);
    EXPECT_EQ(again.cords, recorded.cords);
}

}  // namespace
