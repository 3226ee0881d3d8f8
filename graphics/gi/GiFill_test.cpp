#include "graphics/gi/GiFill.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
class GiFillTest : public ::testing::Test {
protected:
  GiFillTest() { m_classes.add<OdGiFill>().add<OdGiHatchPattern>().add<OdGiFillHatch>(); }

  static OdHatchPatternLine makeLine(double angle, double dash) {
    OdHatchPatternLine line;
    line.m_dLineAngle = angle;
    line.m_basePoint.set(1.0, 2.0);
    line.m_patternOffset.set(0.5, 0.25);
    line.m_dashes.append(dash);
    line.m_dashes.append(-dash / 2);
    return line;
  }

  static OdGiHatchPatternPtr makePattern() {
    OdGiHatchPatternPtr pattern = OdGiHatchPattern::createObject();
    OdHatchPattern lines;
    lines.append(makeLine(0.75, 2.0));
    lines.append(makeLine(1.5, 0.125));
    pattern->setPatternLines(lines);
    pattern->setPatternScale(3.5);
    pattern->setPatternIndex(7);
    pattern->setBackgroundColor(OdCmEntityColor(10, 20, 30));
    pattern->setTransparency(0x02000040);
    pattern->setPatternFlags(9);
    pattern->setDeviation(0.01);
    return pattern;
  }

  static OdUInt8Array save(const OdGiFill& fill) {
    OdUInt8Array bytes;
    fill.saveToByteArray(bytes);
    return bytes;
  }

  static OdUInt32 uint32At(const OdUInt8Array& bytes, unsigned at) {
    return OdUInt32(bytes[at]) | OdUInt32(bytes[at + 1]) << 8 | OdUInt32(bytes[at + 2]) << 16 |
           OdUInt32(bytes[at + 3]) << 24;
  }

  OdTestClassRegistrations m_classes;
};

TEST_F(GiFillTest, DefaultsAndClassQueries) {
  OdGiHatchPatternPtr pattern = OdGiHatchPattern::desc()->create();
  ASSERT_FALSE(pattern.isNull());
  EXPECT_EQ(pattern->deviation(), 0.0);
  EXPECT_TRUE(pattern->patternLines().isEmpty());
  EXPECT_EQ(pattern->patternScale(), 1.0);
  EXPECT_EQ(pattern->patternIndex(), -1);
  EXPECT_TRUE(pattern->backgroundColor().isNone());
  EXPECT_EQ(pattern->transparency(), 0x020000FFu);
  EXPECT_EQ(pattern->nestedPattern(), nullptr);
  EXPECT_EQ(pattern->patternFlags(), 0);
  // The class query answers the pattern itself, with a reference added.
  OdRxObjectPtr asFill(pattern->queryProtocol(OdGiFill::desc()), kOdRxObjAttach);
  OdRxObjectPtr asPattern(pattern->queryProtocol(OdGiHatchPattern::desc()), kOdRxObjAttach);
  EXPECT_EQ(asFill.get(), pattern.get());
  EXPECT_EQ(asPattern.get(), pattern.get());
  OdGiFillPtr fill = OdGiFill::desc()->create();
  EXPECT_EQ(fill->deviation(), 0.0);
  EXPECT_EQ(odTestErrorCode([] { OdGiHatchPattern::rxInit(); }), eExtendedError);
}

