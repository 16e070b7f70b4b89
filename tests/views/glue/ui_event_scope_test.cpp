// The event context of toolkit events: each kind opens a user-interface context with its code for as
// long as the scope lasts, and a paint of a canvas component runs inside one.
#include <gtest/gtest.h>

#include <ostream>

#include "views/glue/ui_event_scope.h"
#include "views/zoom/zoom_controller.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/eventcontext.h"

namespace {

using vorl::views::UiEventKind;
using vorl::views::UiEventScope;

// Checks the context from two sides. One test opens a scope by hand for each listed kind and
// compares the current context inside it and after it; the other lets a component note, from
// within its own paint, which variant is current. Both read the state through eventcontext_get().
struct KindCode {
    int kind;
    int64_t code;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of KindCode;
// failures then name the kind instead of dumping bytes.
void PrintTo(const KindCode &k, std::ostream *out) { *out << "kind " << k.kind; }

class UiEventCodes : public testing::TestWithParam<KindCode> {};

TEST_P(UiEventCodes, OpenAUserInterfaceContextForTheScope)
{
    const KindCode &k = GetParam();
    eventcontext *before = eventcontext_get();
    int marker = 0;
    {
        UiEventScope scope(static_cast<UiEventKind>(k.kind), &marker);
        eventcontext *inside = eventcontext_get();
        ASSERT_NE(inside, nullptr);
        EXPECT_EQ(inside->kind, 2);
        EXPECT_EQ(inside->variant, k.code);
        EXPECT_EQ(inside->object, &marker);
    }
    EXPECT_EQ(eventcontext_get(), before);
}

// Kinds 5, 6 and 42 all expect code 0: a context still opens for them, with kind 2 and the given
// object.
INSTANTIATE_TEST_SUITE_P(Kinds, UiEventCodes,
                         testing::Values(KindCode{0, 512}, KindCode{1, 768}, KindCode{2, 256}, KindCode{3, 770},
                                         KindCode{4, 771}, KindCode{5, 0}, KindCode{6, 0}, KindCode{42, 0}));

class Painted final : public vorl::views::ZoomableComponent {
public:
    using ZoomableComponent::ZoomableComponent;
    t_rect getTargetBoundsCanvasRelative() const override { return {0, 0, 10, 10}; }
    void paint(juce::Graphics &, const juce::AffineTransform &) override
    {
        const eventcontext *c = eventcontext_get();
        code = c ? c->variant : -1;
    }
    // Stays -1 if paint never ran or ran without a context, so either fails the test.
    int64_t code = -1;
};

TEST(UiEventScope, CanvasComponentsPaintInAPaintContext)
{
    juce::Component root;
    vorl::views::ZoomController zoom(&root, &root);
    Painted item(&zoom);
    root.addAndMakeVisible(item);
    item.updateComponentBounds();
    (void)item.createComponentSnapshot(item.getLocalBounds());
    EXPECT_EQ(item.code, 770);
}

}  // namespace
