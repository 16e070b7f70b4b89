// The photo grid box with a test controller and real image files: the layout of its cells, pictures
// cropped or fitted into their square, loading the results one a run (a file that cannot be found, or
// whose path is too long, shows as bogus; a file shown twice has an item for each result; a file shown
// by two grids is one item that moves), "results_refreshed", the selection rules of clicks and of
// "selected", the context menu, the play circle and the title of narrow items, drags, the bounded item
// cache and a box whose view has gone.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/main_queue.h"
#include "support/platform/scratch_folder.h"
#include "views/photogrid/photo_cache.h"
#include "views/photogrid/photogrid_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::Photo2Component;
using views::Photo2ComponentCache;
using views::PhotoGrid2Component;
using views::PhotoGrid2ContentComponent;

// The controller: its results, what it was told, whether it gives drags.
struct GridController {
    // Holds the object header alone. The state is in the globals below, where the plain functions
    // that serve as methods and the tests can both reach it.
    object ob;
};

// Filled by add_result and freed in TearDown. Every grid that names the controller reads this one
// list, so two grids in a test show the same results.
std::vector<_dictionary *> g_grid_results;
// The controller and the listener write to the same list, which lets a test check the order of
// events across both.
std::vector<std::string> g_grid_heard;
bool g_grid_gives_drag = false;
size_t g_grid_limit = 1000;  // the most results the controller counts
// gridcontroller_getitem hands out a pointer into this string, so it has to outlive the call; as a
// global it does.
std::string g_grid_title = "Title";

// The limit lets a test shrink the grid without freeing results: with 5 results and a limit of 3
// the grid is told 3. The usual 1000 is far above what the tests add.
void gridcontroller_count(GridController *, int64_t *count)
{
    *count = static_cast<int64_t>(std::min(g_grid_results.size(), g_grid_limit));
}
void *gridcontroller_getnthresult(GridController *, long index)
{
    // An index that is negative or past the end gives null. The check uses the real number of
    // results and not g_grid_limit.
    return index >= 0 && index < static_cast<long>(g_grid_results.size()) ? g_grid_results[static_cast<size_t>(index)]
                                                                          : nullptr;
}
void gridcontroller_itemselected(GridController *, long index)
{
    g_grid_heard.push_back("itemselected " + std::to_string(index));
}
void gridcontroller_itemdblclick(GridController *, long index)
{
    g_grid_heard.push_back("itemdblclick " + std::to_string(index));
}
void gridcontroller_getdrag(GridController *x, long, object **out)
{
    // Without a drag to give, the output is left untouched, so the caller's initial value decides
    // what it sees.
    if (g_grid_gives_drag)
        *out = &x->ob;
}
void gridcontroller_getitem(GridController *, long, long, char **title, long, char **subtitle, char *)
{
    // The entry is how a test learns that a title was asked for. The title is given as a pointer
    // to the global's characters, and there is no subtitle.
    g_grid_heard.push_back("getitem");
    *title = g_grid_title.data();
    *subtitle = nullptr;
}
void gridcontroller_getcontextmenu(GridController *, long, long *count, symbol ***)
{
    // Answers with no entries and leaves the symbols output alone; a right click must then open no
    // menu.
    g_grid_heard.push_back("getcontextmenu");
    *count = 0;
}
void gridcontroller_enableclickscreen(GridController *, long on)
{
    g_grid_heard.push_back("enableclickscreen " + std::to_string(on));
}

// A client of the box: the notifications it heard.
struct GridListener {
    object ob;
};
void gridlistener_notify(GridListener *, symbol *, symbol *message, void *, void *)
{
    // Only the notification's name is kept; its sender and data are ignored.
    g_grid_heard.push_back(message->name);
}

