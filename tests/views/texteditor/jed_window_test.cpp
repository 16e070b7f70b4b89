// jed_window_test.cpp: text editor windows on the program's own display: the syntax their file names or
// their owners give, a view rebuilt for a new syntax keeping its text, font and marks, the error list,
// closing a scratch text without the question (and the owner's say in it), the final text handed back,
// saving with the owner's consent, and the one place remembered for windows titled alike.
#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeinfo>

#include "support/graphics/display_environment.h"
#include "support/graphics/modal_windows.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/jed_windows.h"
#include "support/views/shown_toolkit.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views/codeeditor/toolkit_tokenisers.h"
#include "views/fontpanel/fontpanel.h"
#include "views/texteditor/jed.h"
#include "views/texteditor/jed_frame_component.h"
#include "desktop/advise.h"
#include "views/texteditor/jed_test_owner.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/obex.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/systemclip.h"

namespace vorl::test {
namespace {

// Unlike a fixture with a single window, this one lets a test make as many as it likes and finds
// them at the end through jed_windows(). The owner is shared by the windows of one test, so loops
// over cases must set its answers and reset its counters each time round.
class JedWindow : public testing::Test {
protected:
    void SetUp() override
    {
        shown_patchers_up();
        // The patcher classes the application has from its start (the clipboard's among them).
        patcher_classes_up();
        jed_initclass();
        owner_ = static_cast<JedTestOwner *>(jed_test_owner_new());
    }
    void TearDown() override
    {
        // Windows go before the owner they may refer to. With kept_ empty, every editor window is
        // freed, including those that were there before the test; calling keep_existing() at the
        // start spares those.
        for (object *x : jed_windows())
            if (std::ranges::find(kept_, x) == kept_.end())
                object_free(x);
        object_free(&owner_->ob);
    }
    void keep_existing() { kept_ = jed_windows(); }
    // Only addresses are compared, so this may be asked about a window that has already been
    // freed.
    static bool exists(object *window)
    {
        const std::vector<object *> all = jed_windows();
        return std::ranges::find(all, window) != all.end();
    }
    static std::string syntax_of(object *window) { return object_attr_getsym(window, gensym("syntax"))->name; }
    static views::JedFrameComponent &frame_of(object *window) { return *views::jed_frame(window); }
    static std::vector<double> window_rect(object *window)
    {
        double r[4] = {};
        object_attr_getdouble_array(window, gensym("windowrect"), 4, r);
        return {r[0], r[1], r[2], r[3]};
    }

    JedTestOwner *owner_ = nullptr;
    std::vector<object *> kept_;
};

// Related suffixes fold into one syntax, as .mjs into ".js" and .cp into ".cpp", and an unknown or
// absent suffix gives an empty one with no tokeniser. In the last case the owner's ".lua" wins
// over the ".js" that the name would give.
TEST_F(JedWindow, TheFileNameGivesTheSyntaxUnlessTheOwnerAnswers)
{
    keep_existing();
    const struct {
        const char *file;
        const char *owner_syntax;  // null: the owner does not answer
        const char *syntax;
        const std::type_info *tokeniser;
    } cases[] = {
        {"notes.mjs", nullptr, ".js", &typeid(views::JSCodeTokeniser)},
        {"script.cp", nullptr, ".cpp", &typeid(views::VorlCPlusPlusCodeTokeniser)},
        {"readme.md", nullptr, "", nullptr},
        {"noext", nullptr, "", nullptr},
        {"notes.mjs", ".lua", ".lua", &typeid(views::VorlLuaCodeTokeniser)},
    };
    for (const auto &c : cases) {
        // A null symbol stands for an owner that gives no answer, which differs from one that
        // answers with an empty syntax.
        owner_->syntax = c.owner_syntax ? gensym(c.owner_syntax) : nullptr;
        object *window = jed_new(&owner_->ob, 1);
        object_method(window, _common_symbols->s_filename, const_cast<char *>(c.file), nullptr);
        EXPECT_EQ(syntax_of(window), c.syntax) << c.file;
        EXPECT_EQ(std::string(object_attr_getsym(window, _common_symbols->s_title)->name), c.file);
        juce::CodeTokeniser *tokeniser = frame_of(window).getTextEditor().getTokeniser();
        if (c.tokeniser)
            EXPECT_TRUE(tokeniser && typeid(*tokeniser) == *c.tokeniser) << c.file;
        else
            EXPECT_EQ(tokeniser, nullptr) << c.file;
        object_free(window);
    }
}

// The caller owns the dictionary and frees it after handing it over.
_dictionary *an_error(long line, const char *message)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("type"), gensym("error"));
    dictionary_appendlong(d, gensym("line"), line);
    dictionary_appendstring(d, gensym("msg"), message);
    return d;
}

