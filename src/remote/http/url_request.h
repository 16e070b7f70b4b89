// url_request.h: one HTTP request of a "jurl" object, as its dictionary describes it, and its fetch.
// Only http and https addresses are fetched (the toolkit would read a file:// address itself), also
// where a redirect points; certificates are checked; a body larger than kLargestUrlBody is dropped.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "vorl/dictionary.h"

namespace vorl::remote {

inline constexpr int64_t kLargestUrlBody = int64_t{256} << 20;
inline constexpr int kUrlRedirects = 5;

struct UrlRequest {
    juce::URL url;
    bool post = false;
    juce::String content_type;
    int timeout_ms = 0;  // 0: the toolkit's default
};

struct UrlResponse {
    juce::MemoryBlock body;
    juce::StringPairArray headers;         // names compared without regard to case
    int status = 0;                        // what the server answered; 0 when nothing was
    bool opened = false;
};

// The request of the dictionary's "url", "params", "postdata", "postdatamimetype" and "timeout"; an
// address that is missing is reported as "dictionary: no url" on the object, one that is not http or
// https as refused, and nothing is requested.
std::optional<UrlRequest> url_request_from(_dictionary *d, object *reporter);

// Opens the request on the calling thread and reads the body whole, following at most kUrlRedirects
// redirects to http and https addresses. Between reads it asks `stopping` whether to give up.
UrlResponse url_fetch(const UrlRequest &request, bool (*stopping)(void *) = nullptr, void *context = nullptr);

}  // namespace vorl::remote
