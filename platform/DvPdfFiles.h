// PDF files passed through unchanged (a PDF input converted to PDF).
#pragma once

#include <string>

namespace dv {
// True when the file opens as a PDF document with at least one page (its
// structure read by qpdf, no repair attempted); `error` tells why not.
bool isReadablePdf(const std::string& path, std::string* error = nullptr);

// Copies a PDF file byte for byte once it opens as a PDF, under a temporary name
// beside the target first. False (and no target) when it does not open or on any
// read or write error; `error` tells why.
bool copyPdfFile(const std::string& source, const std::string& target, std::string* error = nullptr);
}  // namespace dv