// Creates an object of a non-box class, registering the class the first time the name is used.
// Classes outlast a test, so later calls find the registered one and do not use the method list
// passed to them.
template <class T>
T *make_nobox(const char *name, const std::vector<std::pair<method, const char *>> &methods)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name));
    if (!c) {
        c = class_new(name, nullptr, nullptr, sizeof(T), nullptr, 0);
        for (const auto &[fn, message] : methods)
            class_addmethod(c, fn, message, AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    return static_cast<T *>(object_alloc(c));
}

// Builds a JUCE mouse event with the component as both target and originator. The press position
// equals the current position and the "was dragged" flag is false. The default x of 5 lies left of
// the play circles the tests check, which begin at 20 and 38, so an ordinary click does not land
// on the circle.
juce::MouseEvent grid_event(juce::Component &c, juce::ModifierKeys mods, int clicks = 1, float x = 5, float y = 60)
{
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, mods, 0, 0, 0, 0, 0, &c, &c, now,
                            {x, y}, now, clicks, false);
}

// Gives each test an empty patcher, a scratch folder for image files and a controller bound to a
// symbol. A test usually writes files, adds a result for each, makes a box and refreshes it.
class PhotoGrid : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        photogrid2_initclass();
        folder_ = std::make_unique<ScratchFolder>("views");
        // These globals keep their values between tests, so they are reset here. The list of
        // results is emptied in TearDown instead.
        g_grid_heard.clear();
        g_grid_gives_drag = false;
        g_grid_limit = 1000;
        // The method names are the messages through which the grid asks for its results and
        // reports what the user does.
        controller_ = make_nobox<GridController>("photogridtest_controller",
                                                 {{as_method(gridcontroller_count), "results_count"},
                                                  {as_method(gridcontroller_getnthresult), "getnthresult"},
                                                  {as_method(gridcontroller_itemselected), "results_itemselected"},
                                                  {as_method(gridcontroller_itemdblclick), "results_itemdblclick"},
                                                  {as_method(gridcontroller_getdrag), "results_getdrag"},
                                                  {as_method(gridcontroller_getitem), "results_getitem"},
                                                  {as_method(gridcontroller_getcontextmenu), "results_getcontextmenu"},
                                                  {as_method(gridcontroller_enableclickscreen), "enableclickscreen"}});
        // The boxes find the controller by name, through the object bound to this symbol, so it
        // must be bound before a box with that @controllername is made.
        gensym("photogridtest_controller")->thing = controller_;
        open({}, 600, 600);
    }
    void TearDown() override
    {
        // The base TearDown runs first, while the controller, the results and the files that the
        // grids refer to still exist.
        Canvas::TearDown();
        gensym("photogridtest_controller")->thing = nullptr;
        // Null when a test has already freed the controller itself, which avoids a second free.
        if (controller_)
            object_free(controller_);
        // The list holds the outer dictionaries that add_result made. It is cleared after they are
        // freed, so the next test starts without dangling pointers.
        for (_dictionary *d : g_grid_results)
            object_free(d);
        g_grid_results.clear();
        folder_.reset();
    }
    // A PNG file of the size in the scratch folder: its full path.
    std::string image(const std::string &name, int width = 300, int height = 150)
    {
        juce::Image picture(juce::Image::ARGB, width, height, true);
        // The Graphics is a temporary that ends with this statement, so the drawing is complete
        // before the image is encoded.
        juce::Graphics(picture).fillAll(juce::Colours::red);
        juce::MemoryOutputStream bytes;
        juce::PNGImageFormat().writeImageToStream(picture, bytes);
        // The length is passed along with the pointer because PNG data contains zero bytes, at
        // which a plain C string would end.
        return folder_->write(name, {static_cast<const char *>(bytes.getData()), bytes.getDataSize()});
    }
    // A result of the file name in the folder.
    static void add_result(const std::string &folder, const std::string &filename)
    {
        _dictionary *result = dictionary_new();
        dictionary_appendsym(result, gensym("filename"), gensym(filename.c_str()));
        _dictionary *metadata = dictionary_new();
        dictionary_appendsym(metadata, gensym("path"), gensym(folder.c_str()));
        dictionary_appenddictionary(result, gensym("metadata"), &metadata->ob);
        g_grid_results.push_back(result);
    }
    std::string folder() const { return folder_->path().string(); }
    t_photogrid2 *make(const std::string &attributes, int width = 300, int height = 400)
    {
        t_jbox *box =
            newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                              "@vorlclass photogrid @patching_rect 10 10 %d %d %s", width, height, attributes.c_str());
        // EXPECT is used here because the fatal ASSERT macros can be used only in functions
        // returning void. The next check therefore guards against a null box itself.
        EXPECT_NE(box, nullptr);
        auto *x = reinterpret_cast<t_photogrid2 *>(box);
        EXPECT_NE(x ? x->component->getComponent() : nullptr, nullptr) << "the view gave the box its component";
        return x;
    }
    // Needs a living component; once a test has deleted it, this must not be called.
    static PhotoGrid2ContentComponent &content(t_photogrid2 *x) { return x->component->getComponent()->getContent(); }
    static void refresh(t_photogrid2 *x)
    {
        object_method(x, gensym("refresh"));
        // Refreshing only queues the loading, which then proceeds a result at a time. Draining the
        // queue means the items are there when this returns.
        drain_main_queue();
    }
    static std::vector<long> selected(t_photogrid2 *x)
    {
        long ac = 0;
        atom *av = nullptr;
        // With a zero count and a null pointer the attribute allocates the atoms itself, so they
        // are freed here after copying.
        object_attr_getvalueof(x, gensym("selected"), &ac, &av);
        std::vector<long> indexes;
        for (long i = 0; i < ac; ++i)
            indexes.push_back(atom_getlong(av + i));
        sysmem_freeptr(av);
        return indexes;
    }
    static void set_selected(t_photogrid2 *x, const std::vector<long> &indexes)
    {
        // An empty list sends zero atoms, which clears the selection.
        std::vector<atom> atoms(indexes.size());
        for (size_t i = 0; i < indexes.size(); ++i)
            atom_setlong(&atoms[i], indexes[i]);
        object_attr_setvalueof(x, gensym("selected"), static_cast<long>(atoms.size()), atoms.data());
    }
    // A grid of n results of image files (made once per name).
    t_photogrid2 *loaded(int n, const std::string &attributes = "")
    {
        // The files are picture0.png, picture1.png and so on. The results join the shared list, so
        // a second grid made in the same test will show them too.
        for (int i = 0; i < n; ++i) {
            const std::string name = "picture" + std::to_string(i) + ".png";
            image(name);
            add_result(folder(), name);
        }
        // The extra attributes come last in the text, after the controller's name and the kind.
        t_photogrid2 *x = make("@controllername photogridtest_controller @kind imagefile " + attributes);
        refresh(x);
        return x;
    }

    // A test that frees the controller sets this to null so that TearDown leaves it alone.
    GridController *controller_ = nullptr;
    std::unique_ptr<ScratchFolder> folder_;
};

