/*
 * Maps a regular, non-empty file read-only into memory and shares ownership of the mapping, which
 * is undone when the last owner lets go.
 */
#include "engine/assets/MappedFile.h"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* start = MAP_FAILED;
    // mmap rejects a zero length, so an empty file never reaches it.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        start = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping outlives the descriptor
    if (start == MAP_FAILED) return nullptr;
    return std::shared_ptr<const MappedFile>(new MappedFile(start, size_t(info.st_size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<void*>(start), size); }
