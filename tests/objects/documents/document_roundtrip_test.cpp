// Every patcher document under tests/data, made of the built-in boxes it holds, saved, loaded from that
// text and saved again gives the same document, as made and sorted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_save.h"
#include "support/objects/box_probe.h"
#include "support/patcher/save_fixture.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::box_order;
using vorl::test::dictionary_at;
using vorl::test::entries;

// The saving fixture with the built-in classes up, so that each document holds the boxes it names.
class DocumentRoundTrip : public vorl::test::SaveFixture {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        SaveFixture::SetUp();
    }
};

// Every patcher file under tests/data: the .vorlpat documents and the patcher seeds of the fuzzer.
std::vector<std::string> patcher_fixtures()
{
    std::vector<std::string> found;
    const fs::path root = VORL_TEST_DATA_DIR;
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
        const fs::path &file = entry.path();
        const bool seed = file.parent_path() == root / "fuzz" / "patcher";
        const bool refused = file.parent_path() == root / "patcher" / "refused";  // files the loader refuses
        if (entry.is_regular_file() && !refused && (file.extension() == ".vorlpat" || seed))
            found.push_back(fs::relative(file, root).string());
    }
    return found;
}

void give_up_global_name(object *p) { object_attr_setsym(p, gensym("globalpatchername"), gensym("")); }

TEST_F(DocumentRoundTrip, EveryFixtureSavedLoadedAndSavedAgainGivesTheSameDocument)
{
    const std::vector<std::string> fixtures = patcher_fixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const long sort : {0L, 1L}) {
        jpatcher_setsortdictonsave(sort);
        for (const std::string &relative : fixtures) {
            SCOPED_TRACE(relative + (sort ? " sorted" : " as made"));
            object *original = nullptr;
            if (fs::path(relative).extension() == ".vorlpat") {
                original = load(relative);
                ASSERT_NE(original, nullptr);
            } else {
                original = from_text(vorl::test::ScratchFolder::read(fs::path(VORL_TEST_DATA_DIR) / relative));
                if (!original)
                    continue;
            }
            const std::string first = saved(original);
            ASSERT_NE(first.find("\"patcher\""), std::string::npos);
            // Two patchers alive at once never share a global name: each gives its name up once saved.
            give_up_global_name(original);
            object *again = from_text(first);
            ASSERT_NE(again, nullptr);
            const std::string second = saved(again);
            give_up_global_name(again);
            _dictionary *first_document = parsed(first);
            _dictionary *second_document = parsed(second);
            EXPECT_EQ(box_order(dictionary_at(second_document, "patcher")),
                      box_order(dictionary_at(first_document, "patcher")));
            EXPECT_EQ(vorl::test::comparable_document(second_document, sort), vorl::test::comparable_document(first_document, sort));
        }
    }
}

}  // namespace
