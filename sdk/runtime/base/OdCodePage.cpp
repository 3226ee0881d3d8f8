#include "sdk/runtime/base/OdCodePage.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/DvCaseFold.h"
#include "platform/DvCodePages.h"
#include "platform/DvText.h"

namespace {
// Rows of the table as they are built. Tables marked own get a copy of the
// platform's mapping in the form before the euro sign was added.
struct RowSpec {
  const char16_t* name;
  OdUInt32 windowsCodePage;
  bool ownTable;
  bool fallbackReady;
};

const RowSpec kRowSpecs[CP_CNT] = {
    {u"undefined", 0, true, true},     {u"ascii", 20127, false, true},    {u"iso8859_1", 28591, true, true},
    {u"iso8859_2", 28592, true, true}, {u"iso8859_3", 28593, true, true}, {u"iso8859_4", 28594, true, true},
    {u"iso8859_5", 28595, true, true}, {u"iso8859_6", 28596, true, true}, {u"iso8859_7", 28597, true, true},
    {u"iso8859_8", 28598, true, true}, {u"iso8859_9", 28599, true, true}, {u"dos437", 437, true, true},
    {u"dos850", 850, true, true},      {u"dos852", 852, true, true},      {u"dos855", 855, true, true},
    {u"dos857", 857, true, true},      {u"dos860", 860, true, true},      {u"dos861", 861, true, true},
    {u"dos863", 863, true, true},      {u"dos864", 864, true, true},      {u"dos865", 865, true, true},
    {u"dos869", 869, true, true},      {u"dos932", 932, false, true},     {u"mac_roman", 10000, true, true},
    {u"big5", 10002, false, true},     {u"ksc5601", 949, false, true},    {u"johab", 1361, false, true},
    {u"dos866", 866, true, true},      {u"ansi_1250", 1250, true, true},  {u"ansi_1251", 1251, true, true},
    {u"ansi_1252", 1252, true, true},  {u"gb2312", 20936, false, true},   {u"ansi_1253", 1253, true, true},
    {u"ansi_1254", 1254, true, true},  {u"ansi_1255", 1255, true, true},  {u"ansi_1256", 1256, true, true},
    {u"ansi_1257", 1257, true, true},  {u"ansi_874", 874, true, true},    {u"ansi_932", 932, true, false},
    {u"ansi_936", 936, false, false},  {u"ansi_949", 949, false, false},  {u"ansi_950", 950, false, false},
    {u"ansi_1361", 1361, false, true}, {u"undefined", 0, true, true},     {u"ansi_1258", 1258, false, true},
    {u"utf_8", 65001, false, false},
};

// The process-wide table: rows, their upper-half tables, and the global lock.
struct CodePageTable {
  std::recursive_mutex lock;
  std::atomic<const OdCodePageRecord*> rows[CP_CNT];
  OdCodePageRecord records[CP_CNT];
  OdChar upperHalves[CP_CNT][128];
  bool built = false;

  CodePageTable() {
    for (auto& r : rows) r.store(nullptr, std::memory_order_relaxed);
  }

  void build() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (built) return;
    static const OdChar kZero[128] = {};
    for (OdUInt32 id = 0; id < CP_CNT; ++id) {
      const RowSpec& spec = kRowSpecs[id];
      OdCodePageRecord& rec = records[id];
      rec.id = static_cast<OdCodePageId>(id == 43 ? 0 : id);
      rec.name = spec.name;
      rec.windowsCodePage = spec.windowsCodePage;
      rec.fallbackReady = spec.fallbackReady;
      rec.ownTable = spec.ownTable;
      rec.upperHalf = kZero;
      if (!spec.ownTable) continue;
      OdChar* table = upperHalves[id];
      const char16_t* platform = dv::upperHalfTable(spec.windowsCodePage);
      for (int i = 0; i < 128; ++i) {
        OdChar u = static_cast<OdChar>(0x80 + i);  // identity rows
        if (spec.windowsCodePage != 0 && spec.windowsCodePage != 28591) u = platform ? platform[i] : 0;
        if (u == 0x20AC)  // the tables predate the euro sign
          u = (spec.windowsCodePage == 10000) ? 0x00A4 : 0;
        table[i] = u;
      }
      rec.upperHalf = table;
    }
    for (OdUInt32 id = 0; id < CP_CNT; ++id) rows[id].store(&records[id], std::memory_order_release);
    built = true;
  }

