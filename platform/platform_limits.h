// The named limits of the platform layer: registry store, profile files, locks and
// temporary files. Every limit that the layer enforces lives here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Registry. A key name is one path component, counted in bytes of UTF-8; Windows allows
// 255 characters, so a longer name would not survive a move to the real registry.
inline constexpr size_t kRegistryKeyNameMax = 255;
// A value name, in bytes (Windows: 16383 characters).
inline constexpr size_t kRegistryValueNameMax = 16383;
// The data of one value, in bytes. Windows advises against values above about 1 MiB.
inline constexpr size_t kRegistryValueSizeMax = 1024 * 1024;
// Nesting of keys below a root (Windows: 512 levels).
inline constexpr size_t kRegistryDepthMax = 512;
// The whole store file; a larger file is refused as malformed rather than read.
inline constexpr size_t kRegistryStoreSizeMax = 16 * 1024 * 1024;
// How long a writer waits for the store's lock before it gives up.
inline constexpr uint32_t kRegistryLockTimeoutMs = 10000;

// Profile files. A larger file is treated as unreadable (the defaults apply).
inline constexpr size_t kProfileFileSizeMax = 8 * 1024 * 1024;
// The longest value, key list or section list read through the Windows profile
// functions (in UTF-16 units); the read buffer grows up to this size.
inline constexpr size_t kProfileReadMax = 1024 * 1024;
// Bytes asked for by each further read of a file read whole, once its known length has been
// read (a file that grew meanwhile, or one of another kind than a regular file).
inline constexpr size_t kReadWholeFileStep = 64 * 1024;
// How long a writer waits for the lock of a profile file before it gives up.
inline constexpr uint32_t kProfileLockTimeoutMs = 10000;

// Named mutexes: names are at most this many bytes; a waiter with a time limit polls
// the lock at this interval.
inline constexpr size_t kMutexNameMax = 200;
inline constexpr uint32_t kMutexPollIntervalMs = 2;

// Temporary files: the longest prefix accepted by TempFile::Create, and how many unique
// names are tried before creation fails.
inline constexpr size_t kTempPrefixMax = 32;
inline constexpr int kTempNameAttempts = 100;

// Files written atomically: how many temporary names beside the target are tried.
inline constexpr int kAtomicWriteAttempts = 100;

// Draining standard input: bytes read and discarded in one call, and how long the
// Windows drain sleeps while its pipe is empty and the writer has not closed it.
inline constexpr size_t kDrainChunk = 16 * 1024;
inline constexpr uint32_t kDrainIdleSleepMs = 5;

}  // namespace platform
