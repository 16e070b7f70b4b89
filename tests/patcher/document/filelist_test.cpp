// filelist_test.cpp: the files a patcher tree uses, collected once per name, abstractions before
// externals in name order, and written a line each with its kind and folder in aligned columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/document/jpatcher_filelist.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/errors_support.h"
#include "kernel/base/method_cast.h"
#include "support/platform/scratch_folder.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A text window that keeps what "inserttext" gives it.
struct text_window {
    // The object header comes first, so a pointer to the window and a pointer to its object are
    // the same address; the cast of object_alloc's result in SetUp depends on that.
    object ob;
    // Not owned: this points at the fixture's text_, which outlives the window because TearDown
    // frees the window first.
    std::string *text;
};

// Appending rather than assigning lets the tests compare the whole output, however many calls it
// arrives in.
void window_inserttext(text_window *x, const char *text) { *x->text += text; }

class FileList : public ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        // The static makes the class once for the whole run, while each test still allocates its
        // own window. Without it the second test would register the same class name again.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("filelistwindow", nullptr, nullptr, sizeof(text_window), nullptr, 0);
            class_addmethod(made, as_method(window_inserttext), "inserttext", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        window_ = static_cast<text_window *>(object_alloc(c));
        window_->text = &text_;
        char name[VORL_PATH_CHARS] = {};
        // An ASSERT, because the external path and as_abstraction both build on path_, and a
        // failed conversion would make every later result meaningless.
        ASSERT_EQ(path_frompathname(folder_.path().c_str(), &path_, name), 0);
        set_external_path(path_);
    }
    void TearDown() override
    {
        object_free(window_);
        ErrorsFixture::TearDown();
    }
    // The subpatcher of the box with that id made an abstraction of the folder.
    _jpatcher *as_abstraction(_jpatcher *p, const char *id, const char *name)
    {
        // No file is written to disk: folder, file name and name are set on the patcher by hand.
        // The patcher is returned so that a test can change one of them afterwards.
        _jpatcher *inner = subpatcher(p, id);
        inner->vol = path_;
        inner->filename = gensym((std::string(name) + ".vorlpat").c_str());
        inner->name = gensym(name);
        return inner;
    }
    static std::vector<std::string> listed(_jpatcher *p)
    {
        // The list mixes patchers with other objects, so each entry becomes a string of its own
        // form: "patcher " and the patcher's name, or the bare class name.
        _linklist *list = linklist_new();
        jpatcher_uniquelist(p, list);
        linklist_sort(list, jpatcher_sortbyobjectname_cb);
        std::vector<std::string> out;
        for (long i = 0; i < linklist_getsize(list); ++i) {
            auto *x = static_cast<object *>(linklist_getindex(list, i));
            out.push_back(jpatcher_is_patcher(x) ? std::string("patcher ") + reinterpret_cast<_jpatcher *>(x)->name->name
                                                 : std::string(object_classname(x)->name));
        }
        // Only the list is given up here; its entries are still in use by the patcher.
        linklist_chuck(list);
        return out;
    }

    ScratchFolder folder_{"patcher-filelist"};
    short path_ = 0;
    text_window *window_ = nullptr;
    std::string text_;
};

std::string sub_box(const std::string &id, const std::string &text, const std::string &contents)
{
    // The extra text starts with a comma because it continues the fields box_json writes. The
    // contents are boxes already joined by commas, or empty for a subpatcher without boxes.
    return box_json(id, text, R"(,"patcher":{"boxes":[)" + contents + "]}");
}