  void clear() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    for (auto& r : rows) r.store(nullptr, std::memory_order_release);
    built = false;
  }

  const OdCodePageRecord& row(OdUInt32 id) {
    if (id >= CP_CNT) id = 0;
    const OdCodePageRecord* r = rows[id].load(std::memory_order_acquire);
    if (!r) {
      // Used after shut-down (or before start-up): build again instead of failing.
      build();
      r = rows[id].load(std::memory_order_acquire);
    }
    return *r;
  }
};

CodePageTable& table() {
  static CodePageTable* t = [] {
    auto* p = new CodePageTable();  // lives for the whole process
    p->build();
    return p;
  }();
  return *t;
}

// Built at static initialisation of the process.
const bool g_tableBuilt = (table(), true);

OdCodePageId defaultSystemCodePage() {
  return CP_ANSI_1252;
}
std::atomic<OdCpSystemCodePageFn> g_systemCodePageSource{&defaultSystemCodePage};

inline OdCodePageId resolveSystem(OdCodePageId id) {
  return id == CP_CNT ? odCpSystemCodePage() : id;
}

inline bool isHexDigit(OdUInt32 c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline OdUInt32 hexValue(OdUInt32 c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Reads four hexadecimal digits at p (the caller makes sure four elements exist).
template <typename Ch>
inline bool readHex4(const Ch* p, OdUInt32& value) {
  OdUInt32 v = 0;
  for (int k = 0; k < 4; ++k) {
    const OdUInt32 c = static_cast<std::make_unsigned_t<Ch>>(p[k]);
    if (!isHexDigit(c)) return false;
    v = v * 16 + hexValue(c);
  }
  value = v;
  return true;
}

// "\U+XXXX" at p with n elements available.
template <typename Ch>
inline bool parseUnicodeEscape(const Ch* p, size_t n, OdChar& unit) {
  if (n < 7 || p[0] != '\\' || (p[1] != 'U' && p[1] != 'u') || p[2] != '+') return false;
  OdUInt32 v;
  if (!readHex4(p + 3, v)) return false;
  unit = static_cast<OdChar>(v);
  return true;
}

// "\M+NXXXX" at p with n elements available: the digit's code page and the code.
template <typename Ch>
inline bool parseMultibyteEscape(const Ch* p, size_t n, OdCodePageId& id, OdUInt32& code) {
  if (n < 8 || p[0] != '\\' || (p[1] != 'M' && p[1] != 'm') || p[2] != '+' || p[3] < '1' || p[3] > '5') return false;
  if (!readHex4(p + 4, code)) return false;
  id = odCpFromMifDigit(static_cast<OdChar>(p[3]));
  return true;
}

const char kHexUpper[] = "0123456789ABCDEF";

// Decoding of single bytes 0x80..0xFF per canonical id, prepared once: the unit
// the text conversion puts for the byte, and whether the byte leads a double-byte
// character. Depends only on the id and the fixed tables.
struct SingleByteDecoding {
  OdChar unit[128];
  bool lead[128];
};

const SingleByteDecoding& singleByteDecoding(OdCodePageId c) {
  static std::once_flag once[CP_CNT];
  static SingleByteDecoding data[CP_CNT];
  std::call_once(once[c], [c] {
    SingleByteDecoding& d = data[c];
    for (int i = 0; i < 128; ++i) {
      const OdUInt8 b = static_cast<OdUInt8>(0x80 + i);
      d.lead[i] = odCpIsLeadByte(b, c);
      OdChar u = 0;
      if (odCpDecodeChar(b, c, u) == eOk && u != 0 && u != '?')
        d.unit[i] = u;
      else
        d.unit[i] = b;
    }
  });
  return data[c];
}
}  // namespace

void odCpSetSystemCodePageSource(OdCpSystemCodePageFn source) {
  g_systemCodePageSource.store(source ? source : &defaultSystemCodePage);
}

OdCodePageId odCpSystemCodePage() {
  return g_systemCodePageSource.load()();
}

void odCpInitTable() {
  table().build();
}
void odCpReinitTable() {
  table().build();
}
void odCpShutdown() {
  // The font-link stand-in holds no resources; only the rows go.
  table().clear();
}

const OdCodePageRecord& odCpRecord(OdUInt32 id) {
  return table().row(id);
}
const OdChar* odCpName(OdUInt32 id) {
  return odCpRecord(id).name;
}

OdCodePageId odCpCanonical(OdCodePageId id) {
  switch (id) {
    case CP_DOS932:
      return CP_ANSI_932;
    case CP_BIG5:
      return CP_ANSI_950;
    case CP_KSC5601:
      return CP_ANSI_949;
    case CP_JOHAB:
      return CP_ANSI_1361;
    case CP_GB2312:
      return CP_ANSI_936;
    default:
      return id;
  }
}

OdUInt32 odCpToWindowsCodePage(OdCodePageId id) {
  const OdCodePageId c = odCpCanonical(id);
  const OdUInt32 w = odCpRecord(c).windowsCodePage;
  if (w == 0 || c == CP_ASCII) return dv::kCodePageThreadAnsi;
  return w;
}

OdCodePageId odCpFromWindowsCodePage(OdUInt32 windowsCodePage) {
  for (int id = CP_CNT - 1; id >= 0; --id) {
    const OdCodePageRecord& r = odCpRecord(static_cast<OdUInt32>(id));
    if (r.windowsCodePage == windowsCodePage) return r.id;
  }
  return CP_UNDEFINED;
}

OdCodePageId odCpFromMifDigit(OdChar digit) {
  switch (digit) {
    case '1':
      return CP_ANSI_932;
    case '2':
      return CP_ANSI_950;
    case '3':
      return CP_ANSI_949;
    case '4':
      return CP_ANSI_1361;
    case '5':
      return CP_ANSI_936;
    default:
      return CP_UNDEFINED;
  }
}

OdChar odCpToMifDigit(OdCodePageId id) {
  switch (id) {
    case CP_DOS932:
    case CP_ANSI_932:
      return '1';
    case CP_BIG5:
    case CP_ANSI_950:
      return '2';
    case CP_KSC5601:
    case CP_ANSI_949:
      return '3';
    case CP_JOHAB:
    case CP_ANSI_1361:
      return '4';
    case CP_GB2312:
    case CP_ANSI_936:
      return '5';
    default:
      return 0;
  }
}

OdCodePageId odCpFromCharset(OdUInt32 charset) {
  switch (charset) {
    case 0:
    case 2:
      return CP_ANSI_1252;
    case 128:
      return CP_ANSI_932;
    case 129:
      return CP_ANSI_949;
    case 134:
      return CP_ANSI_936;
    case 136:
      return CP_ANSI_950;
    case 161:
      return CP_ANSI_1253;
    case 162:
      return CP_ANSI_1254;
    case 177:
      return CP_ANSI_1255;
    case 178:
      return CP_ANSI_1256;
    case 186:
      return CP_ANSI_1257;
    case 204:
      return CP_ANSI_1251;
    case 222:
      return CP_ANSI_874;
    case 238:
      return CP_ANSI_1250;
    default:
      return CP_UNDEFINED;
  }
}

OdUInt32 odCpRtlCharset(OdChar unit) {
  if (unit >= 0x0590 && unit <= 0x05FF) return 177;
  if (unit >= 0x0600 && unit <= 0x06FF) return 178;
  return 0;
}

std::u16string_view odCpFileNamePart(std::u16string_view path) {
  const size_t pos = path.find_last_of(u"\\/");
  return pos == std::u16string_view::npos ? path : path.substr(pos + 1);
}

OdCodePageId odCpFromBigFont(std::u16string_view path) {
  struct BigFont {
    const char16_t* name;
    OdChar digit;
  };
  static const BigFont kBigFonts[] = {
      {u"@extfont2.shx", '1'}, {u"bigfont.shx", '1'}, {u"chineset.shx", '2'}, {u"extfont.shx", '1'},
      {u"extfont2.shx", '1'},  {u"gbcbig.shx", '5'},  {u"whgdtxt.shx", '3'},  {u"whgtxt.shx", '3'},
      {u"whtgtxt.shx", '3'},   {u"whtmtxt.shx", '3'},
  };
  std::u16string name(odCpFileNamePart(path));
  if (name.find(u'.') == std::u16string::npos) name += u".shx";
  for (const BigFont& f : kBigFonts)
    if (dv::equalsIgnoreCase(name, f.name)) return odCpFromMifDigit(f.digit);
  return CP_UNDEFINED;
}

bool odCpIsLeadByte(OdUInt8 byte, OdCodePageId id) {
  return dv::isLeadByte(odCpToWindowsCodePage(id), byte);
}

bool odCpIsUsable(OdCodePageId id) {
  const OdCodePageId c = odCpCanonical(id);
  return dv::isValidCodePage(odCpToWindowsCodePage(c)) || c == CP_ASCII || odCpRecord(c).fallbackReady;
}

OdResult odCpDecodeChar(OdUInt32 code, OdCodePageId id, OdChar& unit) {
  if (code < 0x80) {
    unit = static_cast<OdChar>(code);
    return eOk;
  }
  const OdCodePageId c = odCpCanonical(resolveSystem(id));
  const OdUInt32 w = odCpToWindowsCodePage(c);
  char16_t u = 0;
  bool ok;
  if (dv::isLeadByte(w, static_cast<OdUInt8>((code >> 8) & 0xFF)) && code >= 0x100 && code < 0x10000)
    ok = dv::decodeChar(w, code, u);
  else
    ok = dv::decodeChar(w, code & 0xFF, u);
  if (ok) {
    unit = u;
    return eOk;
  }
  const OdCodePageRecord& r = odCpRecord(c);
  if ((r.fallbackReady || r.ownTable) && code < 0x100) {
    unit = r.upperHalf[code - 0x80];
    return eOk;
  }
  return eCodepageNotFound;
}

OdResult odCpEncodeChar(OdChar unit, OdCodePageId id, OdUInt32& code, bool tryAnsi) {
  if (unit < 0x80) {
    code = unit;
    return eOk;
  }
  const OdCodePageId c = odCpCanonical(resolveSystem(id));
  OdUInt32 cp = odCpToWindowsCodePage(c);

  // One conversion as WideCharToMultiByte does it: failed (unknown code page),
  // used the default character "?", or produced the code.
  enum Outcome { kFailed, kDefault, kConverted };
  auto convert = [unit](OdUInt32 codePage, OdUInt32& out) {
    if (!dv::isValidCodePage(dv::resolveCodePage(codePage))) return kFailed;
    if (dv::encodeChar(codePage, unit, out) == 0) {
      out = '?';
      return kDefault;
    }
    return kConverted;
  };
  OdUInt32 produced = 0;
  Outcome outcome = convert(cp, produced);
  if (outcome != kConverted && tryAnsi) {
    cp = dv::kCodePageAnsi;
    outcome = convert(cp, produced);
    if (outcome != kConverted) {
      const bool failed = outcome == kFailed;
      cp = dv::kCodePageOem;
      if (failed) outcome = convert(cp, produced);
    }
  }
  if (outcome != kFailed) {
    code = produced;
    char16_t back = 0;
    if (dv::decodeChar(cp, produced, back) && back == unit) return eOk;
  }
  const OdCodePageRecord& r = odCpRecord(c);
  if (!r.fallbackReady && !r.ownTable) return eCodepageNotFound;
  for (int i = 0; i < 128; ++i) {
    if (r.upperHalf[i] == unit) {
      code = 0x80 + static_cast<OdUInt32>(i);
      return eOk;
    }
  }
  return eCodepageNotFound;
}

OdResult odCpEncodeCharByFontLink(OdChar unit, OdCodePageId id, OdUInt32& code) {
  // The code pages that can hold a character, in the order they are offered:
  // the id's own code page first, then the ANSI code pages.
  static const OdUInt32 kCandidates[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 874, 1258, 932, 936, 949, 950};
  const OdCodePageId c = odCpCanonical(resolveSystem(id));
  OdUInt32 out = 0;
  const OdUInt32 own = dv::resolveCodePage(odCpToWindowsCodePage(c));
  if (dv::encodeChar(own, unit, out) != 0) {
    code = out;
    return eOk;
  }
  for (OdUInt32 cp : kCandidates) {
    if (dv::encodeChar(cp, unit, out) != 0) {
      code = out;
      return eOk;
    }
  }
  return odCpEncodeChar(unit, id, code, true);
}

bool odCpUtf8ToWide(const char* bytes, size_t length, std::u16string& units) {
  units.clear();
  if (!bytes) return true;
  const std::string_view text(bytes, length != 0 ? length : std::strlen(bytes));
  units.reserve(text.size());
  // Runs of well-formed UTF-8 go through the platform's decoder; the first
  // byte of a malformed sequence travels as a unit of its own, and the walk
  // goes on after it.
  bool wellFormed = true;
  size_t runStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    const dv::Utf8Decoded decoded = dv::decodeUtf8(text, i);
    if (decoded.valid) {
      i += decoded.length;
      continue;
    }
    units += dv::utf8ToUtf16(text.substr(runStart, i - runStart));
    units.push_back(static_cast<OdChar>(static_cast<OdUInt8>(text[i])));
    wellFormed = false;
    runStart = ++i;
  }
  units += dv::utf8ToUtf16(text.substr(runStart));
  return wellFormed;
}