TEST_F(GiFillTest, NewPatternSavesThirtyNineBytes) {
  OdGiHatchPatternPtr pattern = OdGiHatchPattern::createObject();
  OdUInt8Array bytes = save(*pattern);
  ASSERT_EQ(bytes.size(), 39u);
  EXPECT_EQ(bytes[0], 4);                       // version
  EXPECT_EQ(uint32At(bytes, 1), 0u);            // flags
  EXPECT_EQ(uint32At(bytes, 13), 0xFFFFFFFFu);  // index -1
  EXPECT_EQ(uint32At(bytes, 17), OdCmEntityColor(OdCmEntityColor::kNone).color());
  EXPECT_EQ(uint32At(bytes, 21), 255u);  // alpha
  EXPECT_EQ(bytes[25], 0);               // no nested pattern
  EXPECT_EQ(uint32At(bytes, 26), 0u);    // no lines
  EXPECT_EQ(bytes[30], 0);               // fill part version

  OdGiFillPtr fill = OdGiFill::createObject();
  fill->setDeviation(0.5);
  OdUInt8Array fillBytes = save(*fill);
  ASSERT_EQ(fillBytes.size(), 9u);
  EXPECT_EQ(fillBytes[0], 0);
  EXPECT_EQ(fillBytes[8], 0x3F);  // 0.5 little-endian: 00 .. 00 E0 3F
}

TEST_F(GiFillTest, RoundTripWithNestedPattern) {
  OdGiHatchPatternPtr pattern = makePattern();
  OdGiHatchPatternPtr inner = makePattern();
  inner->setPatternScale(0.5);
  pattern->setNestedPattern(inner);

  OdUInt8Array bytes = save(*pattern);
  bytes.append(OdUInt8(0xAB));  // data after the pattern stays unread
  OdGiHatchPatternPtr copy = OdGiHatchPattern::createObject();
  OdGiFillReadCursor cursor(bytes);
  copy->readFromByteArray(cursor);
  EXPECT_EQ(cursor.remaining(), 1u);
  EXPECT_EQ(*cursor.m_pos, 0xAB);

  EXPECT_TRUE(*copy == *pattern);
  EXPECT_EQ(copy->transparency(), 0x02000040u);
  EXPECT_EQ(copy->deviation(), 0.01);
  EXPECT_EQ(copy->patternFlags(), 9);
  ASSERT_NE(copy->nestedPattern(), nullptr);
  EXPECT_NE(copy->nestedPattern(), inner.get());
  EXPECT_EQ(copy->nestedPattern()->patternScale(), 0.5);
  EXPECT_EQ(copy->patternLines()[1].m_dashes[1], -0.0625);

  // A hatch fill is saved and read in the pattern form only.
  OdGiFillHatchPtr hatch = OdGiFillHatch::createObject();
  hatch->m_boundary.append(OdGePoint2d(1, 1));
  hatch->copyContentsFrom(OdGiFillHatch::createObject());
  OdGiHatchPatternPtr plain = OdGiHatchPattern::createObject();
  EXPECT_EQ(save(*hatch).size(), save(*plain).size());
}

TEST_F(GiFillTest, OlderVersionsLeaveLaterFieldsAlone) {
  OdGiHatchPatternPtr source = makePattern();
  OdUInt8Array bytes = save(*source);
  // Version 1: version, flags, scale, then lines and the fill part, dropping
  // index, colour, alpha and the nested flag (4 + 4 + 4 + 1 bytes at 13).
  OdUInt8Array v1;
  v1.append(OdUInt8(1));
  for (unsigned i = 1; i < 13; ++i) v1.append(bytes[i]);
  for (unsigned i = 26; i < bytes.size(); ++i) v1.append(bytes[i]);

  OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
  target->setTransparency(0x01000000);
  OdGiFillReadCursor cursor(v1);
  target->readFromByteArray(cursor);
  EXPECT_EQ(cursor.remaining(), 0u);
  EXPECT_EQ(target->patternScale(), 3.5);
  EXPECT_EQ(target->patternLines().size(), 2u);
  EXPECT_EQ(target->patternIndex(), -1);
  EXPECT_TRUE(target->backgroundColor().isNone());
  EXPECT_EQ(target->transparency(), 0x01000000u);

  // Version 2 sets index and colour but keeps the transparency.
  OdUInt8Array v2;
  v2.append(OdUInt8(2));
  for (unsigned i = 1; i < 21; ++i) v2.append(bytes[i]);
  for (unsigned i = 26; i < bytes.size(); ++i) v2.append(bytes[i]);
  OdGiFillReadCursor cursor2(v2);
  target->readFromByteArray(cursor2);
  EXPECT_EQ(target->patternIndex(), 7);
  EXPECT_EQ(target->backgroundColor(), OdCmEntityColor(10, 20, 30));
  EXPECT_EQ(target->transparency(), 0x01000000u);

  // Reading shrinks the line array to the stored count.
  OdUInt8Array empty = save(*OdGiHatchPattern::createObject());
  OdGiFillReadCursor cursor4(empty);
  target->readFromByteArray(cursor4);
  EXPECT_TRUE(target->patternLines().isEmpty());
  EXPECT_EQ(target->transparency(), 0x020000FFu);
}

