// Abstractions named in real object boxes and loaded from disk: one read and parse of a file however
// many boxes name it within one load, the load bangs of every instance at the end of the outermost
// load, innermost first, and a patcher naming its own file refused inside while it still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

std::string newobj_box(int id, const std::string &text)
{
    return R"({"box":{"id":"obj-)" + std::to_string(id) + R"(","vorlclass":"newobj","text":")" + text +
           R"(","patching_rect":[10.0,)" + std::to_string(20 * id) + R"(,80.0,22.0]}})";
}

std::string cord(int from, int to)
{
    return R"({"patchline":{"source":["obj-)" + std::to_string(from) + R"(",0],"destination":["obj-)" +
           std::to_string(to) + R"(",0]}})";
}

// A patcher of object boxes with these texts (ids obj-1, obj-2, ... in order) and these cords.
std::string patcher_file(const std::vector<std::string> &texts, const std::vector<std::string> &cords = {})
{
    std::string text = R"({"patcher":{"fileversion":1,"rect":[0.0,0.0,640.0,480.0],"boxes":[)";
    for (std::size_t i = 0; i < texts.size(); ++i)
        text += (i ? ",\n" : "") + newobj_box(static_cast<int>(i + 1), texts[i]);
    text += R"(],"lines":[)";
    for (std::size_t i = 0; i < cords.size(); ++i)
        text += (i ? ",\n" : "") + cords[i];
    return text + "]}}\n";
}

// A patcher whose load bang is printed under the label given.
std::string loadbang_printing(const std::string &label)
{
    return patcher_file({"loadbang", "print " + label}, {cord(1, 2)});
}

// What a "rewrite" object does as it is made: rewrite one file of the folder and note how many console
// lines had been posted by then.
struct Rewrite {
    std::string file;
    std::string bytes;
    const ScratchFolder *folder = nullptr;
    std::vector<std::size_t> console_sizes;
};

Rewrite &rewrite_state()
{
    static Rewrite r;
    return r;
}

struct rewrite_object {
    object ob;
};

void *rewrite_new(symbol *, long, atom *)
{
    Rewrite &r = rewrite_state();
    if (r.folder)
        r.folder->write(r.file, r.bytes);
    r.console_sizes.push_back(core_double().lines().size());
    return object_alloc(class_getifloaded(_common_symbols->s_box, gensym("rewrite")));
}

class AbstractionLoad : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        if (!class_getifloaded(_common_symbols->s_box, gensym("rewrite"))) {
            vorlclass *c = class_new("rewrite", vorl::as_method(rewrite_new), nullptr, sizeof(rewrite_object),
                                     nullptr, AT_VARARGS, 0);
            class_register(_common_symbols->s_box, c);
        }
        rewrite_state() = Rewrite{};
        path_ = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(folder_.write(".keep", "").c_str(), &path_, name), 0);
        // Names typed into boxes are looked for in this folder.
        default_path_ = path_getdefault();
        path_setdefault(path_, 0);
    }
    void TearDown() override
    {
        for (object *p : loaded_)
            object_free(p);
        rewrite_state() = Rewrite{};
        path_setdefault(default_path_, 0);
        BuiltinPatcherRun::TearDown();
    }

    void write(const std::string &name, const std::string &bytes) const { folder_.write(name, bytes); }
    object *open(const char *name)
    {
        object *p = fileload(name, path_);
        if (p)
            loaded_.push_back(p);
        return p;
    }
    static long count(const ConsoleLine &line)
    {
        const std::vector<ConsoleLine> lines = console();
        return std::count(lines.begin(), lines.end(), line);
    }

    ScratchFolder folder_{"objects"};
    short path_ = 0;

private:
    short default_path_ = 0;
    std::vector<object *> loaded_;
};

TEST_F(AbstractionLoad, TwentyBoxesNamingOneFileReadItOnceAndBangEveryInstanceAtTheEnd)
{
    write("kid.vorlpat", loadbang_printing("kid"));
    // The second box rewrites the abstraction on disk after the first box has loaded it: the other 19
    // must still be made from the first text.
    rewrite_state().folder = &folder_;
    rewrite_state().file = "kid.vorlpat";
    rewrite_state().bytes = loadbang_printing("changed");
    std::vector<std::string> texts{"kid", "rewrite"};
    texts.insert(texts.end(), 19, "kid");
    texts.insert(texts.end(), {"loadbang", "print outer"});
    write("twenty.vorlpat", patcher_file(texts, {cord(22, 23)}));

    object *p = open("twenty.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(rewrite_state().console_sizes, std::vector<std::size_t>{0}) << "nothing fired during the load";
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(count(posted("kid", "bang")), 20) << "one load bang per instance, all from the first text";
    EXPECT_EQ(count(posted("changed", "bang")), 0);
    EXPECT_EQ(lines.back(), posted("outer", "bang")) << "the instances, inner patchers, bang first";

    // The next outermost load reads the file as it is now.
    clear_console();
    write("one.vorlpat", patcher_file({"kid"}));
    ASSERT_NE(open("one.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("changed", "bang")});
}

TEST_F(AbstractionLoad, NestedAbstractionsBangInnermostFirst)
{
    write("leaf.vorlpat", loadbang_printing("leaf"));
    write("middle.vorlpat", patcher_file({"loadbang", "print middle", "leaf"}, {cord(1, 2)}));
    write("top.vorlpat", patcher_file({"loadbang", "print top", "middle", "middle"}, {cord(1, 2)}));
    ASSERT_NE(open("top.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("leaf", "bang"), posted("middle", "bang"),
                                                   posted("leaf", "bang"), posted("middle", "bang"),
                                                   posted("top", "bang")}));
}

TEST_F(AbstractionLoad, APatcherNamingItsOwnFileIsRefusedInsideAndStillLoads)
{
    write("selfish.vorlpat", patcher_file({"selfish", "loadbang", "print outer"}, {cord(2, 3)}));
    object *p = open("selfish.vorlpat");
    ASSERT_NE(p, nullptr) << "the outer patcher loads";
    EXPECT_TRUE(ispatcher(p));
    const auto errors = [](const char *text) {
        const std::vector<ConsoleLine> lines = console();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const ConsoleLine &line) { return line.text == text && line.kind == 1; });
    };
    EXPECT_EQ(errors("patcher attempting to load itself: selfish.vorlpat"), 1);
    EXPECT_EQ(errors("perhaps you have mistakenly named a patcher file the same name as an object it "
                               "contains. this is not permitted."),
              1);
    EXPECT_EQ(count(posted("outer", "bang")), 1) << "the outer patcher's load bang still runs";
    EXPECT_EQ(count(posted("selfish", "bang")), 0);
}

}  // namespace
}  // namespace vorl::test
