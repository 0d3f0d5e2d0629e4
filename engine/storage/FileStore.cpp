/*
 * Writes files so that a regular target is replaced in one step, and reads files back under a size
 * limit. A writer goes through Open, then Write or WriteAt, then Commit; the first errno met after
 * opening is kept for Commit to report. Bytes gather in a temporary file beside the target,
 * because rename works only within one file system. Existing devices and pipes are opened directly
 * instead. One process-wide failing step lets tests break the chain at a chosen point.
 */
#include "engine/storage/FileStore.h"
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fmt/format.h>

namespace FileStore {
namespace {

std::atomic<WriteStep> failingStep{WriteStep::None};

// The errno a failing step reports, as the disk would most often give it.
bool Injected(WriteStep step) {
    if (failingStep.load() != step) return false;
    errno = step == WriteStep::Create ? EACCES : ENOSPC;
    return true;
}

std::string Reason() { return std::strerror(errno); }

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take fewer bytes than asked, so the loop drops what was accepted and goes on with the
// rest; EINTR is retried. A return of 0 sets no errno, hence the EIO, which keeps a stale reason
// out of the message.
bool WriteAll(int fd, std::string_view bytes) {
    if (failingStep.load() == WriteStep::Write) {
        (void)!::write(fd, bytes.data(), bytes.size() / 2);
        errno = ENOSPC;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// A temporary name beside the target, unique to this process and call;
// created with 0666 so the player's umask decides the final mode.
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = Folder(path) + "/." + BaseName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "saves/a.toml" in process 4242 with the counter at 0, the name is
        // "saves/.a.toml.4242-0.tmp". O_EXCL refuses a name that exists, such as one left by an
        // earlier process with the same id, and the next count is tried.
        temporary = fmt::format("{}.{}-{}.tmp", stem, ::getpid(), counter++);
        if (Injected(WriteStep::Create)) return -1;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Devices and pipes keep their place: the bytes are streamed into them.
bool IsStreamTarget(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// The rename is only durable once the folder's entry is on the disk; a folder
// that cannot be synced (some file systems) still holds the whole new file.
void SyncFolder(const std::string& path) {
    const int fd = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Must directly follow the failed call, before another one changes errno. A failure already kept
// is not overwritten.
bool WholeFileWriter::Fail() {
    if (failure == 0) failure = errno != 0 ? errno : EIO;
    return false;
}

bool WholeFileWriter::Open(const std::string& target, std::string& reason) {
    Discard();
    path = target;
    failure = 0;
    streamed = IsStreamTarget(path);
    fd = streamed ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY) : CreateTemporary(path, temporary);
    if (fd >= 0) return true;
    reason = Reason();
    // The name is dropped so that a later Discard does not unlink a file this writer did not
    // create.
    temporary.clear();
    return false;
}

void WholeFileWriter::Write(std::string_view bytes) {
    if (fd >= 0 && failure == 0 && !WriteAll(fd, bytes)) Fail();
}

// pwrite leaves the file position alone, so the next Write still appends at the end. A pipe has no
// offsets: there it fails with ESPIPE, and Commit reports that.
void WholeFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (fd < 0 || failure != 0) return;
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            Fail();
            return;
        }
        bytes.remove_prefix(std::size_t(n));
        offset += std::uint64_t(n);
    }
}

// Sync comes before rename, or a crash could leave the final name on a file whose bytes never
// reached the disk. The descriptor is closed whatever failed before, and a failed close also
// blocks the rename, since it can carry a late write error. Streamed targets skip both sync and
// rename.
bool WholeFileWriter::Commit(std::string& reason) {
    if (fd < 0) {
        reason = std::strerror(EBADF);
        return false;
    }
    if (!streamed && failure == 0 && (Injected(WriteStep::Sync) || ::fsync(fd) != 0)) Fail();
    if (failure == 0 && Injected(WriteStep::Close)) Fail();
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) Fail();
    if (!streamed && failure == 0 &&
        (Injected(WriteStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0))
        Fail();
    if (failure != 0) {
        reason = std::strerror(failure);
        Discard();
        return false;
    }
    if (!streamed) SyncFolder(path);
    temporary.clear();
    return true;
}

// Can be called repeatedly; Open, a failed Commit and the destructor use it. Bytes already
// streamed into a device or pipe are not taken back.
void WholeFileWriter::Discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error) {
    WholeFileWriter file;
    std::string reason;
    if (file.Open(path, reason)) {
        file.Write(bytes);
        if (file.Commit(reason)) return true;
    }
    error = fmt::format("{}: cannot be written: {}", path, reason);
    return false;
}

ReadResult ReadBounded(const std::string& path, std::size_t limit, std::string& out, std::string& error) {
    out.clear();
    auto refuse = [&](const std::string& reason) {
        error = fmt::format("{}: {}", path, reason);
        out.clear();
        return ReadResult::Refused;
    };
    // Non-blocking, so opening a FIFO returns at once and is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        return refuse("cannot be read: " + Reason());
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asked of the open descriptor, not the path, so the checks hold for the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return refuse("cannot be read: " + Reason());
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    const auto tooLarge = [&] { return refuse(fmt::format("larger than {} bytes", limit)); };
    if (std::size_t(info.st_size) > limit) return tooLarge();
    // Read one byte past the limit: the file may have grown since fstat.
    out.resize(limit + 1);
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse("cannot be read: " + Reason());
        if (n == 0) break;
        filled += std::size_t(n);
    }
    // With a limit of 100 the buffer holds 101 bytes: a file that grew to 150 fills it, and 101 >
    // 100 refuses it, while one of exactly 100 passes.
    if (filled > limit) return tooLarge();
    out.resize(filled);
    return ReadResult::Read;
}

bool SetAside(const std::string& path, std::string& asidePath, std::string& error) {
    asidePath = path + ".bad";
    if (::rename(path.c_str(), asidePath.c_str()) == 0) return true;
    error = fmt::format("{}: cannot be moved aside to {}: {}", path, asidePath, Reason());
    return false;
}

bool MakeFolders(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    error = fmt::format("{}: cannot be made a folder: {}", folder, ec ? ec.message() : "a file is in the way");
    return false;
}

bool Remove(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = fmt::format("{}: cannot be removed: {}", path, Reason());
    return false;
}

// The step is one process-wide value, and the destructor sets None rather than an earlier step, so
// keep only one guard alive at a time.
FailWritesAt::FailWritesAt(WriteStep step) { failingStep = step; }
FailWritesAt::~FailWritesAt() { failingStep = WriteStep::None; }

}  // namespace FileStore
