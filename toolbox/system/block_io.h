// Open files by handle: opening and creating by mode and access code, the size, and block
// reads and writes with an optional 7-byte header (byte FDh, then the memory's base, offset and
// length as 16-bit words; the base is 0 here, memory having no segments).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr int kOpenExisting = 0;
constexpr int kCreateFile = 1;
constexpr int kOpenExistingToo = 2;
constexpr int kOpenAtLastByte = 3;

constexpr int kAccessRead = 0;
constexpr int kAccessWrite = 1;
constexpr int kAccessReadWrite = 2;

constexpr Status kBadOpenMode{Module::kBlockIo, 1};
constexpr Status kBadAccessCode{Module::kBlockIo, kSystemErrorBase + 12};

// An empty name closes handle. Mode 1 creates the file (emptying one that exists) for reading
// and writing, read-only when attributes has bit 01h; modes 0 and 2 open it with the access
// code; mode 3 opens it and positions on its last byte (a zero-length file stays at 0). A handle
// that was open is closed first. Modes above 3 give status 1; a directory is refused (261).
Status OpenFile(int mode, std::string_view name, int access, int attributes, FileHandle& handle);

// The size of the open file; the file is positioned at its start afterwards.
Status FileSize(FileHandle& handle, std::int64_t& size);

constexpr int kBlockRead = 0;
constexpr int kBlockWrite = 1;
constexpr int kBlockReadWithHeader = 10;
constexpr int kBlockWriteWithHeader = 11;
constexpr Status kBadBlockFunction{Module::kBlockIo, 3};
constexpr int kBlockHeaderBytes = 7;
constexpr std::uint8_t kBlockHeaderMark = 0xFD;

// When position is not 0, moves there first; then reads (0) or writes (1) count bytes at offset
// of memory, after reading or writing the header for 10 and 11. count comes back as the bytes
// of memory moved; it never reaches past the end of memory. A write the full disk cuts short
// gives status 0 with the shorter count. Other functions give status 3.
Status BlockIO(FileHandle& handle, int function, std::int64_t position,
               std::span<std::uint8_t> memory, std::size_t offset, int& count);

}  // namespace parvex