TEST_F(JedWindow, ARebuiltViewKeepsTextFontAndMarks)
{
    object *window = jed_new(nullptr, 0);
    object_method(window, gensym("settext"), const_cast<char *>("var a = 1;\nfoo();\n"), nullptr);
    fontpanel_clientwindow_setfontinfo(window, gensym("DejaVu Sans Mono"), 1, 17.0);
    object_method(window, gensym("fontinfochanged"));
    _dictionary *record = an_error(2, "foo is not defined");
    atom a;
    atom_setobj(&a, record);
    atom result;
    object_method_typed(window, gensym("seterror"), 1, &a, &result);
    // The record can go as soon as the message returns: the mark's text is read again further down
    // and has to outlive it.
    object_free(record);
    const juce::Font before = frame_of(window).getTextEditor().getEditor().getFont();
    EXPECT_TRUE(before.isBold());
    // Without a file name or an owner there is no syntax yet, so the name given next forces a new
    // view; a name that kept the syntax would not put the rebuilding to the test.
    EXPECT_EQ(frame_of(window).getTextEditor().getTokeniser(), nullptr);

    object_method(window, _common_symbols->s_filename, const_cast<char *>("code.js"), nullptr);
    // The text editor is fetched again after the name changes, as a rebuild may replace it and
    // leave an earlier reference dangling. The last check asks frame_of() anew for the same
    // reason.
    views::JedTextEditor &rebuilt = frame_of(window).getTextEditor();
    ASSERT_NE(rebuilt.getTokeniser(), nullptr);
    EXPECT_EQ(views::jed_text(window), "var a = 1;\nfoo();\n");
    EXPECT_EQ(rebuilt.getEditor().getFont(), before);
    ASSERT_EQ(rebuilt.getAnnotationComponent().getAnnotations().size(), 1);
    EXPECT_EQ(rebuilt.getAnnotationComponent().getAnnotations()[0]->getMessage(), "foo is not defined");
    EXPECT_EQ(rebuilt.getAnnotationComponent().getAnnotations()[0]->getLine(), 2);
    EXPECT_EQ(object_attr_getlong(window, _common_symbols->s_dirty), 0);

    object_method_typed(window, gensym("clearerrors"), 0, nullptr, &result);
    EXPECT_EQ(rebuilt.getAnnotationComponent().getAnnotations().size(), 0);
    // Another rebuild after clearing shows that the old marks are not brought back from a stored
    // copy.
    object_method(window, _common_symbols->s_filename, const_cast<char *>("code.lua"), nullptr);
    EXPECT_EQ(frame_of(window).getTextEditor().getAnnotationComponent().getAnnotations().size(), 0);
}

TEST_F(JedWindow, AScratchTextClosesWithoutTheQuestionUnlessTheOwnerSaysOtherwise)
{
    const struct {
        char scratch;
        short owner_answer;
        bool closed;
    } cases[] = {{1, -1, true}, {1, 4, false}, {0, 3, true}};
    for (const auto &c : cases) {
        owner_->okclose_answer = c.owner_answer;
        owner_->okclose_calls = 0;
        owner_->edclose_calls = 0;
        object *window = jed_new(&owner_->ob, 0);
        object_attr_setchar(window, gensym("scratch"), c.scratch);
        // Inserting makes the text dirty, where "settext" would leave it unmarked; without unsaved
        // text there would be no question to skip.
        object_method(window, gensym("inserttext"), const_cast<char *>("unsaved"), nullptr);
        ASSERT_EQ(object_attr_getlong(window, _common_symbols->s_dirty), 1);
        object *wind = object_attr_getobj(window, gensym("wind"));
        ASSERT_NE(wind, nullptr);
        // Closing goes to the window object, not to the editor, so that it takes the path on which
        // the owner is asked. The owner is asked once either way but gets the final text only if
        // the window really closes.
        object_method(wind, _common_symbols->s_close);
        EXPECT_EQ(exists(window), !c.closed) << int(c.scratch) << " " << c.owner_answer;
        EXPECT_EQ(owner_->okclose_calls, 1);
        EXPECT_EQ(owner_->edclose_calls, c.closed ? 1 : 0);
        if (c.closed)
            EXPECT_EQ(jed_test_owner_final_text(), "unsaved");
        else
            object_free(window);
    }
}

