#pragma once
// Files the game keeps for the player (settings, saves, screenshots, rendered
// audio) and files it reads back from the player's folders.
//
// WriteWhole never leaves a half-written file under the final name: the bytes
// go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one. A crash or a full disk at any
// step leaves the previous file whole. A target that already exists as a
// device or a pipe (/dev/stdout, a FIFO) cannot be renamed over and is
// written straight through instead, every write checked.
//
// ReadBounded opens only regular files (following links), without blocking on
// a pipe, and refuses one larger than the limit, so a FIFO or a link to
// /dev/zero is refused in one line rather than hanging or eating memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace FileStore {

// `path`: the file; false with `error` ("PATH: cannot be written: REASON").
bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error);

// WriteWhole for a file too long to hold in memory (rendered sound): written
// piece by piece into the temporary file, renamed over the target by Commit.
// Left uncommitted (destroyed, or Discard), the temporary file is removed and
// the target is as it was.
class WholeFileWriter {
public:
    WholeFileWriter() = default;
    ~WholeFileWriter() { Discard(); }
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // False with `reason` when the file cannot be started.
    bool Open(const std::string& path, std::string& reason);
    bool IsOpen() const { return fd >= 0; }
    // Appends. A failure is kept, later writes are skipped, and Commit reports it.
    void Write(std::string_view bytes);
    // Writes over bytes already written (a header's sizes, say).
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // Syncs, closes and renames; false with `reason` when any step failed.
    bool Commit(std::string& reason);
    void Discard();

private:
    bool Fail();
    int fd = -1;
    bool streamed = false;  // a device or a pipe, written straight into
    int failure = 0;        // errno of the first step that failed
    std::string path, temporary;
};

enum class ReadResult { Read, Missing, Refused };
// Reads the whole file into `out`. Missing: no such file (not an error).
// Refused: it exists and is not a regular file, is larger than `limit` bytes,
// or cannot be read; `error` says so in one line naming the path.
ReadResult ReadBounded(const std::string& path, std::size_t limit, std::string& out, std::string& error);

// Moves a refused or damaged file aside to PATH.bad (replacing an older one)
// so it is neither lost nor read again. False with `error` when it cannot.
bool SetAside(const std::string& path, std::string& asidePath, std::string& error);

// Makes the folder and its parents where missing (the player's umask
// decides their mode). False with `error` when it cannot.
bool MakeFolders(const std::string& folder, std::string& error);

// Removes the file; a file already gone is no error.
bool Remove(const std::string& path, std::string& error);

// The steps of WriteWhole, in order, for tests that fail it after each one.
enum class WriteStep { Create, Write, Sync, Close, Rename, None };
// While alive, WriteWhole fails at `step` as the system would (a write at
// Write stops after half the bytes, as a kill mid-write would leave them).
class FailWritesAt {
public:
    explicit FailWritesAt(WriteStep step);
    ~FailWritesAt();
    FailWritesAt(const FailWritesAt&) = delete;
    FailWritesAt& operator=(const FailWritesAt&) = delete;
};

}  // namespace FileStore
