// device_owner.h: a stand-in patcher view for the hosted edition's window object: it answers
// "getcomponent" with a component it owns, keeps "windowrect", "bgcolor" and "zoomfactor", and writes
// down the "activate", "close" and "scrollto" it hears. The window object made over it ("zarnwind", window
// or view mode) is freed with it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "vorl/object.h"

struct _zarnwind;

namespace vorl::test {

class DeviceOwner {
public:
    // An owner whose window rectangle is (left, top, width, height); no window object yet.
    explicit DeviceOwner(double left = 0, double top = 0, double width = 200, double height = 100);
    ~DeviceOwner();
    DeviceOwner(const DeviceOwner &) = delete;
    DeviceOwner &operator=(const DeviceOwner &) = delete;

    // Makes the window object over this owner, in view mode or window mode.
    _zarnwind *makeWindow(bool viewMode);
    _zarnwind *window() const { return window_; }
    object *get() const { return owner_; }
    // The component the owner shows.
    juce::Component &content() const { return *content_; }
    // What the owner heard, in order: "activate -1", "close", "scrollto 3 4 1".
    const std::vector<std::string> &heard() const { return heard_; }
    void clearHeard() { heard_.clear(); }
    // The owner's "bgcolor"; none makes it answer no colour.
    void setBackground(double r, double g, double b, double a);
    void clearBackground();
    double zoomfactor() const;
    // The window object goes first, then the owner: as the patcher view frees its window object.
    void freeWindow();
    // The owner goes while its window object stays, until the end.
    void freeOwnerFirst();

private:
    std::unique_ptr<juce::Component> content_;
    std::vector<std::string> heard_;
    object *owner_;
    _zarnwind *window_ = nullptr;
};

// The window object's device rectangles set through its attribute (what the host does).
long set_device_rects(_zarnwind *window, std::vector<long> values);

}  // namespace vorl::test
