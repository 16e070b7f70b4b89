// viewer_filter.cpp: the console viewer's row filter. A /pattern/ runs through the "vorlpcre" class,
// asked only whether it matches; its match and depth limits keep a pathological pattern from stalling
// the main thread: a row that hits a limit counts as not matching.
#include "app/console/viewer_filter.h"

#include <algorithm>

#include "app/console/object_reveal.h"
#include "app/console/postsource.h"
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::console {
namespace {

// Leaves bytes from 0x80 up alone, so UTF-8 sequences compare exactly.
constexpr unsigned char fold(unsigned char c)
{
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

template <class T>
bool holds(const std::vector<T> &list, T item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

using Match = long (*)(object *, const char *);

}  // namespace

// "/a/" gives "a", while "//" has nothing between its slashes and counts as plain text.
std::string_view filter_pattern(std::string_view text)
{
    if (text.size() > 2 && text.front() == '/' && text.back() == '/')
        return text.substr(1, text.size() - 2);
    return {};
}

bool contains_ignoring_case(std::string_view text, std::string_view needle)
{
    if (needle.empty())
        return true;
    if (needle.size() > text.size())
        return false;
    const auto *t = reinterpret_cast<const unsigned char *>(text.data());
    const auto *n = reinterpret_cast<const unsigned char *>(needle.data());
    const unsigned char first = fold(n[0]);
    // The last start where the needle still fits; the size check above keeps the subtraction from
    // wrapping. For "LO" in "Hello" it is 3, where the match is found.
    const size_t last = text.size() - needle.size();
    for (size_t i = 0; i <= last; ++i) {
        if (fold(t[i]) != first)
            continue;
        size_t k = 1;
        while (k < needle.size() && fold(t[i + k]) == fold(n[k]))
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

ViewerFilter::~ViewerFilter()
{
    if (regex_)
        object_free(regex_);
}

// The old pattern object is freed before a new one is made, and its method pointer is cleared with
// it. The method is looked up once here, so that testing a row costs one direct call.
bool ViewerFilter::setText(std::string_view text)
{
    if (text == text_)
        return false;
    text_ = text;
    if (regex_)
        object_free(regex_);
    regex_ = nullptr;
    match_ = nullptr;
    const std::string_view pattern = filter_pattern(text_);
    if (!pattern.empty()) {
        const std::string source(pattern);
        regex_ = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("vorlpcre"), source.c_str(), nullptr));
        if (regex_)
            match_ = object_method_direct_getmethod(regex_, gensym("match"));
    }
    return true;
}

// Both arguments are the same text: the pattern object takes a zero-terminated string, the plain
// search a view. A "match" result of 0 means it matched.
bool ViewerFilter::textMatches(const char *text, std::string_view view) const
{
    if (!regex_)
        return contains_ignoring_case(view, text_);
    return match_ && vorl::as_fn<Match>(match_)(regex_, text) == 0;
}

// Criteria combine with "and", but the text may be in either the name or the message. Text and
// kind come first because they need no source.
bool ViewerFilter::passes(const Postrow &row) const
{
    if (!text_.empty()) {
        const bool named = row.name && row.name->name[0];
        if (!(named && textMatches(row.name->name, row.name->name)) && !textMatches(row.text().data(), row.text()))
            return false;
    }
    if (kind != -1 && row.kind != kind)
        return false;
    // Without any source criterion, a row whose source object is gone still passes; with one, it
    // is hidden.
    if (patchers.empty() && !sidebar && classes.empty() && objects.empty() && devices.empty())
        return true;
    object *source = postsource_object(row.source);
    if (!source)
        return false;
    object *patcher = object_patcher(source);
    // With a sidebar patcher, the row must come from it or from a listed patcher, so an empty list
    // leaves the sidebar alone. Without one, an empty list lets every patcher through.
    if (sidebar ? patcher != sidebar && !holds(patchers, patcher) : !patchers.empty() && !holds(patchers, patcher))
        return false;
    if (!classes.empty() && !holds(classes, row.source->classname))
        return false;
    if (!objects.empty() && !holds(objects, source))
        return false;
    return devices.empty() || holds(devices, row.source->device);
}

void ViewerFilter::clearLists()
{
    patchers.clear();
    classes.clear();
    objects.clear();
    devices.clear();
}

}  // namespace vorl::console
