// slider_cell.h: the table's slider cell: a horizontal slider showing the client's number, which
// reports every change of its value back to the client, optionally restoring the client's default value
// on a double click.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/dataview/datatable_component.h"

namespace vorl::views {

class SliderCustomComponent final : public DataTableComponent, public juce::Slider::Listener {
public:
    SliderCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym);
    ~SliderCustomComponent() override;

    void initialize() override;
    void setState() override;
    void resized() override;
    void sliderValueChanged(juce::Slider *changed) override;

    juce::Slider *getSlider() const { return slider.get(); }

private:
    std::unique_ptr<juce::Slider> slider;
    bool hasDefault;
};

}  // namespace vorl::views
