#pragma once
// Base64 text of binary data, as the output writers embed images: lines of 72
// characters and a last line of the rest, each ended by a line feed.

#include <ostream>
#include <string>

std::string Base64Encode(const std::string& bytes);

// The file encoder: Base64EncodeFile writes the encoding of a whole file to the stream
// set last (nothing when none is set).
bool Base64SetStream(std::ostream* output);
bool Base64SetFileStream(std::iostream* stream);
// 1 when the file cannot be opened (nothing written), otherwise 0.
int Base64EncodeFile(const std::string& path);
// True when the last Base64EncodeFile met a read error or the output stream failed.
bool Base64Failed();
