// UTF-8 <-> UTF-16 conversion at the edge between the SDK's wide texts and the
// host system's narrow (UTF-8) paths, names and values.
#pragma once

#include <string>
#include <string_view>

namespace dv {
// Malformed UTF-8 sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
}  // namespace dv
