#pragma once
// A file's bytes mapped read-only into memory: pages are shared with the
// system's file cache and read in only when touched, where reading the file
// would copy all of it into freshly faulted memory first.
#include <memory>
#include <string>
#include <string_view>

class MappedFile {
public:
    // The whole file, or nullptr when it cannot be opened, is not a regular
    // file or is empty.
    static std::shared_ptr<const MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(start), size}; }

private:
    MappedFile(const void* start, size_t size) : start(start), size(size) {}
    const void* start;
    size_t size;
};