TEST_F(GiFillTest, DamagedFormsAreRefused) {
  OdGiHatchPatternPtr pattern = makePattern();
  pattern->setNestedPattern(makePattern());
  const OdUInt8Array bytes = save(*pattern);

  for (OdUInt8 version : {OdUInt8(0), OdUInt8(5), OdUInt8(255)}) {
    OdUInt8Array bad = bytes;
    bad[0] = version;
    OdGiFillReadCursor cursor(bad);
    OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
    EXPECT_EQ(odTestErrorCode([&] { target->readFromByteArray(cursor); }), eInvalidInput) << int(version);
  }
  {
    // The fill part's version must be 0.
    OdUInt8Array plain = save(*OdGiHatchPattern::createObject());
    plain[30] = 1;
    OdGiFillReadCursor cursor(plain);
    OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
    EXPECT_EQ(odTestErrorCode([&] { target->readFromByteArray(cursor); }), eInvalidInput);
    OdUInt8Array fillBytes;
    fillBytes.append(OdUInt8(2));
    OdGiFillReadCursor fillCursor(fillBytes);
    OdGiFillPtr fill = OdGiFill::createObject();
    EXPECT_EQ(odTestErrorCode([&] { fill->readFromByteArray(fillCursor); }), eInvalidInput);
  }
  // Every truncation ends in an error, never a read past the end.
  for (unsigned length = 0; length < bytes.size(); ++length) {
    OdGiFillReadCursor cursor(bytes.getPtr(), bytes.getPtr() + length);
    OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
    EXPECT_EQ(odTestErrorCode([&] { target->readFromByteArray(cursor); }), eEndOfFile) << length;
  }
  {
    // A line count the data cannot hold is refused before anything is allocated.
    OdUInt8Array huge = save(*OdGiHatchPattern::createObject());
    huge[26] = huge[27] = huge[28] = huge[29] = 0xFF;
    OdGiFillReadCursor cursor(huge);
    OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
    EXPECT_EQ(odTestErrorCode([&] { target->readFromByteArray(cursor); }), eEndOfFile);
  }
  {
    // An endless chain of nested patterns is taken as damaged.
    OdUInt8Array chain;
    OdUInt8Array one = save(*OdGiHatchPattern::createObject());
    one[25] = 1;
    for (int i = 0; i < 500; ++i) chain.append(one);
    OdGiFillReadCursor cursor(chain);
    OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
    EXPECT_EQ(odTestErrorCode([&] { target->readFromByteArray(cursor); }), eInvalidInput);
  }
}

TEST_F(GiFillTest, TransparencyOfAnotherMethodSavesOpaqueAlpha) {
  OdGiHatchPatternPtr pattern = OdGiHatchPattern::createObject();
  pattern->setTransparency(0x01000040);
  EXPECT_EQ(uint32At(save(*pattern), 21), 255u);
  pattern->setTransparency(0x02000040);
  EXPECT_EQ(uint32At(save(*pattern), 21), 0x40u);
}