TEST_F(JedWindow, WindowsTitledAlikeShareOnePlace)
{
    object *first = jed_new(nullptr, 0);
    object_attr_setsym(first, _common_symbols->s_title, gensym("Shared Place"));
    const double place[4] = {120, 140, 420, 260};
    object_attr_setdouble_array(first, gensym("windowrect"), 4, const_cast<double *>(place));
    // The display may apply the new place later than the call, so the test waits for it; closing
    // too early could leave another place remembered.
    ASSERT_TRUE(settle_until([&] { return window_rect(first) == std::vector<double>(place, place + 4); }));
    object_method(first, _common_symbols->s_close);
    ASSERT_FALSE(exists(first));

    object *other = jed_new(nullptr, 0);
    object_attr_setsym(other, _common_symbols->s_title, gensym("Elsewhere"));
    // Opened hidden, so that the title is set before the window first shows and the place
    // remembered under that title can be used. The window titled "Elsewhere" is the control: it
    // must not get that place.
    object *second = jed_new(nullptr, 1);
    object_attr_setsym(second, _common_symbols->s_title, gensym("Shared Place"));
    object_method(second, _common_symbols->s_vis);
    EXPECT_TRUE(settle_until([&] { return window_rect(second) == std::vector<double>(place, place + 4); }));
    EXPECT_NE(window_rect(other), std::vector<double>(place, place + 4));
}

