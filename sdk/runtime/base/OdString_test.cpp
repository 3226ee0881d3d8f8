#include "sdk/runtime/base/OdString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdError.h"

namespace {
std::u16string str(const OdString& s) {
  return std::u16string(s.c_str(), static_cast<size_t>(s.getLength()));
}
}  // namespace

TEST(OdString, DefaultAndEmptyShareTheEmptyRepresentation) {
  OdString a;
  OdString b(u"");
  OdString c(static_cast<const OdChar*>(nullptr));
  EXPECT_EQ(a.rep(), OdString::emptyRep());
  EXPECT_EQ(b.rep(), OdString::emptyRep());
  EXPECT_EQ(c.rep(), OdString::emptyRep());
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(a.getLength(), 0);
  EXPECT_EQ(a.c_str()[0], 0);
  EXPECT_STREQ(a.ansiChars(), "");
  EXPECT_EQ(a.ansiLength(), 0);
  EXPECT_EQ(a.refCount(), -1);
  OdString d(a);
  EXPECT_EQ(d.rep(), OdString::emptyRep());
}

TEST(OdString, CopySharesAndWriteSeparates) {
  OdString a(u"hello");
  OdString b(a);
  EXPECT_EQ(a.rep(), b.rep());
  EXPECT_EQ(a.refCount(), 2);
  b.setCharAt(0, u'J');
  EXPECT_EQ(str(a), u"hello");
  EXPECT_EQ(str(b), u"Jello");
  EXPECT_EQ(a.refCount(), 1);
  EXPECT_EQ(b.refCount(), 1);

  OdString c;
  c = a;
  EXPECT_EQ(c.rep(), a.rep());
  c += u'!';
  EXPECT_EQ(str(a), u"hello");
  EXPECT_EQ(str(c), u"hello!");
}

TEST(OdString, MoveLeavesSourceEmpty) {
  OdString a(u"abc");
  const OdStringRep* rep = a.rep();
  OdString b(std::move(a));
  EXPECT_EQ(b.rep(), rep);
  EXPECT_TRUE(a.isEmpty());  // NOLINT(bugprone-use-after-move)
  OdString c(u"x");
  c = std::move(b);
  EXPECT_EQ(c.rep(), rep);
  EXPECT_EQ(str(c), u"abc");
}

TEST(OdString, LockedStringsAreCopiedNotShared) {
  OdString a(u"abcdef");
  OdChar* buf = a.lockWritableBuffer();
  EXPECT_EQ(a.refCount(), -1);
  buf[3] = 0;  // an embedded NUL: copies end there
  OdString b(a);
  EXPECT_NE(b.rep(), a.rep());
  EXPECT_EQ(str(b), u"abc");
  EXPECT_EQ(a.refCount(), -1);
  OdString c;
  c = a;
  EXPECT_NE(c.rep(), a.rep());
  a.unlockWritableBuffer();
  EXPECT_EQ(a.refCount(), 1);
  OdString d(a);
  EXPECT_EQ(d.rep(), a.rep());
  EXPECT_EQ(a.refCount(), 2);
}

TEST(OdString, DestroyingALockedStringFreesIt) {
  // Checked by the address sanitizer: no leak, no double free.
  auto* s = new OdString(u"locked");
  s->lockWritableBuffer();
  delete s;
}

TEST(OdString, StaticRepresentationIsNotSharedOrFreed) {
  static const OdChar text[] = u"static text";
  OdStringRep rep;
  OdString::initStaticRep(rep, text);
  {
    OdString s;
    s.setStatic(&rep);
    EXPECT_EQ(s.refCount(), -2);
    EXPECT_EQ(s.c_str(), text);
    OdString copy(s);
    EXPECT_NE(copy.rep(), &rep);
    EXPECT_EQ(str(copy), u"static text");
    EXPECT_STREQ(s.ansiChars(), "static text");
    // Assigning a text re-points the static representation.
    static const OdChar other[] = u"other";
    s = other;
    EXPECT_STREQ(s.ansiChars(), "other");
    EXPECT_EQ(s.c_str(), other);
    EXPECT_EQ(s.getLength(), 5);
    // Formatting into it gives the string its own copy of the result.
    OdString f;
    f.setStatic(&rep);
    f.format(u"%d", 12345);
    EXPECT_NE(f.rep(), &rep);
    EXPECT_EQ(str(f), u"12345");
    // A change detaches it.
    s += u"!";
    EXPECT_NE(s.rep(), &rep);
    EXPECT_EQ(str(s), u"other!");
  }
  EXPECT_EQ(rep.nRefs.load(), -2);
  delete rep.ansiString;  // the owner of a static representation frees its narrow form
}

