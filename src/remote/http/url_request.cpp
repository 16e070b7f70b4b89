// url_request.cpp: the request built from its dictionary, and the fetch. Redirects are followed here
// rather than by the toolkit's stream, so that each address a server names is checked before it is
// opened: the toolkit's stream would follow a server to any protocol its transport knows.
#include "remote/http/url_request.h"

#include <utility>

#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::remote {

namespace {

bool fetchable(const juce::URL &url)
{
    const juce::String scheme = url.getScheme().toLowerCase();
    return (scheme == "http" || scheme == "https") && url.getDomain().isNotEmpty();
}

// The text of a parameter's value: its first atom's text form, without quotes.
juce::String parameter_text(_dictionary *params, symbol *key)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms_ext(params, key, 1, &count, &atoms) != 0 || count < 1)
        return {};
    char *text = nullptr;
    long size = 0;
    atom_gettext(1, atoms, &size, &text, ATOMTEXT_NO_QUOTE | ATOMTEXT_NO_ESCAPE);
    juce::String value = juce::String::fromUTF8(text ? text : "");
    if (text)
        sysmem_freeptr(text);
    return value;
}

// Where a redirect leads: an absolute address, one from the server's root, or one beside the current.
juce::URL redirect_target(const juce::URL &from, const juce::String &location)
{
    if (location.containsIgnoreCase("://"))
        return juce::URL(location);
    if (location.startsWithChar('/'))
        return juce::URL(from.getScheme() + "://" + from.getDomain() + (from.getPort() ? ":" + juce::String(from.getPort()) : "") + location);
    return from.getParentURL().getChildURL(location);
}

}  // namespace

std::optional<UrlRequest> url_request_from(_dictionary *d, object *reporter)
{
    static symbol *const s_url = gensym("url");
    static symbol *const s_params = gensym("params");
    static symbol *const s_postdata = gensym("postdata");
    static symbol *const s_mimetype = gensym("postdatamimetype");
    static symbol *const s_timeout = gensym("timeout");
    const char *address = nullptr;
    if (!d || dictionary_getstring(d, s_url, &address) != 0 || !address || !*address) {
        object_error(reporter, "dictionary: no url");
        return std::nullopt;
    }
    UrlRequest request;
    request.url = juce::URL(juce::String::fromUTF8(address));
    if (!fetchable(request.url)) {
        object_error(reporter, "dictionary: only http and https addresses are requested, not %s", address);
        return std::nullopt;
    }
    object *params = nullptr;
    if (dictionary_getdictionary(d, s_params, &params) == 0 && params) {
        auto *p = reinterpret_cast<_dictionary *>(params);
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(p, &count, &keys);
        for (long i = 0; i < count; ++i)
            request.url = request.url.withParameter(juce::String::fromUTF8(keys[i]->name), parameter_text(p, keys[i]));
        dictionary_freekeys(p, count, keys);
    }
    const char *postdata = nullptr;
    if (dictionary_hasentry(d, s_postdata) && dictionary_getstring(d, s_postdata, &postdata) == 0 && postdata) {
        request.post = true;
        request.url = request.url.withPOSTData(juce::String::fromUTF8(postdata));
        const char *type = nullptr;
        dictionary_getdefstring(d, s_mimetype, &type, "");
        request.content_type = type && *type ? juce::String::fromUTF8(type) : juce::String("application/json");
    }
    long timeout = 0;
    dictionary_getdeflong(d, s_timeout, &timeout, 0);
    request.timeout_ms = static_cast<int>(juce::jlimit<long>(0, 24L * 3600 * 1000, timeout));
    return request;
}

UrlResponse url_fetch(const UrlRequest &request, bool (*stopping)(void *), void *context)
{
    UrlResponse response;
    juce::URL url = request.url;
    bool post = request.post;
    for (int redirects = 0;; ++redirects) {
        const juce::String headers = request.content_type.isNotEmpty() && post ? "Content-Type: " + request.content_type + "\r\n" : juce::String();
        response.headers.clear();
        response.status = 0;
        auto options = juce::URL::InputStreamOptions(post ? juce::URL::ParameterHandling::inPostData
                                                          : juce::URL::ParameterHandling::inAddress)
                           .withExtraHeaders(headers)
                           .withConnectionTimeoutMs(request.timeout_ms)
                           .withResponseHeaders(&response.headers)
                           .withStatusCode(&response.status)
                           .withNumRedirectsToFollow(0);
        std::unique_ptr<juce::InputStream> stream = url.createInputStream(options);
        const bool redirected = response.status >= 300 && response.status < 400 && response.headers.containsKey("Location");
        if (!redirected) {
            cpost("jurl: %s answered %d\n", url.toString(false).toRawUTF8(), response.status);
            if (!stream)
                return response;
            response.opened = true;
            char chunk[65536];
            for (;;) {
                if (stopping && stopping(context))
                    break;
                const int got = stream->read(chunk, sizeof chunk);
                if (got <= 0)
                    break;
                if (static_cast<int64_t>(response.body.getSize()) + got > kLargestUrlBody) {
                    cpost("jurl: the body of %s is larger than 256 MiB and was dropped\n", url.toString(false).toRawUTF8());
                    response.body.reset();
                    response.opened = false;
                    break;
                }
                response.body.append(chunk, static_cast<size_t>(got));
            }
            return response;
        }
        juce::URL next = redirect_target(url, response.headers["Location"]);
        if (redirects >= kUrlRedirects || !fetchable(next)) {
            cpost("jurl: the redirect from %s to %s was not followed\n", url.toString(false).toRawUTF8(),
                  response.headers["Location"].toRawUTF8());
            response.headers.clear();
            return response;
        }
        // A redirect other than 307 and 308 asks for the new address by GET.
        if (response.status != 307 && response.status != 308)
            post = false;
        // Moved in, not copied: the toolkit's copy of an empty POST body copies from no memory.
        url = post ? next.withPOSTData(url.getPostData()) : std::move(next);
    }
}

}  // namespace vorl::remote