void odCpWideToUtf8(const OdChar* units, size_t count, std::string& bytes) {
  bytes.clear();
  if (!units) return;
  size_t n = 0;
  while ((count == 0 || n < count) && units[n]) ++n;
  bytes = dv::utf16ToUtf8(std::u16string_view(units, n));
}

void odCpNarrowToWide(OdCodePageId id, const char* bytes, size_t length, std::u16string& units) {
  units.clear();
  if (!bytes || length == 0) return;
  const OdCodePageId requested = id;
  id = resolveSystem(id);
  if (id == CP_UTF_8) {
    if (odCpUtf8ToWide(bytes, length, units)) {
      // The UTF-8 walk converts embedded NULs; the text ends at the first one.
      const size_t nul = units.find(u'\0');
      if (nul != std::u16string::npos) units.resize(nul);
      return;
    }
    units.clear();
    if (requested == CP_UTF_8) {
      const OdCodePageId sys = odCpSystemCodePage();
      if (sys != CP_CNT) id = sys;
    }
  }
  const OdCodePageId c = odCpCanonical(id);
  const SingleByteDecoding& sb = singleByteDecoding(c < CP_CNT ? c : CP_UNDEFINED);
  const dv::CodePageTable* platform = dv::findCodePageTable(odCpToWindowsCodePage(c));
  const OdChar digit = odCpToMifDigit(c);

  units.resize(8 * length + 1);
  OdChar* out = units.data();
  const OdUInt8* p = reinterpret_cast<const OdUInt8*>(bytes);
  size_t i = 0;
  while (i < length && p[i] != 0) {
    const OdUInt8 b = p[i];
    if (b < 0x80) {
      if (b == '\\') {
        OdChar u;
        OdCodePageId escId;
        OdUInt32 code;
        if (parseUnicodeEscape(bytes + i, length - i, u)) {
          *out++ = u;
          i += 7;
          continue;
        }
        if (parseMultibyteEscape(bytes + i, length - i, escId, code)) {
          if (odCpDecodeChar(code, escId, u) == eOk)
            *out++ = u;
          else
            for (int k = 0; k < 8; ++k) *out++ = p[i + k];
          i += 8;
          continue;
        }
      }
      *out++ = b;
      ++i;
      continue;
    }
    if (sb.lead[b - 0x80]) {
      if (i + 1 < length && p[i + 1] != 0) {
        const OdUInt32 code = (OdUInt32(b) << 8) | p[i + 1];
        i += 2;
        char16_t u = 0;
        if (platform && dv::decodeChar(*platform, code, u) && u != 0 && u != '?')
          *out++ = u;
        else if (digit) {
          const OdChar head[4] = {'\\', 'M', '+', digit};
          for (OdChar h : head) *out++ = h;
          for (int shift = 12; shift >= 0; shift -= 4) *out++ = static_cast<OdChar>(kHexUpper[(code >> shift) & 0xF]);
        } else
          *out++ = static_cast<OdChar>(code);
        continue;
      }
      // A lead byte at the end: try it alone in the ANSI code page.
      OdChar u = 0;
      if (odCpDecodeChar(b, CP_ASCII, u) == eOk && u != 0 && u != '?') {
        *out++ = u;
        ++i;
        continue;
      }
    }
    *out++ = sb.unit[b - 0x80];
    ++i;
  }
  units.resize(static_cast<size_t>(out - units.data()));
}