TEST_F(PhotoGrid, CellsColumnsAndHeightFollowTheSizeAndTheItemCount)
{
    struct Case {
        const char *itemsize;
        int width;
        int results;
        int columns;
        int cell;
        int height;
    };
    // 300 / 80 gives 3 whole columns, and 5 items then need 2 rows, so the height is 2 × 80 = 160.
    // With 100-pixel cells, 4 items in 3 columns also need 2 rows, or 200. A single column of 3
    // items is 3 × 80 = 240 high.
    const Case cases[] = {
        {"0", 300, 5, 3, 80, 160},     // no item size: 80-pixel cells
        {"100", 300, 4, 3, 100, 200},  // a remainder makes one more row
        {"80", 10, 3, 1, 80, 240},     // narrower than 11 pixels: one column
        {"80", 300, 0, 3, 80, 10},     // no items: 10 pixels high
    };
    t_photogrid2 *x = loaded(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("itemsize ") + c.itemsize + " width " + std::to_string(c.width));
        object_attr_setparse(x, gensym("itemsize"), c.itemsize);
        PhotoGrid2Component *grid = x->component->getComponent();
        // The component is 100 pixels high, less than most of the contents. Hiding the scroll bars
        // keeps them from taking part of the width from which the columns are worked out.
        grid->setScrollBarsShown(false, false);
        // Five results exist throughout; the limit decides how many of them this case counts, so
        // it must be set before the refresh.
        g_grid_limit = static_cast<size_t>(c.results);
        refresh(x);
        ASSERT_EQ(content(x).getNumItems(), std::min(c.results, 5));
        // Resizing after the items have loaded lays them out again at the case's width.
        grid->setSize(c.width, 100);
        EXPECT_EQ(content(x).getColumns(), c.columns);
        EXPECT_EQ(content(x).getCellSize(), c.cell);
        EXPECT_EQ(content(x).getHeight(), c.height);
        // The second item shows the direction of filling: to the right of the first when there are
        // several columns, below it when there is one. With no results there is no second item to
        // ask for.
        if (c.results > 1)
            EXPECT_EQ(content(x).getItem(1)->getBounds(), c.columns > 1
                                                              ? juce::Rectangle<int>(c.cell, 0, c.cell, c.cell)
                                                              : juce::Rectangle<int>(0, c.cell, c.cell, c.cell));
    }
}

