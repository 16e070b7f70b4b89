// machine.h: facts about the machine and the operating system the process runs on, as Linux tells
// them: the distribution's name from os-release, the kernel's release and machine from uname, the
// processors and memory from sysconf, the host name.
#pragma once

#include <cstdint>
#include <string>

namespace vorl::platform {

// The system's human-readable version: the distribution's pretty name with the kernel release, such
// as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"; "Linux <release>" without os-release.
std::string system_version_text();

// The numbers of the kernel release (6.1.0 for "6.1.0-18-amd64"); false, with zeros, when uname fails.
bool system_version(long &major, long &minor, long &patch);

// The machine field of uname, such as "x86_64" ("" when uname fails).
std::string machine_name();

// The logical processors online (at least 1) and the physical memory in bytes (0 when unknown).
long processor_count();
uint64_t physical_memory();

// The host name ("" when the system does not tell).
std::string host_name();

}  // namespace vorl::platform
