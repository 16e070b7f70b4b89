// connect_fixture.h: a canvas whose box views and canvas are driven with toolkit mouse events given in
// canvas units, with the places of inlets and outlets, the name of the newest undo step and a listener
// that writes down what the patcher component tells it, for the tests of editing with the mouse.
#pragma once

#include <string>
#include <vector>

#include "views/box/boxcomponent.h"
#include "views/canvas/patchercomponent_listener.h"
#include "views/support/mouse_probe.h"
#include "vorl/jgraphics.h"

namespace vorl::test {

// The modifier keys the canvas gestures are made with.
inline const juce::ModifierKeys kShift(juce::ModifierKeys::shiftModifier);
inline const juce::ModifierKeys kOption(juce::ModifierKeys::altModifier);
inline const juce::ModifierKeys kCommand(juce::ModifierKeys::commandModifier);

// Writes "enter inlet", "exit inlet", "enter outlet", "exit outlet", "enter line", "exit line",
// "connect begin", "connect end", "down box", "up box" and "down line" into the list it is given.
class GestureSpy : public views::PatcherComponentListener {
public:
    explicit GestureSpy(std::vector<std::string> &heard) : lines(heard) {}
    void mouseEnterInletArea(views::PatcherCanvas *) override { lines.push_back("enter inlet"); }
    void mouseExitInletArea(views::PatcherCanvas *) override { lines.push_back("exit inlet"); }
    void mouseEnterOutletArea(views::PatcherCanvas *) override { lines.push_back("enter outlet"); }
    void mouseExitOutletArea(views::PatcherCanvas *) override { lines.push_back("exit outlet"); }
    void mouseEnterLine(views::PatcherCanvas *) override { lines.push_back("enter line"); }
    void mouseExitLine(views::PatcherCanvas *) override { lines.push_back("exit line"); }
    void mouseConnectBegin(views::PatcherCanvas *) override { lines.push_back("connect begin"); }
    void mouseConnectEnd(views::PatcherCanvas *) override { lines.push_back("connect end"); }
    void mouseDownOverBox(views::PatcherCanvas *) override { lines.push_back("down box"); }
    void mouseUpOverBox(views::PatcherCanvas *) override { lines.push_back("up box"); }
    void mouseDownOverLine(views::PatcherCanvas *) override { lines.push_back("down line"); }

private:
    std::vector<std::string> &lines;
};

class ConnectCanvas : public ProbeCanvas {
protected:
    void TearDown() override;
    views::BoxComponent *viewOf(int n) const;
    // The centre of inlet (outlet) index of box n, in canvas units.
    t_pt iolet(int n, long index, bool outlet) const;
    // The middle of box n.
    t_pt middle(int n) const;
    juce::Point<float> content(t_pt p) const;
    // A press on box n's view (or, for -1, on the canvas), then drags and the release, all to the
    // component pressed, as the toolkit sends them.
    void press(int n, t_pt p, juce::ModifierKeys mods = {}, int clicks = 1);
    void drag(t_pt p, juce::ModifierKeys mods = {});
    void release(t_pt p, juce::ModifierKeys mods = {});
    // The pointer moving over box n's view (or, for -1, the canvas) without a button.
    void move(int n, t_pt p, juce::ModifierKeys mods = {});
    // Whether the press went to the object, as answered to the box view.
    bool pressGoesToObject(int n, t_pt p, juce::ModifierKeys mods);
    juce::MouseEvent event(juce::Component *target, t_pt p, juce::ModifierKeys mods, int clicks, bool dragged) const;
    std::string newestUndoName() const;
    int64_t undoSerial() const;
    // What the undo step of that key is called here.
    static std::string localized(const char *key);
    bool connected(int from, long outlet, int to, long inlet) const;
    void listen() { pc->addListener(std::make_unique<GestureSpy>(heard)); }

    std::vector<std::string> heard;
    juce::Component *pressed = nullptr;
    juce::Point<float> pressedAt;
};

}  // namespace vorl::test