TEST_F(GiFillTest, Equality) {
  OdGiHatchPatternPtr a = makePattern();
  OdGiHatchPatternPtr b = makePattern();
  EXPECT_TRUE(*a == *b);
  b->setTransparency(0x01000000);
  EXPECT_TRUE(*a == *b);  // transparency is not compared
  EXPECT_FALSE(*a != *b);

  struct Change {
    const char* what;
    std::function<void(OdGiHatchPattern&)> apply;
    bool equal;
  };
  const Change changes[] = {
      {"dash by 1e-9",
       [](OdGiHatchPattern& p) {
         OdHatchPattern l = p.patternLines();
         l[0].m_dashes[0] += 1e-9;
         p.setPatternLines(l);
       },
       false},
      {"dash by 1e-11",
       [](OdGiHatchPattern& p) {
         OdHatchPattern l = p.patternLines();
         l[0].m_dashes[0] += 1e-11;
         p.setPatternLines(l);
       },
       true},
      {"offset y",
       [](OdGiHatchPattern& p) {
         OdHatchPattern l = p.patternLines();
         l[1].m_patternOffset.y += 1e-6;
         p.setPatternLines(l);
       },
       false},
      {"dash count",
       [](OdGiHatchPattern& p) {
         OdHatchPattern l = p.patternLines();
         l[1].m_dashes.append(0.0);
         p.setPatternLines(l);
       },
       false},
      {"line count",
       [](OdGiHatchPattern& p) {
         OdHatchPattern l = p.patternLines();
         l.removeLast();
         p.setPatternLines(l);
       },
       false},
      {"scale by 1e-11", [](OdGiHatchPattern& p) { p.setPatternScale(p.patternScale() + 1e-11); }, true},
      {"scale", [](OdGiHatchPattern& p) { p.setPatternScale(1.0); }, false},
      {"deviation by 1e-9", [](OdGiHatchPattern& p) { p.setDeviation(p.deviation() + 1e-9); }, false},
      {"index", [](OdGiHatchPattern& p) { p.setPatternIndex(8); }, false},
      {"colour", [](OdGiHatchPattern& p) { p.setBackgroundColor(OdCmEntityColor(10, 20, 31)); }, false},
      {"flags", [](OdGiHatchPattern& p) { p.setPatternFlags(0); }, false},
      {"nested", [](OdGiHatchPattern& p) { p.setNestedPattern(OdGiHatchPattern::createObject()); }, false},
  };
  for (const Change& change : changes) {
    OdGiHatchPatternPtr c = makePattern();
    change.apply(*c);
    EXPECT_EQ(*a == *c, change.equal) << change.what;
    EXPECT_EQ(*c == *a, change.equal) << change.what;
  }

  // Nested patterns are compared by content.
  a->setNestedPattern(makePattern());
  b->setNestedPattern(makePattern());
  EXPECT_TRUE(*a == *b);
  b->nestedPattern()->setPatternIndex(1);
  EXPECT_FALSE(*a == *b);

  // Different classes are never equal; any two hatch fills are.
  OdGiFillHatchPtr h1 = OdGiFillHatch::createObject();
  OdGiFillHatchPtr h2 = OdGiFillHatch::createObject();
  h2->setPatternLines(a->patternLines());
  h2->setDeviation(4.0);
  h2->m_boundary.append(OdGePoint2d(3, 4));
  EXPECT_TRUE(*h1 == *h2);
  EXPECT_TRUE(h1->isEqualTo(h2));
  OdGiHatchPatternPtr plain = OdGiHatchPattern::createObject();
  const OdGiFill& asFill = *h1;
  EXPECT_FALSE(asFill == *plain);
  EXPECT_FALSE(*plain == asFill);
  OdGiFillPtr fill = OdGiFill::createObject();
  EXPECT_FALSE(*fill == *plain);
  OdGiFillPtr fill2 = OdGiFill::createObject();
  fill2->setDeviation(1e-11);
  EXPECT_TRUE(*fill == *fill2);
  fill2->setDeviation(1e-9);
  EXPECT_TRUE(*fill != *fill2);
}

