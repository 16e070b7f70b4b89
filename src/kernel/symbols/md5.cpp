// md5.cpp: the MD5 digest of a byte range as lower-case hexadecimal text, by the cryptography
// library the kernel already starts (so the kernel needs no toolkit for it).
#include <openssl/evp.h>

#include "kernel/symbols/strutil.h"
#include "vorl/sysmem.h"

long md5_hash(const void *data, unsigned long length, char **out)
{
    if (!data || length == 0 || !out)
        return VORL_ERR_GENERIC;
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