TEST_F(FileList, EachNameIsListedOnceAbstractionsFirstInNameOrder)
{
    // Repeats are placed on different levels: qzm_ext64 stands at the top and inside s1, plain_ext
    // at the top and inside s4. Each must come out once, so the nested patchers have to be
    // searched too.
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") + box_json("a", "qzm_ext64") + "," +
                             box_json("b", "metro 1") + "," + box_json("c", "plain_ext") + "," +
                             sub_box("s1", "p zeta", box_json("i1", "qzm_ext32") + "," + box_json("i2", "qzm_ext64")) +
                             "," + sub_box("s2", "p alpha", "") + "," + sub_box("s3", "p alpha2", "") + "," +
                             sub_box("s4", "p embedded", box_json("i3", "plain_ext")) + "]}}");
    ASSERT_NE(p, nullptr);
    as_abstraction(p, "s1", "zeta");
    as_abstraction(p, "s2", "alpha");
    // The name is that of s2 but the file name differs, so the single "alpha" expected below shows
    // that entries are matched by name and not by file.
    as_abstraction(p, "s3", "alpha")->filename = gensym("alpha-copy.vorlpat");
    EXPECT_EQ(listed(p), (std::vector<std::string>{"patcher alpha", "patcher zeta", "plain_ext", "qzm_ext32",
                                                   "qzm_ext64"}))
        << "one entry per patcher name and per class; \"metro\" and the embedded subpatcher are no files";
}

TEST_F(FileList, LinesNameTheKindAndTheFolderInAlignedColumns)
{
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") + box_json("a", "qzm_ext64") + "," +
                             box_json("b", "qzm_ext32") + "," + box_json("c", "plain_ext") + "," +
                             sub_box("s1", "p mix", "") + "]}}");
    ASSERT_NE(p, nullptr);
    as_abstraction(p, "s1", "mix");
    jpatcher_writefilelist(p, &window_->ob);

    const std::string folder = folder_.path().string();
    // The longest display name is "qzm_ext64.qjo" (13): the first column is 13 + 19 = 32 wide.
    const auto line = [](std::string first, const std::string &second) {
        // The subtraction is unsigned, so the first column must not exceed 32 characters.
        // "Abstraction    mix.vorlpat" has 15 + 11 = 26 and gets 6 blanks.
        first.append(32 - first.size(), ' ');
        return first + second + "\n";
    };
    // An abstraction is given with its full file path, an external with its folder alone.
    const std::string expected = line("Abstraction    mix.vorlpat", folder + "/mix.vorlpat") +
                                 line("Vorl Object    plain_ext.qjo", folder) +
                                 line("Qzm32 Object   qzm_ext32.qjo", folder) +
                                 line("Qzm64 Object   qzm_ext64.qjo", folder);
    std::string got = text_;
    // The folder of an external may be written with or without its final separator.
    for (size_t at = 0; (at = got.find(folder + "/\n", at)) != std::string::npos;)
        got.erase(at + folder.size(), 1);
    EXPECT_EQ(got, expected);
}

TEST_F(FileList, ADisplayNameFallsBackToTitleThenOriginalFileName)
{
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") + sub_box("s1", "p x", "") + "]}}");
    _jpatcher *inner = as_abstraction(p, "s1", "x");
    // Carried from one call to the next without a reset, so the second name has to be the longer
    // one: 0, then 7 for "A Title", then 12 for "original.pat".
    long longest = 0;
    inner->filename = nullptr;
    inner->title = gensym("A Title");
    jpatcher_longestobjectname_cb(inner, &longest);
    EXPECT_EQ(longest, 7);
    // An empty title counts as none, just as the null file name does, and the choice falls through
    // to the original file name.
    inner->title = gensym("");
    inner->originalfilename = gensym("original.pat");
    jpatcher_longestobjectname_cb(inner, &longest);
    EXPECT_EQ(longest, 12);
    // The kind takes 15 characters and the name 12, so the first 27 leave out the padding and the
    // folder.
    EXPECT_EQ(jpatcher_filelist_line(&inner->p_ob, 12).substr(0, 27), "Abstraction    original.pat");
    inner->vol = 0;
    EXPECT_EQ(jpatcher_filelist_line(&inner->p_ob, 12), "") << "a patcher without a file has no line";
}

}  // namespace
}  // namespace vorl::test
