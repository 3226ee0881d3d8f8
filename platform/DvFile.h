// Files of the host system: read-only files mapped into memory and files
// opened for writing. Only regular files are opened (a new content may also
// go into a FIFO or character device). A file that is created
// (or replaced) is written under a temporary name beside the target and
// renamed into place when it is committed, so an interrupted run never leaves
// a half-written file under the requested name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dv {
// A regular file opened for reading, its whole content mapped.
class MappedFile {
public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False (with errno set) when the path is no readable regular file.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return m_open; }
  const uint8_t* data() const { return m_data; }
  uint64_t size() const { return m_size; }

private:
  const uint8_t* m_data = nullptr;
  uint64_t m_size = 0;
  bool m_open = false;
};

// How a file opened for writing comes into being.
enum class CreationMode {
  kCreateNew,        // fails when the file exists
  kCreateAlways,     // a new file, replacing any existing one
  kOpenExisting,     // fails when the file does not exist; content kept
  kOpenAlways,       // existing content kept, else a new file
  kTruncateExisting  // fails when the file does not exist; content dropped
};

// A regular file opened for writing (and reading back), with a write buffer.
class WritableFile {
public:
  WritableFile() = default;
  ~WritableFile();  // discards an uncommitted new file
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  // False (with errno set) when the file cannot be opened or created.
  bool open(const std::string& path, CreationMode mode);
  bool isOpen() const { return m_fd >= 0; }

  // All operations return false on an I/O error.
  bool write(const void* buffer, size_t count);
  // Reads exactly count bytes at the position; false when fewer are there.
  bool read(void* buffer, size_t count);
  bool seek(uint64_t position);
  uint64_t tell() const { return m_position; }
  uint64_t length() const { return m_length; }
  // Cuts the file at the current position.
  bool truncate();
  // Writes out what is buffered and, for a new file, renames it into place.
  bool commit();
  // Closes without keeping a new file (an existing file opened in place keeps
  // what was written).
  void discard();

private:
  bool flush();

  int m_fd = -1;
  std::string m_path;      // requested name
  std::string m_tempPath;  // temporary name of a new file, empty otherwise
  uint64_t m_position = 0;
  uint64_t m_length = 0;
  std::vector<uint8_t> m_buffer;  // bytes not yet written, starting at m_bufferStart
  uint64_t m_bufferStart = 0;
};
}  // namespace dv
