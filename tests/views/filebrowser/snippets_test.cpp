// The snippet info a patcher computes of itself (name, type by class namespace, objects in first-seen
// order, tags, description, picture), saving a view's boxes as a snippet file in the user's folder, and
// reading a snippet's picture back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "database/snippets/snippets.h"
#include "kernel/core/init.h"
#include "objects/outside/outside_boxes.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "support/platform/locale_scratch.h"
#include "support/platform/scratch_folder.h"
#include "views/filebrowser/snippets.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

std::string info_text(_dictionary *info, const char *key)
{
    return snippet_dictionary_text(info, key);
}

// Gives each test a canvas in the editor state and a documents folder of its own, so that saved
// snippets land in a scratch folder.
class SnippetInfo : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        outside_boxes_initclass();
        folder.emplace("snippetinfo");
        // The scratch folder has to exist before its path is put into the variable. The user's
        // snippet folder is then found below it, as "Vorl 9/Snippets".
        documents.emplace(std::initializer_list<std::pair<const char *, const char *>>{
            {"XDG_DOCUMENTS_DIR", folder->path().c_str()}});
        // The exchange returns the flags that were set before, which TearDown puts back so that
        // they do not leak into other tests.
        savedFlags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    // Undoes SetUp in reverse: the variable is restored before the folder it points to goes away.
    void TearDown() override
    {
        vorl_target_flags_exchange(savedFlags);
        documents.reset();
        folder.reset();
        Canvas::TearDown();
    }
    // A patcher of the boxes (JSON box entries) in the namespace.
    void openBoxes(const std::string &boxes, const char *space = "box")
    {
        openJson(std::string(R"({"patcher":{"boxes":[)") + boxes + "]}}", 400, 300);
        // The JSON does not carry the namespace, so it is written into the patcher after opening.
        // It must be set before the info is asked for, since the type is chosen from it.
        reinterpret_cast<_jpatcher *>(patcher)->classnamespace = gensym(space);
    }
    // The number goes into the id alone: the text is "+ 1" for every n. plus(3, 110) gives "obj-3"
    // at x 110.000000, as std::to_string writes six decimals, which JSON accepts.
    static std::string plus(int n, double x)
    {
        return R"({"box":{"id":"obj-)" + std::to_string(n) + R"(","vorlclass":"newobj","text":"+ 1","patching_rect":[)" +
               std::to_string(x) + ",10,40,20]}}";
    }
    // Starts from an empty dictionary, so whatever it holds afterwards was put there by the call.
    // The caller frees it.
    _dictionary *info(object *in_view = nullptr)
    {
        _dictionary *d = dictionary_new();
        jpatcher_getsnippetinfo(patcher, in_view, d, 0, nullptr);
        return d;
    }

    std::optional<vorl::test::ScratchFolder> folder;
    std::optional<vorl::test::ScopedEnvironment> documents;
    int savedFlags = 0;
};

TEST_F(SnippetInfo, TheInfoNamesTheObjectsOnceAndTagsWhatTheyAre)
{
    // Three boxes but two different objects: the second "+" is left out of the list of names,
    // while the description still counts 3.
    openBoxes(plus(1, 10) + R"(,{"box":{"id":"obj-2","vorlclass":"number~","patching_rect":[60,10,40,20]}},)" +
              plus(3, 110));
    _dictionary *d = info(view);
    EXPECT_EQ(info_text(d, "objects"), "+, number~");
    EXPECT_EQ(info_text(d, "tags"), "audio");
    EXPECT_EQ(info_text(d, "name"), "Untitled Snippet (from untitled patcher)");
    EXPECT_FALSE(dictionary_hasentry(d, gensym("type"))) << "an ordinary patcher has no type";
    const std::string description = info_text(d, "description");
    EXPECT_NE(description.find("containing 3 objects"), std::string::npos) << description;
    const std::string image = info_text(d, "image");
    // The picture is kept in the dictionary as base64 text and has to be decoded into a surface,
    // which the caller destroys.
    t_jsurface *picture = jgraphics_image_surface_create_from_base64(image.c_str(), image.size());
    ASSERT_NE(picture, nullptr);
    // The boxes reach from x 10 to 150 (110 plus a width of 40), about 140 across, while the
    // canvas is 400 wide. A width between 100 and 400 therefore shows that the picture was cut to
    // the boxes.
    EXPECT_GT(jgraphics_image_surface_get_width(picture), 100);
    EXPECT_LT(jgraphics_image_surface_get_width(picture), 400) << "the boxes, not the whole canvas";
    jgraphics_surface_destroy(picture);
    object_free(d);
}