TEST_F(GiFillTest, CopyFrom) {
  OdGiHatchPatternPtr source = makePattern();
  source->setNestedPattern(makePattern());
  OdGiHatchPatternPtr target = OdGiHatchPattern::createObject();
  target->copyContentsFrom(source);
  EXPECT_TRUE(*target == *source);
  EXPECT_EQ(target->transparency(), source->transparency());
  ASSERT_NE(target->nestedPattern(), nullptr);
  EXPECT_NE(target->nestedPattern(), source->nestedPattern());  // copied, not shared

  // A nested pattern of the target is kept when the source has none.
  OdGiHatchPattern* kept = target->nestedPattern();
  target->copyContentsFrom(makePattern());
  EXPECT_EQ(target->nestedPattern(), kept);

  // Another kind of object is refused and changes nothing.
  OdGiFillPtr fill = OdGiFill::createObject();
  fill->setDeviation(2.0);
  EXPECT_EQ(odTestErrorCode([&] { target->copyContentsFrom(fill); }), eNotApplicable);
  EXPECT_EQ(target->deviation(), 0.01);
  fill->copyContentsFrom(target);
  EXPECT_EQ(fill->deviation(), 0.01);
  EXPECT_EQ(odTestErrorCode([&] { fill->copyContentsFrom(OdRxObjectPtr()); }), eNotApplicable);

  // A hatch fill copies its own data and then its pattern part.
  OdGiFillHatchPtr hatch = OdGiFillHatch::createObject();
  OdArray<OdGePoint2d> boundary;
  boundary.append(OdGePoint2d(0, 0));
  boundary.append(OdGePoint2d(1, 0));
  OdArray<OdInt32> loopEnds;
  loopEnds.append(1);
  hatch->setHatchData(1.0, 2.0, 3.0, 4, 5, 6, 7, true, false, true, false, true, boundary, loopEnds, 11,
                      OdArray<OdGePoint2d>());
  hatch->setFlag4(true);
  hatch->setGeneratedLines(boundary, loopEnds);
  hatch->OdGiHatchPattern::copyContentsFrom(source);  // its pattern part only
  OdGiFillHatchPtr copy = OdGiFillHatch::createObject();
  copy->copyContentsFrom(hatch);
  EXPECT_EQ(copy->m_boundary.size(), 2u);
  EXPECT_EQ(copy->m_boundary.getPtr(), hatch->m_boundary.getPtr());  // shared
  EXPECT_EQ(copy->m_loopValue, 11);
  EXPECT_EQ(copy->m_params[2], 3.0);
  EXPECT_EQ(copy->m_shortParam, 7);
  EXPECT_TRUE(copy->flag3());
  EXPECT_FALSE(copy->flag5());
  EXPECT_TRUE(copy->flag6());
  EXPECT_EQ(copy->m_flags[3], 1);
  EXPECT_TRUE(copy->hasGeneratedLines());
  EXPECT_EQ(copy->patternScale(), 3.5);
  ASSERT_NE(copy->nestedPattern(), nullptr);
  EXPECT_EQ(odTestErrorCode([&] { copy->copyContentsFrom(source); }), eNotApplicable);
}

TEST_F(GiFillTest, NestingInItselfIsRefused) {
  OdGiHatchPatternPtr a = OdGiHatchPattern::createObject();
  OdGiHatchPatternPtr b = OdGiHatchPattern::createObject();
  a->setNestedPattern(b);
  EXPECT_EQ(odTestErrorCode([&] { b->setNestedPattern(a); }), eInvalidInput);
  EXPECT_EQ(odTestErrorCode([&] { a->setNestedPattern(a); }), eInvalidInput);
  EXPECT_EQ(b->nestedPattern(), nullptr);
  a->setNestedPattern(nullptr);
  EXPECT_EQ(a->nestedPattern(), nullptr);
}
}  // namespace
