// xdnd_source.cpp: the XDND messages of a drag source and its answers to the target's requests for the
// dragged files, through a connection of its own.
#include "support/graphics/xdnd_source.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vorl::test {
namespace {

Display *as_display(void *d) { return static_cast<Display *>(d); }

// With False the server creates a name it does not know yet instead of answering None.
Atom atom(Display *d, const char *name) { return XInternAtom(d, name, False); }

// A file URI, its bytes other than unreserved ones and '/' written as %XX.
std::string file_uri(const std::string &path)
{
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}

}  // namespace

XdndSource::XdndSource(std::vector<std::string> files)
{
    // In text/uri-list each entry ends with CRLF, the last one too.
    for (const std::string &f : files)
        uri_list_ += file_uri(f) + "\r\n";
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return;
    display_ = d;
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Owning the selection makes the server send the target's requests for the data to this
    // window, where pump() answers them.
    XSetSelectionOwner(d, atom(d, "XdndSelection"), window_, CurrentTime);
    // Waits until the server has handled the requests above, so that other connections find the
    // window and its ownership once the constructor returns.
    XSync(d, False);
}

XdndSource::~XdndSource()
{
    if (!display_)
        return;
    if (window_)
        XDestroyWindow(as_display(display_), window_);
    XCloseDisplay(as_display(display_));
}

bool XdndSource::ready() const
{
    // The owner is asked of the server at each call, so this turns false when another client takes
    // the selection later.
    Display *d = as_display(display_);
    return d && window_ && XGetSelectionOwner(d, atom(d, "XdndSelection")) == window_;
}

bool XdndSource::send(unsigned long target, const char *message, long l1, long l2, long l3, long l4)
{
    Display *d = as_display(display_);
    if (!d)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = target;
    e.xclient.message_type = atom(d, message);
    e.xclient.format = 32;
    // XDND messages from a source carry its window first; the target addresses its answers to it.
    e.xclient.data.l[0] = static_cast<long>(window_);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    // With an empty mask the event goes to the client that created the target window. A nonzero
    // result does not prove that the target got it.
    const bool sent = XSendEvent(d, target, False, NoEventMask, &e) != 0;
    // No reply is awaited here, so without the flush the message could stay in Xlib's output
    // buffer.
    XFlush(d);
    return sent;
}

bool XdndSource::enter(unsigned long target)
{
    Display *d = as_display(display_);
    if (!d)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    // Stays -1 when the property is absent or malformed, which the version check below then
    // refuses.
    long version = -1;
    // Xlib hands out format 32 data as an array of long, even where long has 64 bits, hence the
    // cast to long.
    if (XGetWindowProperty(d, target, atom(d, "XdndAware"), 0, 1, False, AnyPropertyType, &type, &format, &count,
                           &left, &data) == Success &&
        data && format == 32 && count == 1)
        version = std::min(*reinterpret_cast<long *>(data), 5L);
    if (data)
        XFree(data);
    if (version < 3)
        return false;
    // The version goes in the top byte: 5 gives 0x05000000. The lowest bit stays 0, meaning that
    // the types all fit in the message's three slots.
    return send(target, "XdndEnter", version << 24, static_cast<long>(atom(d, "text/uri-list")), 0, 0);
}

bool XdndSource::position(unsigned long target, int x, int y)
{
    Display *d = as_display(display_);
    // Cleared before sending, so that a status seen afterwards is newer than this call once
    // earlier ones were pumped; accepted_ keeps its old value until then.
    status_seen_ = false;
    // The point is packed with x in the upper 16 bits and y in the lower: (100, 50) gives 6553650.
    // The mask keeps a negative y from overwriting x.
    return d && send(target, "XdndPosition", 0, (static_cast<long>(x) << 16) | (y & 0xffff), CurrentTime,
                     static_cast<long>(atom(d, "XdndActionCopy")));
}

bool XdndSource::drop(unsigned long target) { return send(target, "XdndDrop", 0, CurrentTime, 0, 0); }

void XdndSource::pump()
{
    Display *d = as_display(display_);
    if (!d)
        return;
    const Atom status = atom(d, "XdndStatus");
    const Atom finished = atom(d, "XdndFinished");
    const Atom uri_list = atom(d, "text/uri-list");
    // XNextEvent blocks on an empty queue, so XPending is asked before each call.
    while (XPending(d) > 0) {
        XEvent e{};
        XNextEvent(d, &e);
        if (e.type == ClientMessage && e.xclient.message_type == status) {
            status_seen_ = true;
            // Bit 0 of the status flags says whether the target would take the drop here.
            accepted_ = (e.xclient.data.l[1] & 1) != 0;
        } else if (e.type == ClientMessage && e.xclient.message_type == finished) {
            finished_ = true;
        } else if (e.type == SelectionRequest) {
            const XSelectionRequestEvent &request = e.xselectionrequest;
            ++data_requests_;
            XEvent answer{};
            answer.xselection.type = SelectionNotify;
            answer.xselection.display = d;
            answer.xselection.requestor = request.requestor;
            answer.xselection.selection = request.selection;
            answer.xselection.target = request.target;
            answer.xselection.time = request.time;
            // None tells the requestor that it was refused; this stands unless the data is written
            // below.
            answer.xselection.property = None;
            if (request.target == uri_list && request.property != None) {
                // The property is written before the notification goes out, as the requestor reads
                // it on being notified.
                XChangeProperty(d, request.requestor, request.property, uri_list, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(uri_list_.data()),
                                static_cast<int>(uri_list_.size()));
                answer.xselection.property = request.property;
            }
            XSendEvent(d, request.requestor, False, NoEventMask, &answer);
            XFlush(d);
        }
    }
}

}  // namespace vorl::test