TEST_F(PhotoGrid, PicturesAreCroppedToTheSquareOrFittedWithoutEnlarging)
{
    // Thirds of red, green and blue, 300 × 150.
    juce::Image source(juce::Image::ARGB, 300, 150, true);
    {
        // The inner scope ends the drawing context before the image is used.
        juce::Graphics g(source);
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, 100, 150);
        g.setColour(juce::Colour(0xff00ff00));
        g.fillRect(100, 0, 100, 150);
        g.setColour(juce::Colours::blue);
        g.fillRect(200, 0, 100, 150);
    }
    struct Case {
        const char *attributes;
        juce::Point<int> at;
        juce::Colour colour;
    };
    const juce::Colour clear = juce::Colours::transparentBlack;
    // A 150-pixel square scaled to 200 maps x = 197 to about 148 in the crop. The centred crop
    // starts at 75, so that is 223, in the blue third; the left crop gives 148, in the green one.
    // Fitting scales 300 × 150 by 2/3 to 200 × 100, so y = 50 is inside the picture and y = 150 is
    // below it.
    const Case cases[] = {
        {"", {2, 100}, juce::Colours::red},                          // centred crop: 75 .. 225 of the width
        {"", {197, 100}, juce::Colours::blue},
        {"@centeringmode 0", {197, 100}, juce::Colour(0xff00ff00)},  // the crop from the left: 0 .. 150
        {"@scalingmode 1", {100, 50}, juce::Colour(0xff00ff00)},     // fitted to the width, 200 × 100 at the top
        {"@scalingmode 1", {100, 150}, clear},                       // below it the image background
        {"@scalingmode 1 @imagebgcolor 1 1 1 1", {100, 150}, juce::Colours::white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " at " + c.at.toString().toStdString());
        t_photogrid2 *x = make(c.attributes);
        // The method is called directly with an image in memory, so these cases need no controller
        // and no file.
        const juce::Image thumbnail = content(x).rescaleImagePreservingSquareness(source, 200, 200);
        ASSERT_EQ(thumbnail.getBounds(), juce::Rectangle<int>(0, 0, 200, 200));
        const juce::Colour got = thumbnail.getPixelAt(c.at.x, c.at.y);
        EXPECT_EQ(got.getAlpha(), c.colour.getAlpha());
        // A fully transparent pixel has no meaningful colour, so for the clear case the alpha
        // check above is enough.
        if (c.colour.getAlpha())
            EXPECT_EQ(got.withAlpha(1.0f), c.colour.withAlpha(1.0f)) << got.toDisplayString(true);
    }
}

TEST_F(PhotoGrid, AnSvgItemDrawsItselfOverACheckerboard)
{
    // Drawn at 100 × 100, the 10-unit picture is scaled by ten, so the radius of 2 covers 30 to 70
    // around the centre. The pixel at (50, 50) is thus inside the circle, while those near the
    // corner show the checkerboard.
    folder_->write("dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                              R"(<circle cx="5" cy="5" r="2" fill="#ff0000"/></svg>)");
    add_result(folder(), "dot.svg");
    t_photogrid2 *x = make("@controllername photogridtest_controller");
    refresh(x);
    Photo2Component *item = content(x).getItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isSvg());
    item->setSize(100, 100);
    // The second pass uses a new image and context and must give the same pixels, so the item may
    // keep nothing that belongs to the first context.
    for (int paint = 0; paint < 2; ++paint) {  // each paint its own drawing context
        juce::Image picture(juce::Image::ARGB, 100, 100, true);
        {
            juce::Graphics g(picture);
            item->paint(g);
        }
        EXPECT_EQ(picture.getPixelAt(50, 50), juce::Colours::red);
        EXPECT_EQ(picture.getPixelAt(2, 2), juce::Colour(0xffdddddd)) << "the checkerboard's first square";
        EXPECT_EQ(picture.getPixelAt(7, 2), juce::Colours::white);
    }
    EXPECT_FALSE(item->isBogus()) << "an SVG needs no thumbnail";
}

