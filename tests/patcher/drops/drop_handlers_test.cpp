// The boxes and edits the drop handlers make: playlists of all the files or one player per file, the
// export patcher's buffers, names that need quoting, object names (a user-interface class's box made at
// once), and colour swatches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drops_support.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "patcher/controller/jpatchercontroller.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::DropFixture;
using vorl::test::DropView;

class DropHandlers : public DropFixture {};

TEST_F(DropHandlers, AudioFilesMakeOnePlaylistOrOnePlayerEach)
{
    struct Case {
        const char *handler;
        std::vector<std::string> texts;
        std::vector<std::pair<double, double>> places;
    };
    const std::vector<Case> cases = {
        {"drag_audiofile_sound",
         {"playlist~ @autochan 1 @sources a.wav \"b c.wav\" d.aif"},
         {{100, 50}}},
        {"drag_audiofile_sfplay",
         {"sfplay~ 2 @audiofile a.wav", "sfplay~ 2 @audiofile \"b c.wav\"", "sfplay~ 2 @audiofile d.aif"},
         {{100, 50}, {125, 75}, {150, 100}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.handler);
        _jpatcher *p = patcher_with(0);
        DropView *view = view_for(p);
        t_jdrag *drag = drag_of({{"a.wav", "audiofile"}, {"b c.wav", "audiofile"}, {"d.aif", "audiofile"}});
        run(p, drag, view, k.handler);
        EXPECT_EQ(box_texts(p), k.texts);
        EXPECT_EQ(box_places(p), k.places);
    }
}

// The export product's own box classes are not part of this program, so the boxes are made in an
// ordinary patcher; the export patcher offering this one action for all the files is a drop action test.
TEST_F(DropHandlers, TheExportPatcherNamesEachBufferAfterItsFileAndGathersThem)
{
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {{"My Loop.wav"}, {"buffer~ b_My_Loop_wav @file \"My Loop.wav\" @channels 1"}},
        {{"kick.wav", "snare-2.aif"},
         {"buffer~ b_kick_wav @file kick.wav @channels 1", "buffer~ b_snare_2_aif @file snare-2.aif @channels 1",
          "multibuffer~ change_me @buffers b_kick_wav b_snare_2_aif"}},
    };
    for (const Case &k : cases) {
        _jpatcher *p = patcher_with(0);
        DropView *view = view_for(p);
        std::vector<ItemSpec> items;
        for (const std::string &f : k.files)
            items.push_back({f, "audiofile"});
        run(p, drag_of(items), view, "drag_nolt_audiofile_buffer", nullptr, false);
        EXPECT_EQ(box_texts(p), k.texts);
    }
}

// Names holding quotes, "@" or spaces, and very long ones, come back from the box text as one argument,
// exactly the name.
TEST_F(DropHandlers, AnAwkwardFileNameIsExactlyOneArgumentOfTheBoxItsActionNames)
{
    struct Case {
        const char *handler;
        const char *extra;
        long argument;  // which atom of the box text is the name
        const char *first_word;
    };
    const std::vector<Case> cases = {
        {"drag_audiofile_sfplay", nullptr, 3, "sfplay~"},
        {"drag_audiofile_buffer", nullptr, 1, "buffer~"},
        {"drag_patcher_abstraction", nullptr, 0, nullptr},
        {"drag_text_text", nullptr, 1, "text"},
    };
    // The last name is longer than the 2048 bytes a fixed buffer once held (Linux paths reach 4096).
    const std::vector<std::string> names = {"say \"hi\" @once.wav", "@file.wav", "back\\slash, semi;colon $1.wav",
                                            "/" + std::string(3000, 'n') + " x.wav"};
    for (const std::string &name : names) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.handler) + " " + name);
            _jpatcher *p = patcher_with(0);
            run(p, drag_of({{name, "file"}}), view_for(p), k.handler, k.extra);
            const std::vector<std::string> texts = box_texts(p);
            ASSERT_EQ(texts.size(), 1u);
            long ac = 0;
            atom *av = nullptr;
            ASSERT_EQ(atom_setparse(&ac, &av, texts[0].c_str()), 0);
            ASSERT_GT(ac, k.argument);
            if (k.first_word) {
                EXPECT_STREQ(atom_getsym(av)->name, k.first_word);
            }
            EXPECT_STREQ(atom_getsym(av + k.argument)->name, name.c_str()) << texts[0].substr(0, 80);
            sysmem_freeptr(av);
        }
    }
}

