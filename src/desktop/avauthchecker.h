// avauthchecker.h: whether the application may record from audio inputs. Linux asks no permission, so
// the state reads "authorised"; tests set another state, and the answer a request gets, to see how the
// audio side reacts to each.
#pragma once

struct object;

// The states as the system reports them.
inline constexpr long avauth_not_determined = 0;
inline constexpr long avauth_restricted = 1;
inline constexpr long avauth_denied = 2;
inline constexpr long avauth_authorised = 3;

extern "C" {
// Registers the class "avauthchecker" in "nobox" (once).
void avauthchecker_init(void);
void *avauthchecker_new(void);
void avauthchecker_free(object *x);
// 1 when the state is authorised, else 0.
long avauthchecker_hasaudioauthorization(void);
// 1 when the user was asked already (the state is not "not determined"), else 0.
long avauthchecker_hasrequestedaudioauthorization(void);
// Asks for access; the receiver (when not null) gets "audiocaptureauth" with 1 or 0 later, on the main
// thread.
void avauthchecker_requestaudioauthorization(object *receiver);
// Tells the user that audio capture was refused, with the way to allow it.
void avauthchecker_warnaudiocapturedenied(void);
}

namespace vorl::desktop {

// Sets the state, and whether a request made while it is "not determined" is granted (the state then
// becomes authorised or denied). The process starts authorised, granting.
void set_audio_authorization(long state, bool grant_on_request = true);

}  // namespace vorl::desktop