TEST(OdString, NarrowTextKeepsNarrowFormUntilWideNeeded) {
  OdString s("abc\xE9", CP_ANSI_1252);
  EXPECT_FALSE(s.hasWideForm());
  EXPECT_TRUE(s.hasAnsiForm());
  EXPECT_FALSE(s.isEmpty());
  EXPECT_STREQ(s.ansiChars(), "abc\xE9");  // the bytes it was built from
  EXPECT_FALSE(s.hasWideForm());
  EXPECT_EQ(s.getLength(), 4);
  EXPECT_TRUE(s.hasWideForm());
  EXPECT_EQ(str(s), u"abc\u00E9");
  EXPECT_EQ(s.compareChars("abc\xE9"), 0);
  EXPECT_EQ(s.compareChars("abd"), -1);
  EXPECT_EQ(s.compareChars("ab"), 1);
}

TEST(OdString, NarrowWithLengthAndFromAnsiString) {
  OdString s("hello world", 5, CP_UTF_8);
  EXPECT_EQ(str(s), u"hello");
  OdAnsiString a("caf\xC3\xA9", CP_UTF_8);
  OdString w(a);
  EXPECT_EQ(str(w), u"caf\u00E9");
  EXPECT_EQ(OdString(OdAnsiString()).rep(), OdString::emptyRep());
  OdString t;
  t = "xyz";
  EXPECT_FALSE(t.hasWideForm());
  EXPECT_EQ(str(t), u"xyz");
}

TEST(OdString, AnsiCharsMadeFromWideAndCached) {
  OdString s(u"abc");
  EXPECT_FALSE(s.hasAnsiForm());
  EXPECT_STREQ(s.ansiChars(), "abc");
  EXPECT_TRUE(s.hasAnsiForm());
  EXPECT_EQ(s.ansiLength(), 3);
  // Any change drops the narrow form.
  s += u'd';
  EXPECT_FALSE(s.hasAnsiForm());
  EXPECT_STREQ(s.ansiChars(), "abcd");
}

TEST(OdString, ConstructionForms) {
  EXPECT_EQ(str(OdString(u'x', 3)), u"xxx");
  EXPECT_TRUE(OdString(u'x', 0).isEmpty());
  EXPECT_TRUE(OdString(u'x', -5).isEmpty());
  EXPECT_EQ(str(OdString(u"abcdef", 3)), u"abc");
  EXPECT_THROW(OdString(u"abc", -1), OdError);
  EXPECT_THROW(OdString(static_cast<const OdChar*>(nullptr), 2), OdError);
  OdString r(u"keep");
  EXPECT_THROW(r.assignRange(3, nullptr), OdError);
  EXPECT_EQ(str(r), u"keep");
  r.appendRange(3, nullptr);
  EXPECT_EQ(str(r), u"keep");
  const OdChar withNul[] = {u'a', 0, u'b'};
  OdString n(withNul, 3);
  EXPECT_EQ(n.getLength(), 3);
}

TEST(OdString, Comparison) {
  OdString a(u"abc");
  EXPECT_EQ(a.compare(OdString(u"abc")), 0);
  EXPECT_EQ(a.compare(OdString(u"abd")), -1);
  EXPECT_EQ(a.compare(OdString(u"ab")), 1);
  // Units compare as unsigned 16-bit values.
  EXPECT_EQ(OdString(u"\uFFFF").compare(OdString(u"a")), 1);
  EXPECT_EQ(a.compareWide(nullptr), 1);
  EXPECT_TRUE(a == u"abc");
  EXPECT_TRUE(odStringEquals(a, OdString(u"abc")));
  EXPECT_TRUE(odStringNotEquals(a, OdString(u"abC")));
  EXPECT_TRUE(OdString(u"a") < OdString(u"b"));

  EXPECT_EQ(OdString(u"Hello").iCompare(OdString(u"hELLO")), 0);
  EXPECT_EQ(OdString(u"\u00C9t\u00E9").iCompare(u"\u00E9T\u00C9"), 0);
  EXPECT_EQ(OdString(u"a").iCompare(OdString(u"B")), -1);
  EXPECT_EQ(OdString(u"b").iCompare(u"A"), 1);
  EXPECT_EQ(OdString(u"abc").iCompare(u"ABCD"), -1);
  EXPECT_EQ(OdString(u"Stra\u00DFe").iCompare(OdString(u"STRA\u1E9Ee")), 0);
  // Folding beyond ASCII after an ASCII prefix, and surrogate pairs that
  // differ only in their low unit.
  EXPECT_EQ(OdString(u"mark\u212A").iCompare(u"MARKk"), 0);
  EXPECT_EQ(OdString(u"x\U00010400y").iCompare(u"X\U00010428Y"), 0);
  EXPECT_EQ(OdString(u"ab\u00E9").iCompare(u"AB\u00C9z"), -1);
  EXPECT_EQ(OdString(u"b").iCompare(u"a\u00E9"), 1);
}

