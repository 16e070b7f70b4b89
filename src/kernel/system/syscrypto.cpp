// syscrypto.cpp: the cryptography library's start and the base64 hooks published by name.
#include "kernel/system/syscrypto.h"

#include <cstdlib>
#include <ctime>
#include <openssl/crypto.h>

#include "kernel/symbols/strutil.h"
#include "vorl/symbol.h"

void syscrypto_init()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    gensym("##b64_encode##")->thing = reinterpret_cast<void *>(b64_encode);
    gensym("##b64_encode_nonl##")->thing = reinterpret_cast<void *>(b64_encode_nonl);
    gensym("##b64_unencode##")->thing = reinterpret_cast<void *>(b64_unencode);
    gensym("##b64_unencode_nonl##")->thing = reinterpret_cast<void *>(b64_unencode_nonl);
}