TEST_F(SnippetInfo, TheTypeFollowsTheNamespaceAndGivenEntriesStay)
{
    // In these three namespaces the type also serves as the tag. The type can be the namespace
    // itself, as for "nolt", or another word, as "dsp.joxa" gives "joxaaudio".
    struct Case {
        const char *space;
        const char *type;  // "" for none
        const char *tags;
    } cases[] = {
        {"nolt", "nolt", "nolt"},
        {"dsp.joxa", "joxaaudio", "joxaaudio"},
        {"plq.joxa", "joxapallox", "joxapallox"},
    };
    for (const Case &c : cases) {
        openBoxes(plus(1, 10), c.space);
        _dictionary *d = info(view);
        EXPECT_EQ(info_text(d, "type"), c.type) << c.space;
        EXPECT_EQ(info_text(d, "tags"), c.tags) << c.space;
        const std::string description = info_text(d, "description");
        // "containing 1 object" would also match "containing 1 objects", so the next check rules
        // out the plural.
        EXPECT_NE(description.find("containing 1 object"), std::string::npos) << description;
        EXPECT_EQ(description.find("objects"), std::string::npos) << description;
        object_free(d);
    }
    // An unknown namespace is reported and leaves the type as it was.
    openBoxes(plus(1, 10), "weird.space");
    // Empties the console so that the line looked for below can come from this call alone.
    clear_console();
    _dictionary *kept = dictionary_new();
    dictionary_appendstring(kept, gensym("type"), "nolt");
    jpatcher_getsnippetinfo(patcher, view, kept, 0, nullptr);
    EXPECT_EQ(info_text(kept, "type"), "nolt");
    bool reported = false;
    // Kind and text must both match on one line, and |= keeps a match when other lines follow it.
    for (const vorl::test::ConsoleLine &line : console())
        reported |= line.kind == 1 && line.text == "unknown class name space weird.space";
    EXPECT_TRUE(reported);
    object_free(kept);
    openBoxes(plus(1, 10));
    _dictionary *d = dictionary_new();
    // Entries the caller has filled in are kept, except for the type: in the "box" namespace a
    // type given beforehand is taken out again.
    for (const char *key : {"name", "tags", "description"})
        dictionary_appendstring(d, gensym(key), "given");
    dictionary_appendstring(d, gensym("type"), "joxaaudio");
    jpatcher_getsnippetinfo(patcher, view, d, 0, nullptr);
    for (const char *key : {"name", "tags", "description"})
        EXPECT_EQ(info_text(d, key), "given") << key;
    EXPECT_FALSE(dictionary_hasentry(d, gensym("type"))) << "a box patcher's snippet has no type";
    object_free(d);
}

TEST_F(SnippetInfo, WithoutBoxesThePictureIsThePlaceholder)
{
    // This class is made just to see what the hook adds. It is not registered, so it can be freed
    // directly.
    vorlclass *c = class_new("snippetinfotest_patcher", nullptr, nullptr, sizeof(object), nullptr, 0);
    jpatcher_register_snippet(c);
    EXPECT_NE(class_mess(c, gensym("getsnippetinfo")), nullptr) << "the hook adds the method";
    class_free(c);
    openBoxes("");
    // Neither boxes nor a view are given, so there is nothing to draw from and the fixed 256 by
    // 256 picture is used.
    _dictionary *d = info();
    EXPECT_EQ(info_text(d, "objects"), "");
    const std::string image = info_text(d, "image");
    t_jsurface *picture = jgraphics_image_surface_create_from_base64(image.c_str(), image.size());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(picture), 256);
    EXPECT_EQ(jgraphics_image_surface_get_height(picture), 256);
    jgraphics_surface_destroy(picture);
    object_free(d);
}

