#include "platform/DvFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"

namespace dv {
namespace {
const size_t kWriteBufferSize = 64 * 1024;

bool writeAll(int fd, const uint8_t* data, size_t count, uint64_t offset) {
  while (count > 0) {
    ssize_t n = ::pwrite(fd, data, count, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

bool readAll(int fd, uint8_t* data, size_t count, uint64_t offset) {
  while (count > 0) {
    ssize_t n = ::pread(fd, data, count, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    count -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}
}  // namespace

MappedFile::~MappedFile() {
  close();
}

bool MappedFile::open(const std::string& path) {
  close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  m_size = static_cast<uint64_t>(st.st_size);
  if (m_size > 0) {
    void* map = ::mmap(nullptr, static_cast<size_t>(m_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) {
      int saved = errno;
      ::close(fd);
      m_size = 0;
      errno = saved;
      return false;
    }
    m_data = static_cast<const uint8_t*>(map);
  }
  ::close(fd);
  m_open = true;
  return true;
}

void MappedFile::close() {
  if (m_data) ::munmap(const_cast<uint8_t*>(m_data), static_cast<size_t>(m_size));
  m_data = nullptr;
  m_size = 0;
  m_open = false;
}

WritableFile::~WritableFile() {
  if (m_fd >= 0) {
    if (m_tempPath.empty())
      commit();
    else
      discard();
  }
}

bool WritableFile::open(const std::string& path, CreationMode mode) {
  discard();
  const OutputKind kind = outputKind(path);
  const bool exists = kind != OutputKind::kMissing;
  if (kind == OutputKind::kRefused) {
    errno = isFolder(path) ? EISDIR : EINVAL;
    return false;
  }
  switch (mode) {
    case CreationMode::kCreateNew:
      if (exists) {
        errno = EEXIST;
        return false;
      }
      break;
    case CreationMode::kOpenExisting:
    case CreationMode::kTruncateExisting:
      if (!exists) {
        errno = ENOENT;
        return false;
      }
      break;
    default:
      break;
  }
  bool inPlace = exists && (mode == CreationMode::kOpenExisting || mode == CreationMode::kOpenAlways);
  if (inPlace && kind != OutputKind::kRegular) {
    // A FIFO or device has no content to keep or seek in.
    errno = EINVAL;
    return false;
  }
  m_path = path;
  if (inPlace) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0) return false;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
      discard();
      return false;
    }
    m_length = static_cast<uint64_t>(st.st_size);
  } else {
    // A new content: written beside the target, put in place on commit.
    m_fd = openTemporaryBeside(path, m_tempPath);
    if (m_fd < 0) return false;
    m_length = 0;
  }
  m_position = 0;
  m_buffer.clear();
  m_bufferStart = 0;
  return true;
}

bool WritableFile::flush() {
  if (m_buffer.empty()) return true;
  bool ok = writeAll(m_fd, m_buffer.data(), m_buffer.size(), m_bufferStart);
  m_buffer.clear();
  return ok;
}

bool WritableFile::write(const void* buffer, size_t count) {
  if (m_fd < 0) return false;
  if (count == 0) return true;
  // The buffer holds one contiguous run ending at the position.
  if (!m_buffer.empty() && m_bufferStart + m_buffer.size() != m_position) {
    if (!flush()) return false;
  }
  if (m_buffer.empty()) m_bufferStart = m_position;
  if (m_buffer.size() + count > kWriteBufferSize) {
    if (!flush()) return false;
    if (count >= kWriteBufferSize) {
      if (!writeAll(m_fd, static_cast<const uint8_t*>(buffer), count, m_position)) return false;
      m_position += count;
      if (m_position > m_length) m_length = m_position;
      return true;
    }
    m_bufferStart = m_position;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  m_buffer.insert(m_buffer.end(), bytes, bytes + count);
  m_position += count;
  if (m_position > m_length) m_length = m_position;
  return true;
}

bool WritableFile::read(void* buffer, size_t count) {
  if (m_fd < 0) return false;
  if (count == 0) return true;
  if (m_position + count > m_length || m_position + count < m_position) return false;
  if (!flush()) return false;
  if (!readAll(m_fd, static_cast<uint8_t*>(buffer), count, m_position)) return false;
  m_position += count;
  return true;
}

bool WritableFile::seek(uint64_t position) {
  if (m_fd < 0 || position > m_length) return false;
  m_position = position;
  return true;
}

bool WritableFile::truncate() {
  if (m_fd < 0 || !flush()) return false;
  if (::ftruncate(m_fd, static_cast<off_t>(m_position)) != 0) return false;
  m_length = m_position;
  return true;
}

bool WritableFile::commit() {
  if (m_fd < 0) return false;
  bool ok = flush();
  if (::close(m_fd) != 0) ok = false;
  m_fd = -1;
  if (!m_tempPath.empty()) {
    if (ok)
      ok = putTemporaryInPlace(m_tempPath, m_path);
    else
      removeTemporaryFile(m_tempPath);
    m_tempPath.clear();
  }
  return ok;
}

void WritableFile::discard() {
  if (m_fd < 0) return;
  if (m_tempPath.empty()) flush();
  ::close(m_fd);
  m_fd = -1;
  if (!m_tempPath.empty()) {
    removeTemporaryFile(m_tempPath);
    m_tempPath.clear();
  }
  m_buffer.clear();
}
}  // namespace dv