void odCpWideToNarrow(OdCodePageId id, const OdChar* units, size_t length, std::string& bytes) {
  bytes.clear();
  if (!units || length == 0) return;
  id = resolveSystem(id);
  if (id == CP_UTF_8) {
    odCpWideToUtf8(units, length, bytes);
    return;
  }
  // The conversion of odCpEncodeChar (without tryAnsi), prepared once for the text.
  const OdCodePageId c = odCpCanonical(id);
  const dv::CodePageTable* platform = dv::findCodePageTable(odCpToWindowsCodePage(c));
  const OdCodePageRecord& row = odCpRecord(c);
  const bool useUpperHalf = row.fallbackReady || row.ownTable;

  bytes.resize(8 * length + 1);
  char* out = bytes.data();
  for (size_t i = 0; i < length && units[i] != 0; ++i) {
    const OdChar u = units[i];
    if (u < 0x80) {
      *out++ = static_cast<char>(u);
      continue;
    }
    OdUInt32 code = 0;
    bool ok;
    if (platform) {
      ok = dv::encodeChar(*platform, u, code) != 0;
      if (!ok && useUpperHalf) {
        for (int k = 0; k < 128 && !ok; ++k) {
          if (row.upperHalf[k] == u) {
            code = 0x80 + static_cast<OdUInt32>(k);
            ok = true;
          }
        }
      }
    } else
      ok = odCpEncodeChar(u, id, code, false) == eOk;
    if (ok) {
      if (code >> 8) *out++ = static_cast<char>((code >> 8) & 0xFF);
      *out++ = static_cast<char>(code & 0xFF);
    } else {
      *out++ = '\\';
      *out++ = 'U';
      *out++ = '+';
      for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHexUpper[(u >> shift) & 0xF];
    }
  }
  bytes.resize(static_cast<size_t>(out - bytes.data()));
}

