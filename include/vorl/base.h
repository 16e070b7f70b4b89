/* base.h: what every header of Vorl's exported C interface shares: C linkage, the error codes and the
   opaque types that many families pass around.
   Implemented by the kernel layer. */
#ifndef VORL_BASE_H
#define VORL_BASE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VORL_BEGIN_C extern "C" {
#define VORL_END_C }
#else
#define VORL_BEGIN_C
#define VORL_END_C
#endif

VORL_BEGIN_C

/* Results of the interface: 0 or one of the negative codes below. */
typedef long vorl_err;
enum {
    VORL_ERR_NONE = 0,
    VORL_ERR_GENERIC = -1,
    VORL_ERR_INVALID_PTR = -2,
    VORL_ERR_DUPLICATE = -3,
    VORL_ERR_OUT_OF_MEM = -4,
    VORL_ERR_TIMEOUT = -5
};

/* An interned name (symbol.h) and the header every object starts with (defined with the object model). */
typedef struct symbol symbol;
typedef struct object object;

VORL_END_C

#endif
