// b64.cpp: base64 encoding and decoding through the cryptography library's base64 filter over a
// memory buffer, with the filter's line breaks (a newline every 64 characters and at the end) or
// without any.
#include <cstring>
#include <memory>
#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/evp.h>

#include "kernel/symbols/strutil.h"
#include "vorl/sysmem.h"

namespace {

struct BioChainFree {
    void operator()(BIO *bio) const { BIO_free_all(bio); }
};
using BioChain = std::unique_ptr<BIO, BioChainFree>;

// The base64 filter pushed on top of the memory BIO (which the chain then owns); null when either
// cannot be made.
BioChain base64_over(BIO *memory, bool no_newlines)
{
    if (!memory)
        return nullptr;
    BIO *filter = BIO_new(BIO_f_base64());
    if (!filter) {
        BIO_free(memory);
        return nullptr;
    }
    if (no_newlines)
        BIO_set_flags(filter, BIO_FLAGS_BASE64_NO_NL);
    return BioChain(BIO_push(filter, memory));
}

long fail_out_of_memory(char **out, int *outlength)
{
    *out = nullptr;
    *outlength = 0;
    return VORL_ERR_OUT_OF_MEM;
}

long b64_doencode(const void *data, int length, char **out, int *outlength, bool no_newlines)
{
    BIO *memory = BIO_new(BIO_s_mem());
    const BioChain chain = base64_over(memory, no_newlines);
    if (!chain)
        return fail_out_of_memory(out, outlength);
    if (length > 0)
        BIO_write(chain.get(), data, length);
    (void)BIO_flush(chain.get());
    BUF_MEM *encoded = nullptr;
    BIO_get_mem_ptr(memory, &encoded);
    const std::size_t text_length = encoded ? encoded->length : 0;
    char *text = static_cast<char *>(sysmem_newptrclear(text_length + 1));
    if (!text)
        return fail_out_of_memory(out, outlength);
    if (text_length)
        std::memcpy(text, encoded->data, text_length);
    *out = text;
    *outlength = static_cast<int>(text_length + 1);
    return VORL_ERR_NONE;
}

long b64_dounencode(const char *text, int length, char **out, int *outlength, bool no_newlines)
{
    if (length <= 0)
        return fail_out_of_memory(out, outlength);
    char *bytes = static_cast<char *>(sysmem_newptrclear(static_cast<std::size_t>(length)));
    if (!bytes)
        return fail_out_of_memory(out, outlength);
    const BioChain chain = base64_over(BIO_new_mem_buf(text, length), no_newlines);
    if (!chain) {
        sysmem_freeptr(bytes);
        return fail_out_of_memory(out, outlength);
    }
    // The filter may hand the decoded bytes over in several reads; the block is larger than they can be.
    int decoded = 0;
    while (decoded < length) {
        const int got = BIO_read(chain.get(), bytes + decoded, length - decoded);
        if (got <= 0)
            break;
        decoded += got;
    }
    *out = bytes;
    *outlength = decoded;
    return VORL_ERR_NONE;
}

}  // namespace

long b64_encode(const void *data, int length, char **out, int *outlength)
{
    return b64_doencode(data, length, out, outlength, false);
}

long b64_encode_nonl(const void *data, int length, char **out, int *outlength)
{
    return b64_doencode(data, length, out, outlength, true);
}

long b64_unencode(const char *text, int length, char **out, int *outlength)
{
    return b64_dounencode(text, length, out, outlength, false);
}

long b64_unencode_nonl(const char *text, int length, char **out, int *outlength)
{
    return b64_dounencode(text, length, out, outlength, true);
}
