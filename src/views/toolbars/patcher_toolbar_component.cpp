// patcher_toolbar_component.cpp: a frame's toolbar, its side and states, and its progress strip.
#include "views/toolbars/patcher_toolbar_component.h"

#include "views/windows/toolbar_progress_component.h"

namespace vorl::views {

namespace {

constexpr int kProgressHeight = 3;

}  // namespace

PatcherToolbarComponent::PatcherToolbarComponent(Position where)
    : position(where), toolbarId(gensym(""))
{
    setName(position == bottom ? "bottom toolbar"
            : position == top  ? "top toolbar"
            : position == left ? "left toolbar"
                               : "right toolbar");
}

PatcherToolbarComponent::~PatcherToolbarComponent() = default;

void PatcherToolbarComponent::addProgressBar()
{
    if (progressBar)
        return;
    progressBar = std::make_unique<ToolbarProgressComponent>();
    addAndMakeVisible(*progressBar);
    resized();
}

void PatcherToolbarComponent::resized()
{
    if (progressBar)
        progressBar->setBounds(getLocalBounds().removeFromBottom(kProgressHeight));
}

}  // namespace vorl::views
