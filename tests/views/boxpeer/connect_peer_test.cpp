// A cord drawn with the mouse as the window system delivers it, through the peer of a real window on the
// program's own Xvfb: the press on outlet 0 of obj-3 and the release on inlet 0 of obj-4 connect them
// once, leave nothing pending, and the patcher's saved cords hold the new one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "patcher/document/jpatcher_dictwrite.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "views/support/connect_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The fixture only borrows the window: it is the top-level component above pc, and the pointer
// stays null until show() has opened the file.
class ConnectPeer : public ConnectCanvas {
protected:
    void TearDown() override
    {
        // A test that ends before show() sets the pointer leaves it null. The window leaves the
        // desktop first, while the canvas behind it still exists.
        if (window)
            window->removeFromDesktop();
        ConnectCanvas::TearDown();
    }
    void show()
    {
        openFile("views/p4_open.vorlpat", 240, 200);
        window = pc->getTopLevelComponent();
        window->setTopLeftPosition(100, 100);
        window->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window->setVisible(true);
        ASSERT_NE(window->getPeer(), nullptr);
    }
    // content() places a patcher point in the content component, and getLocalPoint() turns that
    // into the window's own coordinates, in which the peer takes its events.
    juce::Point<float> onWindow(t_pt p) const { return window->getLocalPoint(pc->getContentComponent(), content(p)); }
    void mouse(t_pt p, bool down)
    {
        // The flag is the button's state during the event, not a change of it: false then true is
        // a press, true again at another point is a drag, and true then false is a release.
        const juce::ModifierKeys mods = down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)
                                             : juce::ModifierKeys();
        // The time goes up by one with each event, so no two events of a test share a time stamp.
        send_mouse_through_peer(*window->getPeer(), onWindow(p), mods, ++time);
    }
    // The saved cords as "source outlet -> destination inlet".
    std::vector<std::string> savedCords() const
    {
        std::vector<std::string> cords;
        // Only this dictionary is freed below. The entries and atoms read out of it are borrowed,
        // so the text is copied into strings before the dictionary goes.
        _dictionary *d = dictionary_new();
        jpatcher_doappendlinestodictionary(reinterpret_cast<_jpatcher *>(patcher), d);
        long count = 0;
        atom *lines = nullptr;
        dictionary_getatoms(d, gensym("lines"), &count, &lines);
        for (long i = 0; i < count; ++i) {
            auto *entry = static_cast<_dictionary *>(atom_getobj(lines + i));
            _dictionary *cord = nullptr;
            dictionary_getdictionary(entry, gensym("patchline"), reinterpret_cast<object **>(&cord));
            std::string text;
            // Two passes build one line: the first gives "obj-3 0", the second adds " -> obj-4 0".
            // An end that lacks its two atoms adds nothing, yet the cord still counts in the
            // result's size.
            for (const char *end : {"source", "destination"}) {
                long ac = 0;
                atom *av = nullptr;
                dictionary_getatoms(cord, gensym(end), &ac, &av);
                if (ac == 2)
                    text += std::string(text.empty() ? "" : " -> ") + atom_getsym(av)->name + " " +
                            std::to_string(atom_getlong(av + 1));
            }
            cords.push_back(text);
        }
        object_free(d);
        return cords;
    }

    juce::Component *window = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(ConnectPeer, APressOnAnOutletAndAReleaseOnAnInletConnectThem)
{
    show();
    // Box indexes start at 0, so 2 and 3 are obj-3 and obj-4; the last argument picks an outlet
    // when true and an inlet when false.
    const t_pt from = iolet(2, 0, true), to = iolet(3, 0, false);
    // A move without the button puts the pointer over the outlet before the press.
    mouse(from, false);
    mouse(from, true);
    // The drag goes in quarters of the way: from x 20 to x 60 it would pass 30, 40, 50 and 60. The
    // last step is already on the inlet, so the release happens without a jump.
    for (int step = 1; step <= 4; ++step)
        mouse({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, true);
    mouse(to, false);
    EXPECT_TRUE(connected(2, 0, 3, 0));
    EXPECT_TRUE(pc->getPendingLines().empty());
    const std::vector<std::string> cords = savedCords();
    EXPECT_NE(std::find(cords.begin(), cords.end(), "obj-3 0 -> obj-4 0"), cords.end());
    // The search above would also accept a cord made twice; the exact count does not.
    EXPECT_EQ(cords.size(), 3u);
}

}  // namespace
}  // namespace vorl::test
