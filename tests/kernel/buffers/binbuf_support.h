// binbuf_support.h: what the message buffer tests share: buffers filled from text and their atoms
// described as text.
#pragma once

#include <cstring>
#include <string>

#include "kernel/buffers/atombuf_support.h"
#include "kernel/buffers/binbuf_internal.h"
#include "vorl/charset.h"

namespace vorl::test {

// Fixture that owns the buffers its tests use: from_text and empty record each new buffer, and
// TearDown frees them all, so a test must not free one itself. The free functions below turn a
// buffer into text for comparison.
class BinbufTest : public InoutTest {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up runs first, then the character set tables that Mac Roman input needs.
        InoutTest::SetUpTestSuite();
        charset_init();
    }
    void TearDown() override
    {
        for (binbuf *x : made_)
            freeobject(reinterpret_cast<object *>(x));
    }
    // A length of -1 reads up to the terminating zero; any other limits the bytes read.
    binbuf *from_text(const char *text, long n = -1)
    {
        binbuf *x = binbuf_new();
        made_.push_back(x);
        char *t = const_cast<char *>(text);
        EXPECT_EQ(binbuf_text(x, &t, n), 0);
        return x;
    }
    binbuf *empty()
    {
        made_.push_back(binbuf_new());
        return made_.back();
    }

private:
    std::vector<binbuf *> made_;
};

inline std::string described(binbuf *x)
{
    vorl::buffers::BinbufReader reader{x};
    std::string text;
    atom a;
    while (reader.next(a))
        text += (text.empty() ? "" : " ") + described(a);
    return text;
}

inline std::string text_of(binbuf *x)
{
    char **h = nullptr;
    long size = -1;
    EXPECT_EQ(binbuf_totext(x, &h, &size), 0);
    // A null handle counts as empty text.
    std::string text = h ? std::string(*h, static_cast<std::size_t>(size)) : "";
    sysmem_freehandle(h);
    return text;
}

}  // namespace vorl::test