TEST(OdString, Concatenation) {
  OdString a(u"ab");
  EXPECT_EQ(str(odStringConcat(a, OdString(u"cd"))), u"abcd");
  EXPECT_EQ(odStringConcat(OdString(), OdString()).rep(), OdString::emptyRep());
  EXPECT_EQ(str(a + u"x"), u"abx");
  EXPECT_EQ(str(u"x" + a), u"xab");
  EXPECT_EQ(str(odStringConcatWide(a, nullptr)), u"ab");
  // Concatenating NUL always adds one unit.
  OdString withNul = odStringConcatChar(a, 0);
  EXPECT_EQ(withNul.getLength(), 3);
  // ... but appending NUL appends nothing.
  OdString b(u"ab");
  b.appendChar(0);
  EXPECT_EQ(b.getLength(), 2);
}

TEST(OdString, AppendInPlaceAndSelfAppend) {
  OdString s(u"ab");
  s.append(s);
  EXPECT_EQ(str(s), u"abab");
  s.appendWide(nullptr);
  EXPECT_EQ(str(s), u"abab");
  s.appendChars("cd");
  EXPECT_EQ(str(s), u"ababcd");
  // Appending a tail of itself.
  s.appendWide(s.c_str() + 4);
  EXPECT_EQ(str(s), u"ababcdcd");
  std::u16string expected;
  OdString many;
  for (int i = 0; i < 1000; ++i) {
    many += static_cast<OdChar>(u'a' + i % 26);
    expected.push_back(static_cast<OdChar>(u'a' + i % 26));
  }
  EXPECT_EQ(str(many), expected);
  // A shared string appended to leaves its copy alone.
  OdString shared(u"x");
  OdString copy(shared);
  shared += u"y";
  EXPECT_EQ(str(copy), u"x");
  EXPECT_EQ(str(shared), u"xy");
}

TEST(OdString, Substrings) {
  const OdString s(u"abcdef");
  struct Case {
    int start;
    int n;
    const char16_t* expected;
  };
  const Case mids[] = {{-3, 2, u"ab"}, {0, 100, u"abcdef"}, {2, 2, u"cd"},   {6, 1, u""},
                       {7, 1, u""},    {2, -1, u""},        {4, 100, u"ef"}, {INT_MIN, INT_MAX, u"abcdef"}};
  for (const Case& c : mids) EXPECT_EQ(str(s.midPart(c.start, c.n)), c.expected) << c.start << "," << c.n;
  // The whole string is shared, not copied.
  EXPECT_EQ(s.midPart(0, 100).rep(), s.rep());
  EXPECT_EQ(s.midPart(-3, 6).rep(), s.rep());
  EXPECT_EQ(str(s.midPartFrom(3)), u"def");
  EXPECT_EQ(str(s.midPartFrom(-10)), u"abcdef");
  EXPECT_EQ(str(s.midPartFrom(10)), u"");
  EXPECT_EQ(str(s.leftPart(2)), u"ab");
  EXPECT_EQ(str(s.leftPart(-2)), u"");
  EXPECT_EQ(s.leftPart(6).rep(), s.rep());
  EXPECT_EQ(str(s.rightPart(2)), u"ef");
  EXPECT_EQ(s.rightPart(60).rep(), s.rep());
  EXPECT_EQ(str(s.prefixWithout(u"dc")), u"ab");
  EXPECT_EQ(str(s.prefixWithout(u"xyz")), u"abcdef");

  OdString target(u"old");
  s.copyRangeTo(target, 2, 1, 3);
  EXPECT_EQ(target.getLength(), 5);
  EXPECT_EQ(target.getAt(0), u'b');
  EXPECT_EQ(target.getAt(1), u'c');
  EXPECT_EQ(target.getAt(2), 0);  // the extra characters are cleared
  s.copyRangeTo(target, 0, 0, 0);
  EXPECT_TRUE(target.isEmpty());
}

