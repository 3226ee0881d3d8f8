#include "platform/DvPdfFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>
// qpdf's own smart pointers are not used: plain std::shared_ptr interfaces only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/DvTempFiles.h"

namespace dv {
namespace {
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
}  // namespace

bool isReadablePdf(const std::string& path, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail(error, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(error, "not a regular file");
  if (st.st_size == 0) return fail(error, "the file is empty");
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // A file whose cross-reference data is broken is not rebuilt by scanning it
    // whole: it is not passed on as a PDF.
    pdf.setAttemptRecovery(false);
    pdf.processFile(path.c_str());
    if (QPDFPageDocumentHelper(pdf).getAllPages().empty()) return fail(error, "the document has no pages");
  } catch (const std::exception& e) {
    return fail(error, e.what());
  }
  return true;
}

bool copyPdfFile(const std::string& source, const std::string& target, std::string* error) {
  if (!isReadablePdf(source, error)) return false;
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(error, std::strerror(errno));
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return fail(error, "not a regular file");
  }
  std::string temporary;
  int out = openTemporaryBeside(target, temporary, error);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) {
    removeTemporaryFile(temporary);
    return fail(error, "the copy could not be read or written whole");
  }
  return putTemporaryInPlace(temporary, target, error);
}
}  // namespace dv
