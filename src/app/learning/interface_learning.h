// interface_learning.h: what the learning subsystem asks of the application core above it, which
// keeps the recent files and opens documents by their type: whether the recent files are still being
// read at start-up (nothing is recorded in the calendar until they are) and the opening of a file. With
// no core installed, start-up is over and nothing opens.
#pragma once

#include <cstdint>

class interface_learning {
public:
    virtual ~interface_learning() = default;
    // Non-zero until the recent files have been read at start-up.
    virtual long recent_initializing();
    // Opens the file the way its four-character type asks (lesson, project, collective, document).
    virtual long recent_openfile(const char *name, short path, uint32_t type);
};

// Installs the table; null puts the learning subsystem's own answers back. Answers the table it
// replaces, null for its own.
interface_learning *set_learning_interface(interface_learning *table);

namespace vorl::learning {

long learning_recent_initializing();
long learning_recent_openfile(const char *name, short path, uint32_t type);

}  // namespace vorl::learning
