// array_buffer_services.h: how the array objects reach the audio engine's sample buffers, which lie
// outside the application: six functions the engine binds to symbols once it is loaded, found the first
// time they are needed, and references to named buffers made and freed through them.
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::arrayobj {

struct BufferServices {
    object *(*ref_new)(object *owner, symbol *name);  // freed with object_free
    object *(*ref_getobject)(object *ref);            // null while no buffer has the name
    long (*getframecount)(object *buffer);
    long (*getchannelcount)(object *buffer);
    float *(*locksamples)(object *buffer);  // frame f, channel c at f * channels + c; null when not had
    void (*unlocksamples)(object *buffer);
};

// The services, each kept once found; null while any of them is not bound.
const BufferServices *buffer_services();

// The buffer of a name while this lives, through a reference the services make; none for an empty
// name, or when the reference or its buffer cannot be had.
class BufferRef {
public:
    BufferRef(const BufferServices &services, object *owner, symbol *name);
    ~BufferRef();
    BufferRef(const BufferRef &) = delete;
    BufferRef &operator=(const BufferRef &) = delete;
    object *buffer() const { return buffer_; }

private:
    object *ref_ = nullptr;
    object *buffer_ = nullptr;
};

}  // namespace vorl::arrayobj
