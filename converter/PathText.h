#pragma once
// Paths as text: the last separator, extensions.

#include <cstdint>
#include <string>

// The later of the last "/" and the last "\"; a "\" that starts a "\U+" or "\u+"
// escape does not count. -1 when there is none.
int32_t LastPathSeparator(const std::u16string& path);
// The text from the last "." on (empty when there is none), and the same in lower case.
std::string FileExtension(const std::string& path);
std::string LowerCaseExtension(const std::string& text);
