// sysshmem.cpp: named shared memory, mapped whole into the process.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "vorl/sysmem.h"
#include "vorl/syssem.h"

// Keeps what closing needs: the mapping's address and length, and the descriptor, which stays open
// as long as the handle. Creating and opening share one path, in which a nonzero size means a new
// object and zero means an existing one. The handle is published only after the mapping and its
// own allocation succeed.
struct vorl_sysshmem {
    int64_t size;
    void *address;
    int64_t descriptor;
};

namespace {

// Sizes (when asked), measures and maps an open object; the mapped size and address, or false.
bool map_object(int fd, long size, bool readonly, int64_t &mapped_size, void *&address)
{
    if (size && ftruncate(fd, size))
        return false;
    struct stat status;
    if (fstat(fd, &status))
        return false;
    // An opener passes no size, so the length comes from the object itself; munmap later needs the
    // same value. An empty object fails, because mmap refuses length zero.
    mapped_size = status.st_size;
    address = mmap(nullptr, static_cast<size_t>(mapped_size), readonly ? PROT_READ : PROT_READ | PROT_WRITE,
                   MAP_SHARED, fd, 0);
    return address != MAP_FAILED;
}

}  // namespace

long sysshmem_alloc(sysshmem *phandle, const char *name, long size, long flags)
{
    if (!phandle || !name)
        return -1;
    *phandle = nullptr;
    bool readonly = flags & SYSSHMEM_FLAGS_READONLY;
    int oflag = readonly ? O_RDONLY : O_RDWR;
    if (size) {
        // Dropping the name first gives a fresh object rather than resizing one in use; processes
        // that mapped the old one keep it.
        shm_unlink(name);
        oflag |= O_CREAT;
    }
    int fd = shm_open(name, oflag, 0666);
    if (fd < 0)
        return -1;
    int64_t mapped_size = 0;
    void *address = nullptr;
    if (!map_object(fd, size, readonly, mapped_size, address)) {
        close(fd);
        return -1;
    }
    auto *handle = static_cast<sysshmem>(sysmem_newptr(sizeof(vorl_sysshmem)));
    if (!handle) {
        // The mapping outlives its descriptor, so both have to be undone.
        munmap(address, static_cast<size_t>(mapped_size));
        close(fd);
        return -1;
    }
    *handle = {mapped_size, address, fd};
    *phandle = handle;
    return 0;
}

long sysshmem_open(sysshmem *phandle, const char *name, long flags) { return sysshmem_alloc(phandle, name, 0, flags); }

long sysshmem_close(sysshmem handle)
{
    if (!handle)
        return -1;
    // A failed unmap does not skip the close, and the handle is freed either way, so it must not
    // be used again after -1.
    bool failed = false;
    if (handle->address)
        failed |= munmap(handle->address, static_cast<size_t>(handle->size)) != 0;
    failed |= close(static_cast<int>(handle->descriptor)) != 0;
    sysmem_freeptr(handle);
    return failed ? -1 : 0;
}

long sysshmem_getsize(sysshmem handle) { return handle ? handle->size : 0; }
void *sysshmem_getptr(sysshmem handle) { return handle ? handle->address : nullptr; }
