#include "converter/Base64.h"

#include <cstdint>
#include <fstream>
#include <sstream>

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

int Base64EncodeFile(const std::string& path, std::ostream& out) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) return 1;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A read error fails the encoding, so that a cut file is never taken for the whole.
  if (in.bad()) return 2;
  out << Base64Encode(bytes.str());
  return out ? 0 : 2;
}