TEST_F(SnippetInfo, ASnippetPatcherWritesItsInfoCompletedFromItsBoxes)
{
    // The hook goes onto the real patcher class before the patcher is opened, so that writing the
    // patcher below can ask it for its info.
    jpatcher_register_snippet(class_findbyname(_common_symbols->s_nobox, gensym("jpatcher")));
    // The stored info has a name and tags but no objects or picture. Writing must keep the first
    // two and work out the missing ones from the box.
    openJson(R"({"patcher":{"snippetinfo":{"name":"Kept","tags":"mine"},"boxes":[)" + plus(1, 10) + "]}}", 400, 300);
    _dictionary *written = dictionary_new();
    ASSERT_EQ(jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(patcher), written), 0);
    object *inner = nullptr;
    // The written dictionary nests the patcher, and the patcher nests its info. Both are reached
    // through pointers here, and only the outermost dictionary is freed at the end.
    ASSERT_EQ(dictionary_getdictionary(written, gensym("patcher"), &inner), VORL_ERR_NONE);
    object *info = nullptr;
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(inner), gensym("snippetinfo"), &info),
              VORL_ERR_NONE);
    auto *d = reinterpret_cast<_dictionary *>(info);
    EXPECT_EQ(info_text(d, "name"), "Kept");
    EXPECT_EQ(info_text(d, "objects"), "+");
    EXPECT_FALSE(info_text(d, "image").empty());
    // This looks one level above the info: the tag "mine" was given in the info and has to appear
    // on the patcher too.
    EXPECT_EQ(info_text(reinterpret_cast<_dictionary *>(inner), "tags"), "mine") << "the patcher's empty tags filled";
    object_free(written);
}

TEST_F(SnippetInfo, SavingWritesTheSnippetFileWithItsPicture)
{
    openBoxes(plus(1, 10) + "," + plus(2, 60));
    int64_t id = 0;
    EXPECT_EQ(patcherview_savesnippetwithname(view, "My Adders", 0, &id), 0);
    EXPECT_EQ(id, -1) << "no file database is open";
    // The file name is the given name plus ".vorlsnip", inside the redirected documents folder.
    const std::filesystem::path file = folder->path() / "Vorl 9" / "Snippets" / "My Adders.vorlsnip";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = vorl::test::ScratchFolder::read(file);
    EXPECT_NE(text.find("\"snippetinfo\""), std::string::npos);
    EXPECT_NE(text.find("\"+ 1\""), std::string::npos);
    // The picture is looked up by file name and folder id, not by a full path.
    const short user = snippet_userfolder(false);
    t_jsurface *picture = snippet_getimage("My Adders.vorlsnip", user);
    ASSERT_NE(picture, nullptr);
    jgraphics_surface_destroy(picture);
    // Saving under a name already in use leaves the first file alone and adds a number, giving "My
    // Adders 1.vorlsnip".
    EXPECT_EQ(patcherview_savesnippetwithname(view, "My Adders", 0, &id), 0);
    EXPECT_TRUE(std::filesystem::exists(folder->path() / "Vorl 9" / "Snippets" / "My Adders 1.vorlsnip"));
    // A name that would lead out of the snippet folder is refused with -1.
    EXPECT_EQ(patcherview_savesnippetwithname(view, "../escape", 0, &id), -1);
    EXPECT_EQ(snippet_getimage("missing.vorlsnip", user), nullptr);
}

}  // namespace