TEST_F(PhotoGrid, ResultsLoadOneARunAndNoResultsAreRefreshedAtTheFirstRun)
{
    t_photogrid2 *x = make("@controllername photogridtest_controller");
    auto *listener = make_nobox<GridListener>("photogridtest_listener", {{as_method(gridlistener_notify), "notify"}});
    // The listener is attached before the first refresh, as otherwise it would miss that refresh's
    // notification.
    object_attach_byptr_register(&listener->ob, &x->box.b_ob, _common_symbols->s_nobox);
    refresh(x);
    // With no results the grid first tells the controller that nothing is selected, as index -1,
    // and then notifies its clients.
    EXPECT_EQ(g_grid_heard, (std::vector<std::string>{"itemselected -1", "results_refreshed"}));

    image("a.png");
    add_result(folder(), "a.png");
    add_result(folder(), "missing.png");
    add_result(std::string(2100, 'd'), "a.png");  // a path longer than the grid takes
    add_result(folder(), "a.png");
    // The message is sent directly because the fixture's refresh() would drain the queue. The log
    // is cleared afterwards, which drops anything reported during the call and leaves just what
    // the loading says.
    object_method(x, gensym("refresh"));
    g_grid_heard.clear();
    // A single run of the queue can bring in at most one of the four results; the full drain below
    // loads the others.
    drain_main_queue(1);
    EXPECT_LE(content(x).getNumItems(), 1) << "one result a run";
    drain_main_queue();
    ASSERT_EQ(content(x).getNumItems(), 4);
    EXPECT_FALSE(content(x).getItem(0)->isBogus());
    EXPECT_TRUE(content(x).getItem(1)->isBogus()) << "a file that cannot be found";
    EXPECT_EQ(content(x).getItem(1)->getFileName(), "missing.png");
    EXPECT_TRUE(content(x).getItem(2)->isBogus()) << "a path too long is refused, not cut";
    // Results 0 and 3 name the same file. Had they shared one item, it would have moved to the
    // last cell and left the first empty.
    EXPECT_NE(content(x).getItem(3), content(x).getItem(0)) << "a file shown twice has an item for each result";
    const int columns = content(x).getColumns(), cell = content(x).getCellSize();
    // The operators apply from left to right, giving the column times the cell size and the row
    // times the cell size. With 3 columns, item 3 would be at column 0 of row 1.
    EXPECT_EQ(content(x).getItem(3)->getPosition(), juce::Point<int>(3 % columns * cell, 3 / columns * cell));
    EXPECT_EQ(content(x).getItem(0)->getPosition(), juce::Point<int>(0, 0)) << "and the first stays in its cell";
    // One notification for all four results, including the two that are bogus.
    EXPECT_EQ(g_grid_heard, std::vector<std::string>{"results_refreshed"});
    // Detached before it is freed, so that the box does not notify an object that is gone.
    object_detach_byptr(&listener->ob, &x->box.b_ob);
    object_free(listener);
}

TEST_F(PhotoGrid, AFileTwoGridsShowIsOneItemThatMovesToTheGridLoadingIt)
{
    t_photogrid2 *first = loaded(2);
    Photo2Component *item = content(first).getItem(1);
    ASSERT_NE(item, nullptr);
    // A second refresh with unchanged results must give back the same component pointer, not a
    // newly built item.
    refresh(first);
    EXPECT_EQ(content(first).getItem(1), item) << "the same query finds its items again";
    // This grid reads the same result list, so its refresh asks for the very files that the first
    // grid is showing.
    t_photogrid2 *second = make("@controllername photogridtest_controller");
    refresh(second);
    EXPECT_EQ(content(second).getItem(1), item);
    // Three things must change together: the parent component, the content the item reports, and
    // the first grid's entry, which becomes null.
    EXPECT_EQ(item->getParentComponent(), &content(second));
    EXPECT_EQ(item->getContent(), &content(second));
    EXPECT_EQ(content(first).getItem(1), nullptr) << "the first grid no longer lists it";
}

