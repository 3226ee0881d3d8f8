#pragma once
// Base64 text of binary data, as the output writers embed images: lines of 72
// characters and a last line of the rest, each ended by a line feed.

#include <ostream>
#include <string>

std::string Base64Encode(const std::string& bytes);

// Writes the encoding of a whole file to out: 0 when complete, 1 when the file cannot
// be opened (nothing written), 2 when reading the file or writing to out failed.
int Base64EncodeFile(const std::string& path, std::ostream& out);