TEST_F(JedWindow, AThemeChangeRecoloursTheEditorAndPastingGoesThroughTheWindow)
{
    object *window = jed_new(nullptr, 0);
    views::JedCodeEditorComponent &code = frame_of(window).getTextEditor().getEditor();
    t_jrgba before{};
    ASSERT_EQ(jcolor_getcolor(gensym("jed_background"), &before, nullptr), 0);
    const t_jrgba dark{0.1, 0.2, 0.3, 1.0};
    jcolor_setcolor(gensym("jed_background"), &dark, nullptr);
    const juce::Colour wanted = juce::Colour::fromFloatRGBA(0.1f, 0.2f, 0.3f, 1.0f);
    const auto shown = [&code] { return code.findColour(juce::CodeEditorComponent::backgroundColourId); };
    EXPECT_TRUE(settle_until([&] {
        // 0.1 and 0.3 of 255 are 25.5 and 76.5, which may round either way, hence the tolerance of
        // 1. The colour is read afresh at each poll, as the change may reach the editor later than
        // the call.
        return std::abs(shown().getRed() - wanted.getRed()) <= 1 && std::abs(shown().getBlue() - wanted.getBlue()) <= 1;
    }));
    // The colour is global and would carry over into later tests. The check above is an EXPECT, so
    // this line runs even when it fails.
    jcolor_setcolor(gensym("jed_background"), &before, nullptr);

    ASSERT_EQ(systemclip_puttext("pasted", 6), 0);
    // The text character is 0, so the editor has nothing to insert as typing and the text can come
    // only from the paste command.
    EXPECT_TRUE(code.keyPressed(juce::KeyPress('v', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(views::jed_text(window), "pasted");
    EXPECT_EQ(object_attr_getlong(window, _common_symbols->s_dirty), 1);
}

TEST_F(JedWindow, TheTitleIsTheFileNameUntilOneIsSet)
{
    object *window = jed_new(nullptr, 1);
    // Until a title is set, the attribute is worked out from the file name, so with neither it is
    // empty. Once set, the title hides the file name.
    EXPECT_STREQ(object_attr_getsym(window, _common_symbols->s_title)->name, "");
    object_attr_setsym(window, _common_symbols->s_filename, gensym("a.txt"));
    EXPECT_STREQ(object_attr_getsym(window, _common_symbols->s_title)->name, "a.txt");
    object_attr_setsym(window, _common_symbols->s_title, gensym("Mine"));
    EXPECT_STREQ(object_attr_getsym(window, _common_symbols->s_title)->name, "Mine");
    EXPECT_EQ(object_attr_getlong(window, gensym("fontpanel_isfixedwidth")), 1);
    EXPECT_EQ(object_attr_getlong(window, gensym("visible")), 0);
    object_attr_setlong(window, gensym("visible"), 1);
    // Setting 1 reads back as 255, so callers should test this attribute for non-zero and not
    // compare it with 1.
    EXPECT_EQ(object_attr_getlong(window, gensym("visible")), 255);
    EXPECT_TRUE(views::jed_isshowing(window));
    object_attr_setlong(window, gensym("visible"), 0);
    EXPECT_FALSE(views::jed_isshowing(window));
}

TEST_F(JedWindow, SavingWritesTheTextWithTheOwnersConsentAndTakesTheFilesName)
{
    ScratchFolder scratch{"jedsave"};
    short folder = 0;
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, nullptr), 0);
    const struct {
        bool owned;
        long can_save;
        long saves_itself;
        const char *name;
        bool written;
        long dirty_after;
        // A refusal by the owner writes nothing and leaves the text dirty. An owner that saves the
        // text itself also means no file is written here, but it counts as saved, so the dirty
        // mark goes. The window takes the new name as its title in all four cases.
        const char *syntax;
    } cases[] = {
        {false, 1, 0, "a.lua", true, 0, ".lua"},
        {true, 1, 0, "b.js", true, 0, ".js"},
        {true, 0, 0, "refused.txt", false, 1, ""},
        {true, 1, 1, "kept.txt", false, 0, ""},
    };
    for (const auto &c : cases) {
        owner_->can_save = c.can_save;
        owner_->saves_itself = c.saves_itself;
        owner_->eddidsave_calls = 0;
        object *window = jed_new(c.owned ? &owner_->ob : nullptr, 1);
        // The mixed line breaks are deliberate: the file must hold only LF, so with the "x"
        // inserted at the start it reads "xone\ntwo\n".
        object_method(window, gensym("settext"), const_cast<char *>("one\r\ntwo\n"), nullptr);
        _dictionary *record = an_error(1, "kept mark");
        atom a;
        atom_setobj(&a, record);
        atom result;
        object_method_typed(window, gensym("seterror"), 1, &a, &result);
        object_free(record);
        object_method(window, gensym("inserttext"), const_cast<char *>("x"), nullptr);
        ASSERT_EQ(object_attr_getlong(window, _common_symbols->s_dirty), 1);
        // The folder number is widened before the cast because message arguments travel as
        // pointer-sized values. The answer is null whether or not the file was written, so success
        // has to be read from the dirty mark.
        EXPECT_EQ(object_method(window, gensym("saveto"), const_cast<char *>(c.name),
                                reinterpret_cast<void *>(static_cast<long>(folder))),
                  nullptr);
        EXPECT_EQ(std::filesystem::exists(scratch.path() / c.name), c.written) << c.name;
        if (c.written)
            EXPECT_EQ(ScratchFolder::read(scratch.path() / c.name), "xone\ntwo\n") << c.name;
        EXPECT_EQ(object_attr_getlong(window, _common_symbols->s_dirty), c.dirty_after) << c.name;
        EXPECT_STREQ(object_attr_getsym(window, _common_symbols->s_title)->name, c.name);
        EXPECT_EQ(syntax_of(window), c.syntax) << c.name;
        // The mark survives even where the new suffix changes the syntax, as with a.lua and b.js.
        EXPECT_EQ(frame_of(window).getTextEditor().getAnnotationComponent().getAnnotations().size(), 1) << c.name;
        // The owner hears of a finished save once, also when it did the saving itself, and not at
        // all after refusing.
        if (c.owned)
            EXPECT_EQ(owner_->eddidsave_calls, c.dirty_after == 0 ? 1 : 0) << c.name;
        object_free(window);
    }
}

// What a command of the owner saw of the event it ran in.
struct JedSeenEvent {
    // -1 means that the command ran outside an event; it is kept apart from 0, which is a real
    // kind in the test below.
    long kind = -1;
    void *object = nullptr;
};
JedSeenEvent &jed_seen_event()
{
    static JedSeenEvent seen;
    return seen;
}
void jed_test_owner_selectall(JedTestOwner *, symbol *, long, atom *, atom *result)
{
    const eventcontext *c = eventcontext_get();
    // The values are copied out during the call, because the event context is gone once the
    // command has returned.
    jed_seen_event() = {c ? static_cast<long>(c->kind) : -1, c ? c->object : nullptr};
    atom_setlong(result, 1);
}

TEST_F(JedWindow, AnOwnersCommandRunsInAnEventOfItsTopPatcher)
{
    // The method is added to the class, not to this one object, and the class is made once per
    // process, so owners made by later tests answer "selectall" too.
    class_addmethod(object_class(&owner_->ob), vorl::as_method(jed_test_owner_selectall), "selectall",
                    AT_VARARGS_RESULT, 0);
    const char text[] = R"({"patcher":{"rect":[10,10,200,100],"boxes":[]}})";
    // The length leaves out the terminating null, and text has to be an array for sizeof to give
    // its size and not that of a pointer.
    object *patcher = lowload_jpatcher_frombuffer(text, static_cast<long>(sizeof text - 1));
    ASSERT_NE(patcher, nullptr);
    object *window = jed_new(&owner_->ob, 0);
    const struct {
        object *patcher;
        long kind;
        void *eventobject;
    } cases[] = {{nullptr, -1, nullptr}, {patcher, 0, jpatcher_get_toppatcher(patcher)}};
    for (const auto &c : cases) {
        // The owner's patcher is looked up when the command runs, so one window serves both cases:
        // without a patcher the command still runs, but in no event.
        object_obex_store(&owner_->ob, _common_symbols->s_pound_P, c.patcher);
        jed_seen_event() = {};
        atom result;
        atom_setlong(&result, 0);
        object_method_typed(window, gensym("selectall"), 0, nullptr, &result);
        EXPECT_EQ(atom_getlong(&result), 1) << "the owner handled it";
        EXPECT_EQ(jed_seen_event().kind, c.kind);
        EXPECT_EQ(jed_seen_event().object, c.eventobject);
    }
    EXPECT_EQ(eventcontext_get(), nullptr) << "the event ended with the command";
    object_free(window);
    // The owner outlives the patcher, so its reference is taken away before the patcher is freed.
    object_obex_store(&owner_->ob, _common_symbols->s_pound_P, nullptr);
    object_free(patcher);
}

TEST_F(JedWindow, AnOwnerThatShowsViewsInBoxesGetsTheSaveQuestionWithItsSaveButton)
{
    object *window = jed_new(&owner_->ob, 0);
    vorlclass *owners = object_class(&owner_->ob);
    // The flags belong to the class that all test owners share, so they are saved here and put
    // back at the end.
    const long flags = owners->flags;
    for (const bool boxview : {false, true}) {
        owners->flags = boxview ? flags | BOXF_BOXVIEW : flags;
        // Each pass begins with the save button turned off, so an enabled button can only come
        // from "okclose". The same window gives both results, which shows that the class flag is
        // read at closing time and not when the window is made.
        wind_nosave();
        char prompt[256] = "";
        short answer = 0;
        object_method(window, gensym("okclose"), prompt, &answer);
        bool save_enabled = false;
        // This has to be set up before wind_advise(), as the alert appears inside that call and
        // save_enabled is checked as soon as it returns.
        when_modal([&save_enabled](juce::Component &alert) {
            for (juce::Component *child : alert.getChildren())
                if (auto *button = dynamic_cast<juce::TextButton *>(child); button && button->getButtonText() == "Save")
                    save_enabled = button->isEnabled();
            alert.exitModalState(2);
        });
        wind_advise(nullptr, "Save?");
        EXPECT_EQ(save_enabled, boxview) << "the owner's class shows views in boxes: " << boxview;
    }
    owners->flags = flags;
    object_free(window);
}

}  // namespace
}  // namespace vorl::test
