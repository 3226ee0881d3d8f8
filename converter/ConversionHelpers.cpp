#include "converter/ConversionHelpers.h"

#include <climits>
#include <cstdint>

namespace {
struct Base64State {
  char alphabet[65] = {};
  std::string line;
  std::ostream* output = nullptr;
  std::FILE* input = nullptr;
  unsigned char buffer[256] = {};
  size_t count = 0;
  size_t position = 0;
  bool atEnd = false;
  bool failed = false;
};

Base64State& B64() {
  static Base64State state;
  return state;
}

void FillAlphabet() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 65; ++i) B64().alphabet[i] = kAlphabet[i];
}

void EmitChar(char c) {
  Base64State& s = B64();
  if (s.line.size() >= 72) {
    if (s.output) {
      *s.output << s.line << '\n';
      if (!*s.output) s.failed = true;
    }
    s.line.clear();
  }
  s.line.push_back(c);
}

int LastSeparatorOf(std::u16string copy) {
  // The backslash of a "\U+XXXX" escape is no separator; replacing the escape's
  // start keeps every position.
  for (size_t p = copy.find(u"\\U+"); p != std::u16string::npos; p = copy.find(u"\\U+", p + 3))
    copy.replace(p, 3, u"UUU");
  size_t b = copy.rfind(u'\\');
  size_t f = copy.rfind(u'/');
  int bi = b == std::u16string::npos ? -1 : static_cast<int>(b);
  int fi = f == std::u16string::npos ? -1 : static_cast<int>(f);
  return bi > fi ? bi : fi;
}
// Position of the extension's "." : the last "." of the file name, never one in a
// folder name ("dir.old/plan" has none). -1 when there is none.
long long LastDotInFileName(const std::u16string& path) {
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return -1;
  int separator = LastSeparatorOf(path);
  if (separator >= 0 && static_cast<long long>(dot) < separator) return -1;
  return static_cast<long long>(dot);
}
}  // namespace

std::u16string LowerText(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(FoldCase(c));
  return out;
}

std::string TwoDigitText(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}

OdString FileExtension(const OdString& path) {
  std::u16string p = U16(path);
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  if (n - dot >= 6) return OdString();
  std::u16string ext = p.substr(static_cast<size_t>(dot + 1));
  if (!ext.empty() && ext.back() == u'"') ext.pop_back();
  return OdStr(ext);
}

OdString FileStem(const OdString& path) {
  std::u16string p = U16(path);
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  std::u16string stem;
  if (n - dot < 6 && dot > 0) stem = p.substr(0, static_cast<size_t>(dot));
  int s = LastSeparatorOf(stem);
  if (s > 0) stem = stem.substr(static_cast<size_t>(s) + 1);
  return OdStr(stem);
}

int LastPathSeparator(const OdString& path) {
  return LastSeparatorOf(U16(path));
}

int LastPathSeparatorNarrow(const std::string& path) {
  std::string copy = path;
  for (size_t p = copy.find("\\U+"); p != std::string::npos; p = copy.find("\\U+", p + 3)) copy.replace(p, 3, "UUU");
  size_t b = copy.rfind('\\');
  size_t f = copy.rfind('/');
  int bi = b == std::string::npos ? -1 : static_cast<int>(b);
  int fi = f == std::string::npos ? -1 : static_cast<int>(f);
  return bi > fi ? bi : fi;
}

bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon) {
  if (polygon.empty()) return false;
  double minX = polygon[0].first, maxX = minX, minY = polygon[0].second, maxY = minY;
  for (const auto& p : polygon) {
    minX = p.first < minX ? p.first : minX;
    maxX = p.first > maxX ? p.first : maxX;
    minY = p.second < minY ? p.second : minY;
    maxY = p.second > maxY ? p.second : maxY;
  }
  if (x < minX || x > maxX || y < minY || y > maxY) return false;
  bool inside = false;
  size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = polygon[i].first, yi = polygon[i].second;
    double xj = polygon[j].first, yj = polygon[j].second;
    if ((y < yi) != (y < yj) && x < (y - yi) * (xj - xi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

int ParseDigits(const std::string& text) {
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

bool Base64SetStream(std::ostream* output) {
  FillAlphabet();
  B64().line.clear();
  B64().output = output;
  B64().failed = false;
  return true;
}

bool Base64SetFileStream(std::iostream* stream) {
  return Base64SetStream(stream);
}

int Base64ReadByte() {
  Base64State& s = B64();
  if (s.atEnd || !s.input) return -1;
  if (s.position >= s.count) {
    s.count = std::fread(s.buffer, 1, sizeof(s.buffer), s.input);
    s.position = 0;
    if (s.count == 0) {
      // A read error is remembered so that the caller does not take a cut
      // embedding for the whole file.
      if (std::ferror(s.input)) s.failed = true;
      s.atEnd = true;
      return -1;
    }
  }
  return s.buffer[s.position++];
}

int Base64EncodeFile(const std::string& path) {
  Base64State& s = B64();
  s.input = std::fopen(path.c_str(), "rb");
  if (!s.input) return 1;
  s.line.clear();
  s.count = 0;
  s.position = 0;
  s.atEnd = false;
  const char* a = s.alphabet[0] ? s.alphabet : (FillAlphabet(), s.alphabet);
  for (;;) {
    int b[3];
    int n = 0;
    for (; n < 3; ++n) {
      b[n] = Base64ReadByte();
      if (b[n] < 0) break;
    }
    if (n == 0) break;
    unsigned v = (static_cast<unsigned>(b[0]) << 16) | (n > 1 ? static_cast<unsigned>(b[1]) << 8 : 0u) |
                 (n > 2 ? static_cast<unsigned>(b[2]) : 0u);
    EmitChar(a[(v >> 18) & 63]);
    EmitChar(a[(v >> 12) & 63]);
    EmitChar(n > 1 ? a[(v >> 6) & 63] : '=');
    EmitChar(n > 2 ? a[v & 63] : '=');
    if (n < 3) break;
  }
  std::fclose(s.input);
  s.input = nullptr;
  if (!s.line.empty()) {
    if (s.output) {
      *s.output << s.line << '\n';
      if (!*s.output) s.failed = true;
    }
    s.line.clear();
  }
  return 0;
}

bool Base64Failed() {
  return B64().failed;
}
const char* Base64Alphabet() {
  if (!B64().alphabet[0]) FillAlphabet();
  return B64().alphabet;
}
std::string& Base64LineBuffer() {
  return B64().line;
}
std::ostream* Base64OutputStream() {
  return B64().output;
}

bool SaveImage(FIBITMAP* bitmap, const std::string& path, int bitsPerPixel, bool quantize) {
  (void)bitsPerPixel;
  if (!bitmap) return false;
  FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN) return false;
  int depth = static_cast<int>(FreeImage_GetBPP(bitmap));
  if (!FreeImage_FIFSupportsWriting(fif) || !FreeImage_FIFSupportsExportBPP(fif, depth)) return false;
  if (quantize && (depth == 24 || depth == 32)) {
    FIBITMAP* palette = FreeImage_ColorQuantize(bitmap, FIQ_LFPQUANT);
    if (!palette) palette = FreeImage_ColorQuantize(bitmap, FIQ_NNQUANT);
    if (!palette) return false;
    bool saved = FreeImage_Save(fif, palette, path.c_str(), 0) != FALSE;
    FreeImage_Unload(palette);
    return saved;
  }
  return FreeImage_Save(fif, bitmap, path.c_str(), 0) != FALSE;
}