TEST_F(DropHandlers, AnObjectNameOpensAnEmptyBoxForTypingOrHandsTheViewItsText)
{
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p);
    run(p, drag_of({{"newobj", "object"}}), view, "drag_object_new");
    run(p, drag_of({{"io.a 1", "object"}}), view, "drag_object_new");
    EXPECT_EQ(box_texts(p), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(*view->told, (std::vector<std::string>{"begineditbox", "insertboxtext io.a 1"}));
}

// A user-interface box class of the name "number", standing for the number box.
struct NumberBox {
    t_jbox box;
};

void *number_new(symbol *, long argc, atom *argv)
{
    return vorl::test::new_self_box<NumberBox>(class_findbyname(_common_symbols->s_box, gensym("number")), 0, argc,
                                               argv);
}

void number_free(NumberBox *x) { jbox_free(&x->box); }

TEST_F(DropHandlers, AUserInterfaceClassNameMakesItsBoxAtOnceWithoutTyping)
{
    static vorlclass *const number = [] {
        vorlclass *c = class_new("number", vorl::as_method(number_new), vorl::as_method(number_free),
                                 sizeof(NumberBox), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, 0);
        return c;
    }();
    vorl::test::stand_in_class(_common_symbols->s_box, number);
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p);
    run(p, drag_of({{"number", "object"}}), view, "drag_object_new");
    run(p, drag_of({{"newobj", "object"}}), view, "drag_object_new");
    ASSERT_EQ(jpatcher_listitems(p->boxes).size(), 2u);
    EXPECT_EQ(object_classname(jbox_get_object(static_cast<t_jbox *>(jpatcher_listitems(p->boxes).front()))),
              gensym("number"));
    EXPECT_EQ(*view->told, (std::vector<std::string>{"begineditbox"})) << "only the object box is opened for typing";
}

TEST_F(DropHandlers, AColourSwatchSetsThePatcherBackgroundAsOneUndoableStep)
{
    _jpatcher *p = patcher_with(0);
    const auto colour = [p](const char *name) {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(p, gensym(name), &ac, &av);
        std::vector<double> values;
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
        sysmem_freeptr(av);
        return values;
    };
    const std::vector<double> before = colour("locked_bgcolor");
    run(p, swatch_drag({0.25, 0.5, 0.75, 1}), view_for(p), "drag_color_bg");
    EXPECT_EQ(colour("locked_bgcolor"), (std::vector<double>{0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(undo_count(p), 1);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(colour("locked_bgcolor"), before);
}

}  // namespace

namespace {

TEST_F(DropHandlers, EachInsertedPatcherFileIsPastedOnceFifteenFurtherOn)
{
    const std::filesystem::path folder = std::filesystem::path(full_path("insert-files"));
    std::filesystem::create_directories(folder);
    std::vector<ItemSpec> items;
    for (const char *name : {"first.vorlpat", "second.vorlpat"}) {
        std::ofstream(folder / name) << R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj",)"
                                        R"("text":"io.a","patching_rect":[10.0,10.0,50.0,20.0]}}],"lines":[]}})";
        items.push_back({(folder / name).string(), "patcher"});
    }
    _jpatcher *p = patcher_with(0);
    run(p, drag_of(items), view_for(p), "drag_patcher_insert");
    // Where a file's boxes land relative to the point is the file paste's own matter; the second lies 15
    // further right and down than the first.
    const auto places = box_places(p);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1].first - places[0].first, 15);
    EXPECT_EQ(places[1].second - places[0].second, 15);
    EXPECT_EQ(box_texts(p), (std::vector<std::string>{"io.a", "io.a"}));
}

}  // namespace
