// A view that closes deletes its box and cord views in time linear in their number. A component that
// is deleted while it has a parent looks itself up among its parent's children from the first one on;
// the test counts those steps as each view goes, over a chain of boxes and cords, where deleting every
// view inside its layer walks about half a million siblings per thousand views.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "views/support/canvas_fixture.h"

namespace {

// Adds up, for each watched component as it is deleted, the steps its parent's search for it takes.
class SiblingSteps : public juce::ComponentListener {
public:
    void watchChildrenOf(juce::Component *layer)
    {
        for (juce::Component *child : layer->getChildren()) {
            child->addComponentListener(this);
            ++watched;
        }
    }
    void componentBeingDeleted(juce::Component &component) override
    {
        if (juce::Component *parent = component.getParentComponent())
            steps += parent->getIndexOfChildComponent(&component) + 1;
    }

    long watched = 0;
    long steps = 0;
};

// A chain of n "+ 1" boxes, each box's outlet to the next box's left inlet.
std::string chain(int n)
{
    std::string boxes;
    std::string lines;
    for (int i = 1; i <= n; ++i) {
        boxes += (i > 1 ? ", " : "") + std::string("{\"box\": {\"id\": \"obj-") + std::to_string(i) +
                 "\", \"vorlclass\": \"newobj\", \"text\": \"+ 1\", \"numinlets\": 2, \"numoutlets\": 1, "
                 "\"patching_rect\": [" + std::to_string(20 + 50 * (i % 40)) + ", " + std::to_string(20 + 30 * (i / 40)) +
                 ", 40, 22]}}";
        if (i > 1)
            lines += (i > 2 ? ", " : "") + std::string("{\"patchline\": {\"source\": [\"obj-") + std::to_string(i - 1) +
                     "\", 0], \"destination\": [\"obj-" + std::to_string(i) + "\", 0]}}";
    }
    return "{\"patcher\": {\"boxes\": [" + boxes + "], \"lines\": [" + lines + "]}}";
}

class ClosingAView : public vorl::test::Canvas {};

TEST_F(ClosingAView, DeletesItsBoxAndCordViewsWithoutWalkingTheirSiblings)
{
    constexpr int kBoxes = 1000;
    openJson(chain(kBoxes), 800, 600);
    SiblingSteps counter;
    for (juce::Component *layer : {pc->getBackgroundBoxLayer(), pc->getForegroundBoxLayer(), pc->getPatchlineLayer()})
        counter.watchChildrenOf(layer);
    ASSERT_EQ(counter.watched, 2 * kBoxes - 1);
    object_free(std::exchange(view, nullptr));
    EXPECT_LE(counter.steps, counter.watched);
}

}  // namespace
