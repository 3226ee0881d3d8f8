// UTF-8 <-> UTF-16 conversion at the edge between the SDK's wide texts and the
// host system's narrow (UTF-8) paths, names and values. This is the one UTF-8
// encoder and decoder of the system.
//
// The decoder is strict: over-long forms (C0 AE for "."), UTF-16 surrogates
// encoded in UTF-8 (ED A0 80), values above U+10FFFF (F4 90 80 80), stray
// continuation bytes and truncated sequences are malformed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dv {
// One code point read from UTF-8.
struct Utf8Decoded {
  char32_t codePoint = 0;  // U+FFFD when malformed
  size_t length = 1;       // bytes taken: the whole sequence, or for a malformed
                           // one its lead byte and the continuation bytes that
                           // followed it (at least 1)
  bool valid = false;
};

// Decodes the code point that starts at text[position] (position < text.size()).
Utf8Decoded decodeUtf8(std::string_view text, size_t position);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF
// are written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// Malformed UTF-8 sequences become U+FFFD (one per malformed sequence).
std::u16string utf8ToUtf16(std::string_view text);
// The UTF-16 form, or nothing when the text is not valid UTF-8.
std::optional<std::u16string> utf8ToUtf16Checked(std::string_view text);
bool isValidUtf8(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
}  // namespace dv