std::u16string odCpExpandEscapes(std::u16string_view text) {
  if (text.find(u"\\U+") == std::u16string_view::npos && text.find(u"\\M+") == std::u16string_view::npos)
    return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] != 0) {
    if (text[i] == '\\') {
      OdChar u;
      OdCodePageId escId;
      OdUInt32 code;
      if (parseUnicodeEscape(text.data() + i, n - i, u)) {
        out.push_back(u);
        i += 7;
        continue;
      }
      if (parseMultibyteEscape(text.data() + i, n - i, escId, code) && odCpDecodeChar(code, escId, u) == eOk) {
        out.push_back(u);
        i += 8;
        continue;
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

bool odParseUnicodeEscapeWide(const OdChar* text, OdChar& unit) {
  if (!text) return false;
  // Stops at the NUL: each check fails before reading past it.
  size_t n = 0;
  while (n < 7 && text[n]) ++n;
  return parseUnicodeEscape(text, n, unit);
}

double odTextChecksumNarrow(const char* text, size_t length) {
  double sum = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const OdUInt32 product =
        static_cast<OdUInt32>(i + 1) * static_cast<OdUInt32>(static_cast<OdInt32>(static_cast<OdInt8>(text[i])));
    sum += static_cast<double>(static_cast<OdInt32>(product));
  }
  return sum;
}

double odTextChecksumWide(const OdChar* text, size_t length) {
  double sum = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const OdUInt32 product = static_cast<OdUInt32>(i + 1) * static_cast<OdUInt32>(text[i]);
    sum += static_cast<double>(static_cast<OdInt32>(product));
  }
  return sum;
}