TEST(OdString, Search) {
  const OdString s(u"abcabc");
  EXPECT_EQ(s.findChar(u'b'), 1);
  EXPECT_EQ(s.findChar(u'z'), -1);
  EXPECT_EQ(OdString().findChar(u'a'), -1);
  EXPECT_EQ(s.findCharFrom(u'b', 2), 4);
  EXPECT_EQ(s.findCharFrom(u'a', -5), 0);
  EXPECT_EQ(s.findCharFrom(u'a', 6), -1);
  EXPECT_EQ(s.findWide(u"ca"), 2);
  EXPECT_EQ(s.findWideFrom(u"bc", 2), 4);
  EXPECT_EQ(s.findWideFrom(u"", 6), 6);  // the empty tail
  EXPECT_EQ(s.findWideFrom(u"a", 7), -1);
  EXPECT_EQ(s.findWide(nullptr), -1);
  EXPECT_EQ(s.findAnyOf(u"xc"), 2);
  EXPECT_EQ(s.findAnyOf(u"xyz"), -1);
  EXPECT_EQ(s.findLastChar(u'a'), 3);
  EXPECT_EQ(s.findLastCharFrom(u'a', 2), 0);
  EXPECT_EQ(s.findLastCharFrom(u'a', -1), -1);
  EXPECT_EQ(s.findLastCharFrom(u'c', 100), 5);
}

TEST(OdString, InsertAndDelete) {
  OdString s(u"abcdef");
  EXPECT_EQ(s.deleteChars(2, 100), 2);
  EXPECT_EQ(str(s), u"ab");
  s = u"abcdef";
  EXPECT_EQ(s.deleteChars(-1, 2), 4);
  EXPECT_EQ(str(s), u"cdef");
  EXPECT_EQ(s.deleteChars(4, 1), 4);
  EXPECT_EQ(s.deleteChars(0, 0), 4);

  s = u"ace";
  EXPECT_EQ(s.insertChar(1, u'b'), 4);
  EXPECT_EQ(s.insertChar(100, u'f'), 5);
  EXPECT_EQ(s.insertChar(-4, u'_'), 6);
  EXPECT_EQ(str(s), u"_abcef");
  EXPECT_EQ(s.insertWide(4, u"d"), 7);
  EXPECT_EQ(str(s), u"_abcdef");
  EXPECT_EQ(s.insertWide(2, nullptr), 7);
  EXPECT_EQ(s.insertWide(2, u""), 7);
  // Inserting a part of itself.
  s = u"xy";
  s.insertWide(1, s.c_str());
  EXPECT_EQ(str(s), u"xxyy");

  OdString shared(u"abc");
  OdString copy(shared);
  shared.insertChar(0, u'>');
  EXPECT_EQ(str(copy), u"abc");
}

TEST(OdString, ReplaceAndRemove) {
  OdString s(u"a.b.c");
  EXPECT_EQ(s.replaceChar(u'.', u'/'), 2);
  EXPECT_EQ(str(s), u"a/b/c");
  EXPECT_EQ(s.replaceChar(u'/', u'/'), 0);
  EXPECT_EQ(s.removeChar(u'/'), 2);
  EXPECT_EQ(str(s), u"abc");
  EXPECT_EQ(s.removeChar(u'z'), 0);

  struct Case {
    const char16_t* text;
    const char16_t* from;
    const char16_t* to;
    int count;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"aXbXc", u"X", u"--", 2, u"a--b--c"}, {u"aaaa", u"aa", u"b", 2, u"bb"},  {u"abc", u"", u"x", 0, u"abc"},
      {u"abc", u"z", u"x", 0, u"abc"},        {u"abab", u"ab", nullptr, 2, u""}, {u"xabx", u"ab", u"", 1, u"xx"},
  };
  for (const Case& c : cases) {
    OdString t(c.text);
    EXPECT_EQ(t.replaceWide(c.from, c.to), c.count) << std::string(c.text, c.text + 4);
    EXPECT_EQ(str(t), c.expected);
  }
  OdString t(u"abab");
  OdString keep(t);
  EXPECT_EQ(t.replaceWide(u"b", u"bbb"), 2);
  EXPECT_EQ(str(t), u"abbbabbb");
  EXPECT_EQ(str(keep), u"abab");
  // Patterns taken from the string itself.
  OdString self(u"abcabc");
  OdString pat(self.leftPart(1));
  EXPECT_EQ(self.replaceWide(self.c_str(), u"x"), 1);
  EXPECT_EQ(str(self), u"x");
}