TEST_F(PhotoGrid, ClicksSelectByTheirModifiers)
{
    t_photogrid2 *x = loaded(5);
    PhotoGrid2ContentComponent &grid = content(x);
    // The item is looked up at each click and gets both the press and the release, as either could
    // be where a selection rule takes effect.
    const auto click = [&](int index, juce::ModifierKeys mods) {
        Photo2Component *item = grid.getItem(index);
        item->mouseDown(grid_event(*item, mods));
        item->mouseUp(grid_event(*item, mods));
    };
    const juce::ModifierKeys shift(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys ctrl(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    g_grid_heard.clear();
    click(2, shift);
    // The clicked item also becomes the anchor, which the next shift click needs as the start of
    // its range.
    EXPECT_EQ(selected(x), std::vector<long>{2}) << "shift with no anchor selects only the item";
    EXPECT_EQ(grid.getAnchor(), 2);
    EXPECT_EQ(g_grid_heard.front(), "itemselected 2");
    // The range runs from the anchor at 2 to the clicked item, both included. The ctrl click that
    // follows adds item 0 and leaves the range selected.
    click(4, shift);
    EXPECT_EQ(selected(x), (std::vector<long>{2, 3, 4}));
    click(0, ctrl);
    EXPECT_EQ(selected(x), (std::vector<long>{0, 2, 3, 4}));
    click(3, right);
    EXPECT_EQ(selected(x), (std::vector<long>{0, 2, 3, 4})) << "a menu click keeps the selection";
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no entries, no menu";
    // A plain click replaces the four selected items with the clicked one.
    click(1, {juce::ModifierKeys::leftButtonModifier});
    EXPECT_EQ(selected(x), std::vector<long>{1});
    click(1, ctrl);
    EXPECT_TRUE(selected(x).empty()) << "ctrl on the only selected item empties the selection";
    EXPECT_EQ(grid.getAnchor(), -1);

    // There are 5 items, so 7 and 9 are out of range. The anchor is set to the first of the given
    // indexes, 1.
    set_selected(x, {1, 3, 7, 9});
    EXPECT_EQ(selected(x), (std::vector<long>{1, 3})) << "indexes past the count are dropped";
    EXPECT_EQ(grid.getAnchor(), 1);
    set_selected(x, {});
    EXPECT_TRUE(selected(x).empty());

    // Cleared so that the log shows what the double click alone reports. A press with a click
    // count of 2 gives "itemdblclick" and no "itemselected" beside it.
    g_grid_heard.clear();
    Photo2Component *item = grid.getItem(3);
    item->mouseDown(grid_event(*item, {juce::ModifierKeys::leftButtonModifier}, 2));
    EXPECT_EQ(g_grid_heard, std::vector<std::string>{"itemdblclick 3"});
}

TEST_F(PhotoGrid, ANarrowItemHasASmallCircleAndNoTitle)
{
    t_photogrid2 *x = loaded(1, "@canpreview 1");
    Photo2Component *item = content(x).getItem(0);
    struct Case {
        int side;
        juce::Rectangle<int> circle;
        bool title;
    };
    // The circle is centred across the item: (60 - 20) / 2 = 20 for the small one and (100 - 24) /
    // 2 = 38 for the large one. Its top stays at 20 in both.
    for (const Case &c : {Case{60, {20, 20, 20, 20}, false}, Case{100, {38, 20, 24, 24}, true}}) {
        SCOPED_TRACE(c.side);
        item->setSize(c.side, c.side);
        EXPECT_EQ(item->circleRectangle(), c.circle);
        item->mouseEnter(grid_event(*item, {}));
        // Cleared after the mouse has entered, so that a "getitem" found below comes from
        // painting. Asking the controller for the title is taken as the sign that the title is
        // drawn.
        g_grid_heard.clear();
        juce::Image picture(juce::Image::ARGB, c.side, c.side, true);
        {
            juce::Graphics g(picture);
            item->paint(g);
        }
        EXPECT_EQ(std::find(g_grid_heard.begin(), g_grid_heard.end(), "getitem") != g_grid_heard.end(), c.title);
        EXPECT_EQ(picture.getPixelAt(c.circle.getCentreX(), c.circle.getY() + 1).getBrightness() > 0.9f, true)
            << "the ring is painted over the picture";
        // Takes the hover state away again before the next size is tried on the same item.
        item->mouseExit(grid_event(*item, {}));
    }
    EXPECT_FALSE(item->isBogus()) << "the picture was read";
    // The thumbnail is 200 pixels wide although the item was painted at 60 and 100, so its size
    // does not follow the item's.
    EXPECT_EQ(item->getThumbnail().getWidth(), 200);
}

TEST_F(PhotoGrid, NoProgressDrawsTheFullRingAndTheCircleSwitchesThePreview)
{
    // Draws a circle of 24 pixels from 3 to 27 and reads the alpha of a pixel at the middle of its
    // bottom edge, which tells the opaque progress ring from the pale one behind it.
    const auto ring_at_bottom = [](double progress) {
        juce::Image picture(juce::Image::ARGB, 30, 30, true);
        juce::Graphics g(picture);
        views::photo_draw_play_circle(g, {3, 3, 24, 24}, progress, false, true);
        return picture.getPixelAt(15, 27).getAlpha();
    };
    EXPECT_EQ(ring_at_bottom(0.0), 255) << "no progress: the full opaque ring";
    EXPECT_LT(ring_at_bottom(0.25), 200) << "a quarter leaves the bottom to the pale ring";

    t_photogrid2 *x = loaded(2, "@canpreview 1");
    Photo2Component *first = content(x).getItem(0);
    Photo2Component *second = content(x).getItem(1);
    // Both items have the same cell size, so the centre taken from the first, in its own
    // coordinates, also hits the second item's circle.
    const juce::Point<int> circle = first->circleRectangle().getCentre();
    const auto press = [&](Photo2Component *item) {
        item->mouseDown(grid_event(*item, {juce::ModifierKeys::leftButtonModifier}, 1, static_cast<float>(circle.x),
                                   static_cast<float>(circle.y)));
    };
    press(first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->isPreviewActive());
    // The second press on the same circle toggles playing off but leaves the preview active; it
    // takes a press on another item to end it.
    press(first);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(first->isPreviewActive()) << "paused, not ended";
    press(second);
    EXPECT_FALSE(first->isPreviewActive()) << "another item's preview ends this one's";
    EXPECT_EQ(content(x).getPreviewIndex(), 1);
    // Three presses were made on items and none selected anything, so a press on the circle is
    // kept apart from the selection rules.
    EXPECT_TRUE(selected(x).empty()) << "the circle selects nothing";
}

TEST_F(PhotoGrid, OnlyItemsWithADragObjectStartADrag)
{
    image("a.png");
    add_result(folder(), "a.png");
    add_result(folder(), "missing.png");
    t_photogrid2 *x = make("@controllername photogridtest_controller");
    refresh(x);
    Photo2Component *good = content(x).getItem(0);
    Photo2Component *bogus = content(x).getItem(1);
    // Both items are selected, the bogus one too, so that the drag image further down covers two
    // cells.
    set_selected(x, {0, 1});
    EXPECT_TRUE(good->getDragSourceDescription().toString().isEmpty()) << "the controller gives no drag object";
    good->mouseDown(grid_event(*good, {juce::ModifierKeys::leftButtonModifier}));
    // The drag is tried while the controller still gives no object, and it must not begin even
    // though the item is selected and its picture was found.
    good->mouseDrag(grid_event(*good, {juce::ModifierKeys::leftButtonModifier}, 1, 40, 90));
    EXPECT_FALSE(good->isDragging());
    // From here on the controller offers an object for any index, so what still holds the bogus
    // item back is its own state.
    g_grid_gives_drag = true;
    EXPECT_TRUE(bogus->getDragSourceDescription().toString().isEmpty()) << "a bogus item offers no drag";
    EXPECT_TRUE(good->getDragSourceDescription().toString().isNotEmpty());
    juce::Point<int> point;
    // Items 0 and 1 lie side by side, so the image is two columns wide. The point returned for
    // item 1 is one column across and at the top.
    const juce::Image both = content(x).getDragImageForSelectedItems(1, point);
    EXPECT_EQ(point, juce::Point<int>(content(x).getWidth() / content(x).getColumns(), 0));
    EXPECT_EQ(both.getWidth(), 2 * (content(x).getWidth() / content(x).getColumns()));
}

TEST_F(PhotoGrid, TheCacheKeepsItsBoundAndTheItemsShown)
{
    t_photogrid2 *x = loaded(1);
    Photo2ComponentCache *cache = Photo2ComponentCache::get();
    ASSERT_NE(cache, nullptr);
    Photo2Component *shown = content(x).getItem(0);
    // Stores 20 items more than the bound allows. They are in the cache but not listed by the
    // grid, so they may be dropped, and the cache owns them through the unique_ptr.
    for (size_t i = 0; i < Photo2ComponentCache::kMaxItems + 20; ++i)
        cache->store(folder() + "/unshown" + std::to_string(i) + ".png",
                     std::make_unique<Photo2Component>("unshown.png", 1, content(x), 0));
    EXPECT_LE(cache->size(), Photo2ComponentCache::kMaxItems);
    // picture0.png entered the cache before the others and would be the first to go by age, but it
    // is on show in the grid.
    EXPECT_EQ(cache->find(folder() + "/picture0.png"), shown) << "the item shown stays";
    EXPECT_EQ(cache->find(folder() + "/unshown0.png"), nullptr) << "the least recently used went";
    // The last item stored, number kMaxItems + 19, is still there, so room was made by dropping
    // older items and not by refusing new ones.
    EXPECT_NE(cache->find(folder() + "/unshown" + std::to_string(Photo2ComponentCache::kMaxItems + 19) + ".png"),
              nullptr);
}

TEST_F(PhotoGrid, WithoutItsViewOrItsControllerTheBoxDoesNothing)
{
    t_photogrid2 *x = loaded(2);
    // object_method returns its answer as a pointer, so the cast to long recovers the number.
    EXPECT_EQ(reinterpret_cast<long>(object_method(x, gensym("acceptsdrag"), nullptr, nullptr)), 0)
        << "a grid with a controller takes no drops";
    object_free(controller_);
    // Set to null at once, since TearDown frees whatever this still points to.
    controller_ = nullptr;
    EXPECT_EQ(x->controller, nullptr) << "the controller's end was heard";
    object_method(x, gensym("refresh"));
    EXPECT_EQ(content(x).getNumItems(), 2) << "without a controller the grid keeps its items";
    EXPECT_EQ(reinterpret_cast<long>(object_method(x, gensym("acceptsdrag"), nullptr, nullptr)), 1);
    const std::string file = image("dropped.png");
    // The item is there straight after the call, with no need to drain the queue, unlike results
    // loaded by a refresh.
    object_method(x, gensym("additem"), gensym(file.c_str()));
    EXPECT_EQ(content(x).getNumItems(), 3) << "without a controller files are added by name";
    object_method(x, gensym("additem"), gensym((folder() + "/nothing.png").c_str()));
    EXPECT_EQ(content(x).getNumItems(), 3) << "a file not found is ignored";

    // Deletes the component while the box lives on. The box's reference to it then reads as null,
    // and content() can no longer be used.
    delete x->component->getComponent();
    ASSERT_EQ(x->component->getComponent(), nullptr);
    // Each call below would normally reach the component, so each has to cope with its absence.
    // The selection set here is not stored either, as it reads back empty.
    object_method(x, gensym("refresh"));
    object_method(x, gensym("additem"), gensym(file.c_str()));
    object_method(x, gensym("refreshpreview"));
    set_selected(x, {0});
    EXPECT_TRUE(selected(x).empty());
    // Runs any calls that are still queued, now that the view they would work on is gone.
    drain_main_queue();
}

}  // namespace
}  // namespace vorl::test
