// remote_limits.h: the bounds the remote layer holds every peer to, so that a peer (or a fault in one)
// can make no connection allocate without end, hold a thread for ever or start threads without number.
#pragma once

#include <cstddef>

namespace vorl::remote {

// A header line of a remote message, in bytes without its line end.
inline constexpr size_t kLongestRemoteLine = 64 * 1024;
// A content block.
inline constexpr long kLargestRemoteContent = 64L * 1024 * 1024;
// The atoms of one message.
inline constexpr long kMostRemoteAtoms = 65536;
// How long the server waits for a client's next bytes.
inline constexpr int kServerReadTimeoutMs = 10000;
// Connections of one listener served at once; further clients wait in the listen queue.
inline constexpr int kMostConnectionThreads = 32;
// The header of a message is built in a buffer of this size.
inline constexpr size_t kRemoteHeaderSize = 2048;

// Reads one line byte by byte through read_byte (1: a byte read, 0: none yet, try again, -1: failed):
// carriage returns are dropped and the line ends at a line feed (or, when zero_ends, at a zero byte).
// 0 with the whole line; -1 when a read failed first (the bytes so far are handed over) or the line
// grew beyond the limit (nothing is handed over). The line is a new block for sysmem_freeptr.
template <typename ReadByte>
long read_remote_line(ReadByte read_byte, char **line, long *length, bool zero_ends = false);

}  // namespace vorl::remote

#include "remote/protocol/remote_line.inl"