TEST(OdString, CaseAndReverse) {
  OdString s(u"Hello \u00E9\u0101");
  s.toUpperCase();
  EXPECT_EQ(str(s), u"HELLO \u00C9\u0100");
  s.toLowerCase();
  EXPECT_EQ(str(s), u"hello \u00E9\u0101");
  s.reverseInPlace();
  EXPECT_EQ(str(s), u"\u0101\u00E9 olleh");
}

TEST(OdString, Trims) {
  OdString s(u" \t\u3000 abc \r\n");
  s.trimLeadingSpace();
  EXPECT_EQ(str(s), u"abc \r\n");
  s.trimTrailingSpace();
  EXPECT_EQ(str(s), u"abc");
  s = u"xxabcxx";
  s.trimLeadingChar(u'x');
  EXPECT_EQ(str(s), u"abcxx");
  s.trimTrailingChar(u'x');
  EXPECT_EQ(str(s), u"abc");
  s = u"-+abc+-";
  s.trimLeadingSet(u"+-").trimTrailingSet(u"-+");
  EXPECT_EQ(str(s), u"abc");
  s.trimLeadingSet(nullptr).trimTrailingSet(u"");
  EXPECT_EQ(str(s), u"abc");
  // Nothing to remove: the representation stays shared.
  OdString a(u"abc");
  OdString b(a);
  b.trimLeadingSpace().trimTrailingSpace();
  EXPECT_EQ(a.rep(), b.rep());
  OdString all(u"   ");
  all.trimTrailingSpace();
  EXPECT_TRUE(all.isEmpty());
}

TEST(OdString, MakeEmpty) {
  OdString a(u"abc");
  OdString b(a);
  a.makeEmpty();
  EXPECT_EQ(a.rep(), OdString::emptyRep());
  EXPECT_EQ(str(b), u"abc");
  EXPECT_EQ(b.refCount(), 1);
  OdString narrow("abc");
  narrow.makeEmpty();
  EXPECT_TRUE(narrow.isEmpty());
  OdString locked(u"abc");
  locked.lockWritableBuffer();
  locked.makeEmpty();
  EXPECT_EQ(locked.rep(), OdString::emptyRep());
}

TEST(OdString, BufferAccess) {
  OdString s(u"ab");
  OdString copy(s);
  OdChar* buf = s.writableBuffer(10);
  EXPECT_NE(s.rep(), copy.rep());
  EXPECT_GE(s.getAllocLength(), 10);
  EXPECT_EQ(s.getLength(), 2);
  buf[2] = u'c';
  buf[3] = 0;
  s.commitBuffer();
  EXPECT_EQ(str(s), u"abc");
  s.commitBuffer(1);
  EXPECT_EQ(str(s), u"a");
  buf = s.bufferWithLength(4);
  for (int i = 0; i < 4; ++i) buf[i] = static_cast<OdChar>(u'w' + i);
  EXPECT_EQ(str(s), u"wxyz");
  EXPECT_EQ(str(copy), u"ab");
  // A commit never runs past the buffer.
  OdChar* b2 = s.writableBuffer(4);
  for (int i = 0; i < 4; ++i) b2[i] = u'q';
  s.commitBuffer(1000);
  EXPECT_EQ(s.getLength(), s.getAllocLength());

  OdString e;
  e.bufferWithLength(0);
  e.commitBuffer();
  EXPECT_TRUE(e.isEmpty());
  EXPECT_EQ(OdString::emptyRep()->unicodeBuffer[0], 0);

  OdString p(u"abc");
  OdString pc(p);
  p.prepareOverwrite(2);
  EXPECT_NE(p.rep(), pc.rep());
  EXPECT_EQ(str(pc), u"abc");
}

TEST(OdString, ReleaseReturnsRemainingCount) {
  OdString a(u"abc");
  OdString b(a);
  EXPECT_EQ(a.release(), 1);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(b.release(), 0);
  EXPECT_EQ(odStringReleaseRep(nullptr), 0);
}

