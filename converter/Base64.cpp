#include "converter/Base64.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {
struct FileEncoder {
  std::ostream* output = nullptr;
  bool failed = false;
};

FileEncoder& Encoder() {
  static FileEncoder encoder;
  return encoder;
}
}  // namespace

std::string Base64Encode(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  size_t i = 0;
  const size_t n = bytes.size();
  while (i + 2 < n) {
    uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    encoded += alphabet[(v >> 18) & 63];
    encoded += alphabet[(v >> 12) & 63];
    encoded += alphabet[(v >> 6) & 63];
    encoded += alphabet[v & 63];
    i += 3;
  }
  if (i < n) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < n) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    encoded += alphabet[(v >> 18) & 63];
    encoded += alphabet[(v >> 12) & 63];
    encoded += (i + 1 < n) ? alphabet[(v >> 6) & 63] : '=';
    encoded += '=';
  }
  std::string out;
  for (size_t p = 0; p < encoded.size(); p += 72) {
    out += encoded.substr(p, 72);
    out += '\n';
  }
  return out;
}

bool Base64SetStream(std::ostream* output) {
  Encoder().output = output;
  Encoder().failed = false;
  return true;
}

bool Base64SetFileStream(std::iostream* stream) {
  return Base64SetStream(stream);
}

int Base64EncodeFile(const std::string& path) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) return 1;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A read error is remembered so that the caller does not take a cut embedding for
  // the whole file.
  if (in.bad()) Encoder().failed = true;
  if (std::ostream* out = Encoder().output) {
    *out << Base64Encode(bytes.str());
    if (!*out) Encoder().failed = true;
  }
  return 0;
}

bool Base64Failed() {
  return Encoder().failed;
}
