// viewer_filter.h: which console rows a viewer shows: a text (plain, matched ignoring case, or a
// /pattern/ matched by a "vorlpcre" object), one kind, and lists of patchers, classes, objects and
// plug-in devices that the rows' sources must belong to. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/console/postqueue.h"
#include "vorl/object.h"

namespace vorl::console {

// The pattern of a text filter written between slashes with something between them; empty otherwise.
std::string_view filter_pattern(std::string_view text);

// Whether the text holds the needle, letters compared without case (ASCII letters; other bytes as
// they are).
bool contains_ignoring_case(std::string_view text, std::string_view needle);

class ViewerFilter {
public:
    ViewerFilter() = default;
    ~ViewerFilter();
    ViewerFilter(const ViewerFilter &) = delete;
    ViewerFilter &operator=(const ViewerFilter &) = delete;

    // A new text; false when it is the current one. A /pattern/ is compiled; a pattern that does not
    // compile matches nothing.
    bool setText(std::string_view text);
    const std::string &text() const noexcept { return text_; }
    bool isPattern() const noexcept { return regex_ != nullptr; }

    // Whether the row passes every criterion.
    bool passes(const Postrow &row) const;

    // Empties the patcher, class, object and device lists; the text, kind and sidebar patcher stay.
    void clearLists();

    int kind = -1;  // -1: every kind
    std::vector<object *> patchers;
    object *sidebar = nullptr;  // the patcher a sidebar console is limited to
    std::vector<symbol *> classes;
    std::vector<object *> objects;
    std::vector<object *> devices;

private:
    bool textMatches(const char *text, std::string_view view) const;

    std::string text_;
    object *regex_ = nullptr;  // a "vorlpcre" object while the text is a pattern
    method match_ = nullptr;  // its "match"
};

}  // namespace vorl::console
