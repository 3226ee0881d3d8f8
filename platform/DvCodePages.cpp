#include "platform/DvCodePages.h"

#include <memory>
#include <mutex>

namespace dv {
namespace {
struct DbcsLeadRow {
  uint8_t isLead;      // the byte leads a double-byte character
  uint8_t firstTrail;  // trail bytes firstTrail..lastTrail have entries in the pool
  uint8_t lastTrail;   // (none when firstTrail > lastTrail)
  uint32_t offset;     // index of firstTrail's entry in the pool
};

struct DbcsPreferred {
  char16_t unit;
  uint16_t code;
};

struct DbcsTable {
  uint32_t codePage;
  const char16_t* single;   // bytes 0x80..0xFF that stand alone
  const DbcsLeadRow* rows;  // lead bytes 0x80..0xFF
  const char16_t* pool;
  const DbcsPreferred* preferred;  // encodings that win over the lowest decoding code
  size_t preferredCount;
};

#include "platform/DvCodePageSbcs.inc"
#include "platform/DvCodePageDbcs932.inc"
#include "platform/DvCodePageDbcs936.inc"
#include "platform/DvCodePageDbcs949.inc"
#include "platform/DvCodePageDbcs950.inc"
#include "platform/DvCodePageDbcs1361.inc"

const DbcsTable* const kDbcsTables[] = {&kDbcs932, &kDbcs936, &kDbcs949, &kDbcs950, &kDbcs1361};

constexpr size_t kSbcsCount = sizeof(kSbcsTables) / sizeof(kSbcsTables[0]);
constexpr size_t kDbcsCount = sizeof(kDbcsTables) / sizeof(kDbcsTables[0]);

// A built-in code page: either single-byte or double-byte.
struct CodePageRef {
  const char16_t* sbcs = nullptr;
  const DbcsTable* dbcs = nullptr;
  size_t slot = 0;  // index of its reverse table
  explicit operator bool() const { return sbcs || dbcs; }
};

CodePageRef findCodePage(uint32_t codePage) {
  codePage = resolveCodePage(codePage);
  // The code page asked for last, per thread.
  thread_local uint32_t lastCodePage = 0;
  thread_local CodePageRef lastRef;
  if (codePage == lastCodePage && lastRef) return lastRef;
  CodePageRef ref;
  for (size_t i = 0; i < kSbcsCount && !ref; ++i)
    if (kSbcsTables[i].codePage == codePage) ref = CodePageRef{kSbcsTables[i].upperHalf, nullptr, i};
  for (size_t i = 0; i < kDbcsCount && !ref; ++i)
    if (kDbcsTables[i]->codePage == codePage) ref = CodePageRef{nullptr, kDbcsTables[i], kSbcsCount + i};
  if (ref) {
    lastCodePage = codePage;
    lastRef = ref;
  }
  return ref;
}

inline bool dbcsDecode(const DbcsTable& t, uint32_t code, char16_t& unit) {
  if (code < 0x80) {
    unit = static_cast<char16_t>(code);
    return true;
  }
  if (code < 0x100) {
    if (t.rows[code - 0x80].isLead) return false;
    unit = t.single[code - 0x80];
    return unit != 0;
  }
  const uint32_t lead = code >> 8, trail = code & 0xFF;
  if (lead < 0x80 || lead > 0xFF) return false;
  const DbcsLeadRow& row = t.rows[lead - 0x80];
  if (!row.isLead || trail < row.firstTrail || trail > row.lastTrail) return false;
  unit = t.pool[row.offset + (trail - row.firstTrail)];
  return unit != 0;
}

// Reverse tables (unit -> code, 0 = none), built on first use of each code page.
struct ReverseTable {
  std::once_flag once;
  std::unique_ptr<uint16_t[]> codes;
};
ReverseTable g_reverse[kSbcsCount + kDbcsCount];

const uint16_t* reverseTable(const CodePageRef& ref) {
  ReverseTable& r = g_reverse[ref.slot];
  std::call_once(r.once, [&]() {
    auto codes = std::make_unique<uint16_t[]>(0x10000);
    if (ref.sbcs) {
      // The lowest byte that decodes to a unit encodes it.
      for (int i = 127; i >= 0; --i)
        if (ref.sbcs[i]) codes[ref.sbcs[i]] = static_cast<uint16_t>(0x80 + i);
    } else {
      const DbcsTable& t = *ref.dbcs;
      for (int lead = 0xFF; lead >= 0x80; --lead) {
        const DbcsLeadRow& row = t.rows[lead - 0x80];
        if (!row.isLead) continue;
        for (int trail = row.lastTrail; trail >= row.firstTrail; --trail) {
          const char16_t u = t.pool[row.offset + (trail - row.firstTrail)];
          if (u) codes[u] = static_cast<uint16_t>(lead * 256 + trail);
        }
      }
      for (int i = 127; i >= 0; --i)
        if (t.single[i] && !t.rows[i].isLead) codes[t.single[i]] = static_cast<uint16_t>(0x80 + i);
      for (size_t i = 0; i < t.preferredCount; ++i) codes[t.preferred[i].unit] = t.preferred[i].code;
    }
    for (int c = 0; c < 0x80; ++c) codes[c] = 0;  // ASCII never goes through the table
    r.codes = std::move(codes);
  });
  return r.codes.get();
}
}  // namespace

// The prepared form: the code page and its reverse table.
class CodePageTable {
public:
  CodePageRef ref;
  const uint16_t* reverse = nullptr;
};

namespace {
std::once_flag g_preparedOnce[kSbcsCount + kDbcsCount];
CodePageTable g_prepared[kSbcsCount + kDbcsCount];
}  // namespace

const CodePageTable* findCodePageTable(uint32_t codePage) {
  const CodePageRef ref = findCodePage(codePage);
  if (!ref) return nullptr;
  std::call_once(g_preparedOnce[ref.slot], [&ref] {
    g_prepared[ref.slot].ref = ref;
    g_prepared[ref.slot].reverse = reverseTable(ref);
  });
  return &g_prepared[ref.slot];
}

bool isLeadByte(const CodePageTable& table, uint8_t byte) {
  return byte >= 0x80 && table.ref.dbcs && table.ref.dbcs->rows[byte - 0x80].isLead;
}

bool decodeChar(const CodePageTable& table, uint32_t code, char16_t& unit) {
  if (code < 0x80) {
    unit = static_cast<char16_t>(code);
    return true;
  }
  if (table.ref.dbcs) return dbcsDecode(*table.ref.dbcs, code, unit);
  if (code >= 0x100) return false;
  unit = table.ref.sbcs[code - 0x80];
  return unit != 0;
}

int encodeChar(const CodePageTable& table, char16_t unit, uint32_t& code) {
  if (unit < 0x80) {
    code = unit;
    return 1;
  }
  const uint16_t c = table.reverse[unit];
  if (c == 0) return 0;
  code = c;
  return c >= 0x100 ? 2 : 1;
}

uint32_t ansiCodePage() {
  return 1252;
}
uint32_t oemCodePage() {
  return 437;
}

uint32_t resolveCodePage(uint32_t codePage) {
  switch (codePage) {
    case kCodePageAnsi:
    case kCodePageThreadAnsi:
      return ansiCodePage();
    case kCodePageOem:
      return oemCodePage();
    case kCodePageMac:
      return 10000;
    default:
      return codePage;
  }
}

bool isValidCodePage(uint32_t codePage) {
  // IsValidCodePage does not accept the pseudo numbers.
  if (codePage <= kCodePageThreadAnsi) return false;
  return codePage == kCodePageUtf8 || static_cast<bool>(findCodePage(codePage));
}

bool isLeadByte(uint32_t codePage, uint8_t byte) {
  if (byte < 0x80) return false;
  const CodePageRef ref = findCodePage(codePage);
  return ref.dbcs && ref.dbcs->rows[byte - 0x80].isLead;
}

bool decodeChar(uint32_t codePage, uint32_t code, char16_t& unit) {
  if (code < 0x80) {
    unit = static_cast<char16_t>(code);
    return true;
  }
  codePage = resolveCodePage(codePage);
  if (codePage == kCodePageUtf8) {
    // Only a complete two-byte sequence is one character of at most two bytes.
    const uint32_t lead = code >> 8, trail = code & 0xFF;
    if (lead >= 0xC2 && lead <= 0xDF && (trail & 0xC0) == 0x80) {
      unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
      return true;
    }
    return false;
  }
  const CodePageRef ref = findCodePage(codePage);
  if (ref.sbcs) {
    if (code >= 0x100) return false;
    unit = ref.sbcs[code - 0x80];
    return unit != 0;
  }
  if (ref.dbcs) return dbcsDecode(*ref.dbcs, code, unit);
  return false;
}

int encodeChar(uint32_t codePage, char16_t unit, uint32_t& code) {
  if (unit < 0x80) {
    code = unit;
    return 1;
  }
  codePage = resolveCodePage(codePage);
  if (codePage == kCodePageUtf8) {
    if (unit >= 0x800) return 0;
    code = ((0xC0u | (unit >> 6)) << 8) | (0x80u | (unit & 0x3F));
    return 2;
  }
  const CodePageRef ref = findCodePage(codePage);
  if (!ref) return 0;
  const uint16_t c = reverseTable(ref)[unit];
  if (c == 0) return 0;
  code = c;
  return c >= 0x100 ? 2 : 1;
}

const char16_t* upperHalfTable(uint32_t codePage) {
  const CodePageRef ref = findCodePage(codePage);
  if (ref.sbcs) return ref.sbcs;
  if (ref.dbcs) return ref.dbcs->single;
  return nullptr;
}
}  // namespace dv
