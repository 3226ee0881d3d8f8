#include "sdk/runtime/base/OdAnsiString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"

namespace {
std::string str(const OdAnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.getLength()));
}
}  // namespace

TEST(OdAnsiString, EmptyStringsShareTheEmptyHeader) {
  OdAnsiString a;
  OdAnsiString b("");
  OdAnsiString c(static_cast<const char*>(nullptr));
  EXPECT_EQ(a.c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(b.c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(c.c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(a.refCount(), -1);
  EXPECT_EQ(a.codePage(), 0u);
  EXPECT_EQ(reinterpret_cast<const char*>(a.getRep()) + 16, a.c_str());
  OdAnsiString d(a);
  EXPECT_EQ(d.c_str(), OdAnsiString::emptyChars());
}

TEST(OdAnsiString, CopySharesBufferAndCodePage) {
  OdAnsiString a("text", CP_ANSI_1251);
  OdAnsiString b(a);
  EXPECT_EQ(a.c_str(), b.c_str());
  EXPECT_EQ(a.refCount(), 2);
  EXPECT_EQ(b.codepage(), CP_ANSI_1251);
  b.setCharAt(0, 'T');
  EXPECT_EQ(str(a), "text");
  EXPECT_EQ(str(b), "Text");
  EXPECT_EQ(b.codepage(), CP_ANSI_1251);  // private copy keeps the code page
  EXPECT_EQ(a.refCount(), 1);
}

TEST(OdAnsiString, LockedCopyIsPrivateWithCodePageZero) {
  OdAnsiString a("locked", CP_ANSI_1252);
  char* buf = a.lockWritableBuffer();
  EXPECT_EQ(a.refCount(), -1);
  buf[0] = 'L';
  OdAnsiString b(a);
  EXPECT_NE(b.c_str(), a.c_str());
  EXPECT_EQ(str(b), "Locked");
  EXPECT_EQ(b.codePage(), 0u);
  OdAnsiString c;
  c = a;
  EXPECT_NE(c.c_str(), a.c_str());
  a.unlockWritableBuffer();
  EXPECT_EQ(a.refCount(), 1);
  c = a;
  EXPECT_EQ(c.c_str(), a.c_str());
  // Destroying a locked string frees it (checked by the address sanitizer).
  auto* locked = new OdAnsiString("x");
  locked->lockWritableBuffer();
  delete locked;
}

TEST(OdAnsiString, Construction) {
  EXPECT_EQ(str(OdAnsiString("abcdef", 3)), "abc");
  EXPECT_EQ(OdAnsiString("abc", 0).c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(OdAnsiString("", CP_UTF_8).codePage(), 0u);  // not recorded for empty text
  EXPECT_EQ(OdAnsiString("ab", 2, CP_UTF_8).codepage(), CP_UTF_8);
  EXPECT_EQ(str(OdAnsiString('z', 3)), "zzz");
  EXPECT_TRUE(OdAnsiString('z', -1).isEmpty());
  EXPECT_THROW(OdAnsiString("abc", -2), OdError);
  EXPECT_THROW(OdAnsiString(static_cast<const char*>(nullptr), 2), OdError);
}

TEST(OdAnsiString, SetCodePageOnEmptyString) {
  OdAnsiString a;
  a.setCodePage(CP_ANSI_1250);
  EXPECT_NE(a.c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(a.getLength(), 0);
  EXPECT_EQ(a.codepage(), CP_ANSI_1250);
  EXPECT_EQ(a.refCount(), 1);
  a = "x";
  EXPECT_EQ(a.codepage(), CP_ANSI_1250);  // the private buffer is reused

  // Changing the code page of a shared string leaves the other copies alone.
  OdAnsiString b("text", CP_ANSI_1251);
  OdAnsiString c(b);
  c.setCodePage(CP_UTF_8);
  EXPECT_EQ(b.codepage(), CP_ANSI_1251);
  EXPECT_EQ(c.codepage(), CP_UTF_8);
  EXPECT_EQ(str(c), "text");
}

TEST(OdAnsiString, FromWideString) {
  // A wide string built from narrow text shares its narrow form.
  OdString fromNarrow("caf\xE9", CP_ANSI_1252);
  OdAnsiString shared;
  shared.assignString(fromNarrow);
  EXPECT_EQ(str(shared), "caf\xE9");
  EXPECT_EQ(shared.codepage(), CP_ANSI_1252);
  EXPECT_EQ(shared.refCount(), 2);

  // Without a narrow form: converted, no code page recorded.
  OdString wide(u"caf\u00E9");
  OdAnsiString conv;
  conv.assignString(wide);
  EXPECT_EQ(conv.codePage(), 0u);
  EXPECT_EQ(str(conv), "caf\xE9");  // the system code page is 1252

  OdAnsiString utf8(wide, CP_UTF_8);
  EXPECT_EQ(str(utf8), "caf\xC3\xA9");
  EXPECT_EQ(utf8.codepage(), CP_UTF_8);
  // The narrow form in another code page is converted again.
  OdAnsiString again = OdAnsiString::constructFromString(fromNarrow, CP_UTF_8);
  EXPECT_EQ(str(again), "caf\xC3\xA9");
  // Code page 0 on either side takes the narrow form as it is.
  EXPECT_EQ(OdAnsiString::constructFromString(fromNarrow, 0).c_str(), shared.c_str());
}

TEST(OdAnsiString, AssignForms) {
  OdAnsiString a("abc");
  const char* buf = a.c_str();
  a = "xy";  // private and large enough: reused
  EXPECT_EQ(a.c_str(), buf);
  EXPECT_EQ(str(a), "xy");
  a.assignChar('q');
  EXPECT_EQ(str(a), "q");
  a.assignChars(nullptr);
  EXPECT_TRUE(a.isEmpty());
  OdAnsiString e;
  e.assignChar('c');
  EXPECT_EQ(str(e), "c");
  // Assigning a part of itself.
  OdAnsiString self("abcdef");
  self.assignRange(3, self.c_str() + 2);
  EXPECT_EQ(str(self), "cde");
}

TEST(OdAnsiString, AppendKeepsCodePage) {
  OdAnsiString a("ab", CP_ANSI_1253);
  OdAnsiString copy(a);
  a += "cd";
  EXPECT_EQ(str(a), "abcd");
  EXPECT_EQ(a.codepage(), CP_ANSI_1253);
  EXPECT_EQ(str(copy), "ab");
  a.append(a);
  EXPECT_EQ(str(a), "abcdabcd");
  a.appendChars(nullptr);
  EXPECT_EQ(a.getLength(), 8);
  // A NUL byte counts like any other.
  a.appendChar('\0');
  EXPECT_EQ(a.getLength(), 9);
  EXPECT_EQ(std::strlen(a.c_str()), 8u);
  EXPECT_EQ(a.codepage(), CP_ANSI_1253);
}

TEST(OdAnsiString, Concatenation) {
  OdAnsiString a("ab", CP_UTF_8);
  OdAnsiString r = a + "cd";
  EXPECT_EQ(str(r), "abcd");
  EXPECT_EQ(r.codePage(), 0u);
  EXPECT_EQ(str("x" + a), "xab");
  EXPECT_EQ(odAnsiStringConcatChar(a, '\0').getLength(), 3);
  EXPECT_EQ(odAnsiStringConcat(OdAnsiString(), OdAnsiString()).c_str(), OdAnsiString::emptyChars());
}

TEST(OdAnsiString, SubstringsKeepCodePage) {
  const OdAnsiString s("abcdef", CP_ANSI_1254);
  EXPECT_EQ(str(s.midPart(-3, 2)), "ab");
  EXPECT_EQ(s.midPart(0, 100).c_str(), s.c_str());
  EXPECT_TRUE(s.midPart(7, 1).isEmpty());
  EXPECT_EQ(str(s.midPart(2, 3)), "cde");
  EXPECT_EQ(s.midPart(2, 3).codepage(), CP_ANSI_1254);
  EXPECT_EQ(str(s.midPartFrom(4)), "ef");
  EXPECT_EQ(str(s.leftPart(2)), "ab");
  EXPECT_EQ(s.leftPart(2).codepage(), CP_ANSI_1254);
  EXPECT_TRUE(s.leftPart(0).isEmpty());
  EXPECT_EQ(s.leftPart(10).c_str(), s.c_str());
  EXPECT_EQ(str(s.rightPart(3)), "def");
}

TEST(OdAnsiString, Search) {
  const OdAnsiString s("abcabc");
  EXPECT_EQ(s.findChar('c'), 2);
  EXPECT_EQ(OdAnsiString().findChar('a'), -1);
  EXPECT_EQ(s.findCharFrom('a', 1), 3);
  EXPECT_EQ(s.findCharFrom('a', -1), 0);
  EXPECT_EQ(s.findCharFrom('a', 6), -1);
  EXPECT_EQ(s.find("ca"), 2);
  EXPECT_EQ(s.findFrom("ab", 1), 3);
  EXPECT_EQ(s.findFrom("ab", 7), -1);
  EXPECT_EQ(s.findLastChar('b'), 4);
  EXPECT_EQ(s.findLastChar('z'), -1);
}

TEST(OdAnsiString, Edits) {
  OdAnsiString s("abcdef", CP_ANSI_1252);
  EXPECT_EQ(s.deleteChars(2, 100), 2);
  EXPECT_EQ(str(s), "ab");
  EXPECT_EQ(s.codepage(), CP_ANSI_1252);
  EXPECT_EQ(s.insertChar(1, '-'), 3);
  EXPECT_EQ(s.insertChar(10, '!'), 4);
  EXPECT_EQ(str(s), "a-b!");
  EXPECT_EQ(s.replaceChar('-', '+'), 1);
  EXPECT_EQ(s.replaceChar('+', '+'), 0);
  EXPECT_EQ(s.removeChar('!'), 1);
  EXPECT_EQ(str(s), "a+b");
  EXPECT_EQ(s.replace("+", "<>"), 1);
  EXPECT_EQ(str(s), "a<>b");
  EXPECT_EQ(s.replace("", "x"), 0);
  EXPECT_EQ(s.codepage(), CP_ANSI_1252);
  s.toUpperCase();
  EXPECT_EQ(str(s), "A<>B");
  s.toLowerCase();
  EXPECT_EQ(str(s), "a<>b");

  OdAnsiString t("\t  text  ");
  t.trimLeadingSpace();  // only the space byte is white space here
  EXPECT_EQ(str(t), "\t  text  ");
  t.trimTrailingSpace();
  EXPECT_EQ(str(t), "\t  text");
  OdAnsiString u("  x..");
  u.trimLeadingSpace().trimTrailingChar('.');
  EXPECT_EQ(str(u), "x");
}

TEST(OdAnsiString, MakeEmptyAndBuffers) {
  OdAnsiString a("abc");
  OdAnsiString b(a);
  a.makeEmpty();
  EXPECT_EQ(a.c_str(), OdAnsiString::emptyChars());
  EXPECT_EQ(str(b), "abc");

  OdAnsiString locked("abc");
  char* buf = locked.lockWritableBuffer();
  locked.makeEmpty();
  EXPECT_EQ(locked.c_str(), buf);  // a locked buffer keeps its memory
  EXPECT_EQ(locked.getLength(), 0);
  locked.unlockWritableBuffer();

  OdAnsiString w("xy", CP_UTF_8);
  char* p = w.writableBuffer(8);
  EXPECT_GE(w.getAllocLength(), 8);
  EXPECT_EQ(w.codepage(), CP_UTF_8);
  p[2] = 'z';
  p[3] = 0;
  EXPECT_EQ(w.commitBuffer(), 3);
  EXPECT_EQ(str(w), "xyz");
  p = w.bufferWithLength(2);
  EXPECT_EQ(w.codePage(), 0u);
  EXPECT_EQ(str(w), "xy");
}

TEST(OdAnsiString, Format) {
  OdAnsiString s;
  s.format("%s|%ls|%I64d|%5.1f", "narrow", u"wide", static_cast<OdInt64>(1) << 40, 2.25);
  EXPECT_EQ(str(s), "narrow|wide|1099511627776|  2.3");
  s.format("%e", 1.5e-7);
  EXPECT_EQ(str(s), "1.500000e-007");
  std::string big(3000, 'q');
  s.format("%s%s", big.c_str(), big.c_str());
  EXPECT_EQ(s.getLength(), 6000);

  auto estimate = [](const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = odAnsiStringFormatLength(fmt, args);
    va_end(args);
    return n;
  };
  EXPECT_EQ(estimate("ab%%"), 3);
  EXPECT_EQ(estimate("%s", "abcd"), 4);
  EXPECT_EQ(estimate("%ls", u"abcdef"), 6);
  EXPECT_EQ(estimate("%s", static_cast<const char*>(nullptr)), 6);
}

TEST(OdAnsiString, Compare) {
  EXPECT_EQ(OdAnsiString("abc").compare("abd"), -1);
  EXPECT_EQ(OdAnsiString("abd").compare("abc"), 1);
  EXPECT_EQ(OdAnsiString("abc").compare(nullptr), 1);
  EXPECT_TRUE(OdAnsiString("x") == "x");
  EXPECT_TRUE(OdAnsiString("a") < OdAnsiString("b"));
}

// Random edits on shared narrow strings, checked against std::string; code
// pages travel with the buffers they belong to.
TEST(OdAnsiString, RandomEditsMatchModel) {
  std::mt19937 rng(4242);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<OdAnsiString> strings(4);
  std::vector<std::string> model(4);
  for (int step = 0; step < 4000; ++step) {
    const int i = pick(4);
    const int j = pick(4);
    OdAnsiString& s = strings[i];
    std::string& m = model[i];
    const int len = static_cast<int>(m.size());
    const char ch = static_cast<char>('a' + pick(4));
    switch (pick(10)) {
      case 0:
        s = strings[j];
        m = model[j];
        break;
      case 1:
        s += ch;
        m += ch;
        break;
      case 2: {
        const int at = pick(len + 3) - 1;
        s.insertChar(at, ch);
        m.insert(static_cast<size_t>(std::clamp(at, 0, len)), 1, ch);
        break;
      }
      case 3: {
        const int at = pick(len + 2);
        const int n = pick(4);
        s.deleteChars(at, n);
        if (at < len && n > 0) m.erase(static_cast<size_t>(at), static_cast<size_t>(std::min(n, len - at)));
        break;
      }
      case 4: {
        const char to = static_cast<char>('a' + pick(4));
        s.replaceChar(ch, to);
        if (ch != to) std::replace(m.begin(), m.end(), ch, to);
        break;
      }
      case 5: {
        const char pattern[2] = {ch, 0};
        s.replace(pattern, "xy");
        for (size_t p = m.find(ch); p != std::string::npos; p = m.find(ch, p + 2)) m.replace(p, 1, "xy");
        break;
      }
      case 6:
        s.removeChar(ch);
        m.erase(std::remove(m.begin(), m.end(), ch), m.end());
        break;
      case 7:
        if (len > 8) {
          s = s.midPart(2, len / 2);
          m = m.substr(2, static_cast<size_t>(len / 2));
        }
        break;
      case 8:
        s.append(strings[j]);
        m += model[j];
        break;
      default:
        s.trimTrailingChar(ch);
        while (!m.empty() && m.back() == ch) m.pop_back();
        break;
    }
    if (m.size() > 200) {
      s.makeEmpty();
      m.clear();
    }
    for (int k = 0; k < 4; ++k) ASSERT_EQ(str(strings[k]), model[k]) << "step " << step;
  }
}
