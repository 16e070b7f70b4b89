// canvas_fixture.cpp: the canvas tests' patchers and views.
#include "views/support/canvas_fixture.h"

#include <cstdio>
#include <string>
#include <utility>

#include "patcher/drops/jpatcher_drag.h"
#include "views/patcherview/patcherview.h"
#include "views/textfield/interface_textfield_impl.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Kept in a variable of the program (not a local) so that the leak checker sees it held to the end.
juce::ScopedJuceInitialiser_GUI *g_toolkit = nullptr;

}  // namespace

void patcher_views_up()
{
    patcherview_initclass();
    // Boxes with text get their text field as in the application, which registers its class and installs
    // its table at start-up.
    textfield_initclass();
    set_textfield_interface(&vorl::views::textfield_interface());
    // The drawing interface's font matching, installed first as the application does, pins the fonts.
    jfont_copy_juce_platform_fontname(nullptr, 0);
}

void patcher_drags_up()
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher);
    if (!class_getmethod_object(c, gensym("acceptsdrag")))
        jpatcher_register_drag(c);
}

void Canvas::SetUp()
{
    BuiltinPatcherRun::SetUp();
    // The toolkit stays up for the whole program, never shut down: started once, the tests do not pay for
    // its start each time; shut down at exit it would outlive the objects its components hold.
    if (!g_toolkit)
        g_toolkit = new juce::ScopedJuceInitialiser_GUI();
    patcher_views_up();
}

void Canvas::TearDown()
{
    // Cleared, so that a test running its cases through TearDown and SetUp frees each once.
    if (view)
        object_free(std::exchange(view, nullptr));
    pc = nullptr;  // the view's component went with it
    if (patcher && ownsPatcher)
        object_free(std::exchange(patcher, nullptr));
    patcher = nullptr;
    BuiltinPatcherRun::TearDown();
}

void Canvas::open(const std::vector<t_rect> &boxes, int width, int height, const std::string &patcherAttributes)
{
    std::string json = "{\"patcher\": {" + patcherAttributes + "\"boxes\": [";
    for (size_t i = 0; i < boxes.size(); ++i) {
        char one[256];
        std::snprintf(one, sizeof one,
                      "%s{\"box\": {\"id\": \"obj-%zu\", \"vorlclass\": \"newobj\", \"text\": \"+ 1\", "
                      "\"numinlets\": 2, \"numoutlets\": 1, \"patching_rect\": [%g, %g, %g, %g]}}",
                      i ? ", " : "", i + 1, boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
        json += one;
    }
    json += "]}}";
    openJson(json, width, height);
}

void Canvas::openJson(const std::string &json, int width, int height)
{
    patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    ASSERT_NE(patcher, nullptr);
    makeView(width, height);
}

juce::Colour Canvas::editingBackground() const
{
    t_jrgba c{};
    EXPECT_EQ(jpatcher_get_editing_bgcolor(patcher, &c), 0);
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

bool set_default_folder_to_that_of(const char *relative, short *previous)
{
    const std::string file = std::string(VORL_TEST_DATA_DIR) + "/" + relative;
    short folder = 0;
    char name[VORL_PATH_CHARS];
    if (path_frompathname(file.c_str(), &folder, name) != 0)
        return false;
    *previous = path_getdefault();
    path_setdefault(folder, 0);
    return true;
}

void Canvas::openFile(const char *relative, int width, int height)
{
    patcher = load(relative);
    ASSERT_NE(patcher, nullptr);
    ownsPatcher = false;
    makeView(width, height);
}

void Canvas::openHeld(int n, int width, int height)
{
    ASSERT_FALSE(ownsPatcher) << "the subpatcher of a file opened with openFile";
    object *held = jbox_get_object(reinterpret_cast<t_jbox *>(box(n)));
    ASSERT_NE(held, nullptr);
    if (view)
        object_free(std::exchange(view, nullptr));
    pc = nullptr;  // the view's component went with it
    patcher = held;
    makeView(width, height);
}

void Canvas::makeView(int width, int height)
{
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    ASSERT_NE(view, nullptr);
    pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    ASSERT_NE(pc, nullptr);
    setViewAttr("locked", 0);
    pc->setSize(width, height);
}

object *Canvas::box(int n) const
{
    const std::string id = "obj-" + std::to_string(n + 1);
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (reinterpret_cast<t_jbox *>(b)->id == gensym(id.c_str()))
            return b;
    return nullptr;
}

long Canvas::boxCount() const
{
    long n = 0;
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        ++n;
    return n;
}

void Canvas::setViewAttr(const char *name, long value) { object_attr_setlong(view, gensym(name), value); }

}  // namespace vorl::test