TEST(OdString, Format) {
  OdString s;
  s.format(u"%d-%ls-%hs-%c", 42, u"wide", "narrow", u'X');
  EXPECT_EQ(str(s), u"42-wide-narrow-X");
  s.format(u"%I64d %lld %u", static_cast<OdInt64>(-9000000000LL), 123456789012LL, 4000000000u);
  EXPECT_EQ(str(s), u"-9000000000 123456789012 4000000000");
  s.format(u"%.3f %e", 1.5, 1e20);
  EXPECT_EQ(str(s), u"1.500 1.000000e+020");
  s.format(u"%Lf", static_cast<long double>(2.25));
  EXPECT_EQ(str(s), u"2.250000");
  s.format(u"%s", static_cast<const OdChar*>(nullptr));
  EXPECT_EQ(str(s), u"(null)");
  // Long results grow the buffer as needed.
  std::u16string longText(5000, u'z');
  s.format(u"[%ls]%5d", longText.c_str(), 7);
  EXPECT_EQ(s.getLength(), 5007);
  EXPECT_EQ(s.getAt(5002), u' ');
  s.format(u"%08.3f|%-4d|", 3.14159, 5);
  EXPECT_EQ(str(s), u"0003.142|5   |");
  s.format(u"%%");
  EXPECT_EQ(str(s), u"%");
}

TEST(OdString, FormatLengthEstimate) {
  auto estimate = [](const OdChar* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = odStringFormatLength(fmt, args);
    va_end(args);
    return n;
  };
  EXPECT_EQ(estimate(u"%s", static_cast<const OdChar*>(nullptr)), 6);
  EXPECT_EQ(estimate(u"%.2f", 1.0), 321);
  EXPECT_EQ(estimate(u"ab"), 4);
  EXPECT_EQ(estimate(u"%%"), 2);
  EXPECT_EQ(estimate(u"%d", 5), 32);
  EXPECT_EQ(estimate(u"%I64d%s", 5LL, u"abc"), 35);
  EXPECT_EQ(estimate(u"%10s", u"abc"), 10);
  EXPECT_EQ(estimate(u"%.2s", u"abcdef"), 2);
  EXPECT_EQ(estimate(u"%g", 1.0), 128);
  EXPECT_EQ(estimate(u"%*d", 40, 1), 40);
  EXPECT_EQ(estimate(u"%hs", "xyz"), 3);
  EXPECT_EQ(estimate(u"%c", 'a'), 2);
}

TEST(OdString, SharedCopiesAcrossThreads) {
  const OdString source(u"shared between threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&source] {
      for (int i = 0; i < 2000; ++i) {
        OdString copy(source);
        OdString other;
        other = copy;
        if (other.getLength() != source.getLength()) std::abort();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(source.refCount(), 1);
}

TEST(OdString, CachedFormsBuiltOnceWhenSharedAcrossThreads) {
  const OdString source("built from narrow text", CP_ANSI_1252);
  const OdString wide(u"narrow form made on demand");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&source, &wide] {
      OdString copy(source);
      if (copy.getLength() != 22 || copy.c_str()[0] != u'b') std::abort();
      OdString other(wide);
      if (std::string(other.ansiChars()) != "narrow form made on demand") std::abort();
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(source.getLength(), 22);
}

// Random edits on shared strings, checked against a plain model: no edit of
// one copy may show through another.
TEST(OdString, RandomEditsMatchModel) {
  std::mt19937 rng(12345);
  std::vector<OdString> strings(4);
  std::vector<std::u16string> model(4);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 4000; ++step) {
    const int i = pick(4);
    const int j = pick(4);
    OdString& s = strings[i];
    std::u16string& m = model[i];
    const int len = static_cast<int>(m.size());
    const OdChar ch = static_cast<OdChar>(u'a' + pick(4));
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
        const OdChar to = static_cast<OdChar>(u'a' + pick(4));
        s.replaceChar(ch, to);
        if (ch != to) std::replace(m.begin(), m.end(), ch, to);
        break;
      }
      case 5: {
        const OdString pattern(&ch, 1);
        s.replaceWide(pattern.c_str(), u"xy");
        for (size_t p = m.find(ch); p != std::u16string::npos; p = m.find(ch, p + 2)) m.replace(p, 1, u"xy");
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
