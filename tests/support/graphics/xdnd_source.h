// xdnd_source.h: a drag source of the test's own on the display, as another application's would be: its
// own X connection and window, offering files as "text/uri-list" to a target window through the XDND
// protocol. Each step sends one message; the test's own loop runs the toolkit between them and calls
// pump() to take in what the target answers (its status, the requests for the dragged data, which are
// answered at once, and its end of the drop).
#pragma once

#include <string>
#include <vector>

namespace vorl::test {

class XdndSource {
public:
    // Opens the display of DISPLAY and takes the drag selection for the files (absolute paths).
    explicit XdndSource(std::vector<std::string> files);
    ~XdndSource();
    XdndSource(const XdndSource &) = delete;
    XdndSource &operator=(const XdndSource &) = delete;

    // Whether the connection and the source window were made.
    bool ready() const;
    // XdndEnter, XdndPosition at a point of the screen (offering a copy), XdndDrop, to the target window;
    // each false when the target has not said it takes drops (no XdndAware) or the message could not go.
    bool enter(unsigned long target);
    bool position(unsigned long target, int x, int y);
    bool drop(unsigned long target);
    // Handles everything that has arrived on the connection.
    void pump();

    // What the target has said so far.
    bool status_seen() const { return status_seen_; }
    bool accepted() const { return accepted_; }
    bool finished() const { return finished_; }
    int data_requests() const { return data_requests_; }

private:
    bool send(unsigned long target, const char *message, long l1, long l2, long l3, long l4);

    void *display_ = nullptr;
    unsigned long window_ = 0;
    std::string uri_list_;
    bool status_seen_ = false;
    bool accepted_ = false;
    bool finished_ = false;
    int data_requests_ = 0;
};

}  // namespace vorl::test
