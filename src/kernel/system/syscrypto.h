// syscrypto.h: the cryptography library's start and the base64 hooks published by name.
#pragma once

// Seeds the C library's generator with the time, loads the cryptography library's error strings,
// ciphers and digests, and binds "##b64_encode##", "##b64_encode_nonl##", "##b64_unencode##" and
// "##b64_unencode_nonl##" to the base64 functions for code that does not link against them.
void syscrypto_init();
