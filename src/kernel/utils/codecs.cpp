// codecs.cpp: small codecs: base64 through the cryptography library's base64 filter over a memory
// buffer (with the filter's line breaks, a newline every 64 characters and at the end, or without any),
// and the kernel's start step that publishes those functions by name; the MD5 digest as lower-case
// hexadecimal text; and byte-order reversal of 32- and 64-bit values in place at any alignment.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "kernel/utils/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Base64 encoding and decoding through the cryptography library's base64 filter over a
// memory buffer, with the filter's line breaks (a newline every 64 characters and at the end) or
// without any.
namespace {

// The library's own start (its error texts, every cipher and digest by name) was the costliest step of
// the kernel's start, and only the codecs here use the library: it runs once, on their first use,
// instead of at the kernel's start.
void crypto_start()
{
    static const bool started = [] {
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
        return true;
    }();
    (void)started;
}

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
    crypto_start();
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
    crypto_start();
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

// The MD5 digest of a byte range as lower-case hexadecimal text, by the cryptography
// library the kernel already links (so the kernel needs no toolkit for it).
long md5_hash(const void *data, unsigned long length, char **out)
{
    if (!data || length == 0 || !out)
        return VORL_ERR_GENERIC;
    crypto_start();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    constexpr std::size_t digits = 32;
    char *text = static_cast<char *>(sysmem_newptr(digits + 1));
    *out = text;
    if (!text)
        return VORL_ERR_OUT_OF_MEM;
    if (!EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) || size * 2 != digits) {
        sysmem_freeptr(text);
        *out = nullptr;
        return VORL_ERR_GENERIC;
    }
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0xf];
    }
    text[digits] = '\0';
    return VORL_ERR_NONE;
}

// Reversing the byte order of 32- and 64-bit values in place (at any alignment).
void byteorder_swap_pointer_32(void *p)
{
    uint32_t value;
    std::memcpy(&value, p, sizeof value);
    value = __builtin_bswap32(value);
    std::memcpy(p, &value, sizeof value);
}

void byteorder_swap_pointer_64(void *p)
{
    uint64_t value;
    std::memcpy(&value, p, sizeof value);
    value = __builtin_bswap64(value);
    std::memcpy(p, &value, sizeof value);
}

// The seed of the standard generator and the base64 hooks published by name (the cryptography
// library starts on first use, above).
void syscrypto_init()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    gensym("##b64_encode##")->thing = reinterpret_cast<void *>(b64_encode);
    gensym("##b64_encode_nonl##")->thing = reinterpret_cast<void *>(b64_encode_nonl);
    gensym("##b64_unencode##")->thing = reinterpret_cast<void *>(b64_unencode);
    gensym("##b64_unencode_nonl##")->thing = reinterpret_cast<void *>(b64_unencode_nonl);
}
