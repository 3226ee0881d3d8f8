#include "graphics/gi/GiFill.h"

#include <cmath>
#include <cstring>

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_CLASS(OdGiFill, OdRxObject, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiHatchPattern, OdGiFill, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiFillHatch, OdGiHatchPattern, DV_RX_NEW_OBJECT)

namespace {
const double kFillTolerance = 1e-10;
// Saved patterns nest; a deeper chain than this is taken as damaged data.
const int kMaxNestingDepth = 100;
// Smallest saved size of one pattern line: five doubles and the dash count.
const size_t kMinLineBytes = 5 * 8 + 4;

bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= kFillTolerance;
}

void putByte(OdUInt8Array& bytes, OdUInt8 value) {
  bytes.append(value);
}

void putUInt32(OdUInt8Array& bytes, OdUInt32 value) {
  for (int i = 0; i < 4; ++i) bytes.append(OdUInt8((value >> (8 * i)) & 0xFF));
}

void putDouble(OdUInt8Array& bytes, double value) {
  OdUInt64 bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  for (int i = 0; i < 8; ++i) bytes.append(OdUInt8((bits >> (8 * i)) & 0xFF));
}

void need(const OdGiFillReadCursor& cursor, size_t count) {
  if (cursor.m_pos == nullptr || cursor.remaining() < count) throw OdError(eEndOfFile);
}

OdUInt8 getByte(OdGiFillReadCursor& cursor) {
  need(cursor, 1);
  return *cursor.m_pos++;
}

OdUInt32 getUInt32(OdGiFillReadCursor& cursor) {
  need(cursor, 4);
  OdUInt32 value = 0;
  for (int i = 0; i < 4; ++i) value |= OdUInt32(cursor.m_pos[i]) << (8 * i);
  cursor.m_pos += 4;
  return value;
}

double getDouble(OdGiFillReadCursor& cursor) {
  need(cursor, 8);
  OdUInt64 bits = 0;
  for (int i = 0; i < 8; ++i) bits |= OdUInt64(cursor.m_pos[i]) << (8 * i);
  cursor.m_pos += 8;
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

OdGiHatchPatternPtr newPatternThroughClass() {
  OdRxClass* patternClass = OdGiHatchPattern::desc();
  if (!patternClass) throw OdError(eNotInitializedYet);
  OdRxObjectPtr object = patternClass->create();
  OdGiHatchPattern* pattern = dynamic_cast<OdGiHatchPattern*>(object.get());
  if (!pattern) odThrowNotThatKindOfClass(object.isNull() ? nullptr : object->classDescriptor(), patternClass);
  return OdGiHatchPatternPtr(pattern);
}
}  // namespace

bool OdHatchPatternLine::operator==(const OdHatchPatternLine& other) const {
  if (m_dLineAngle != other.m_dLineAngle || m_basePoint.x != other.m_basePoint.x ||
      m_basePoint.y != other.m_basePoint.y || m_patternOffset.x != other.m_patternOffset.x ||
      m_patternOffset.y != other.m_patternOffset.y || m_dashes.size() != other.m_dashes.size())
    return false;
  for (unsigned i = 0; i < m_dashes.size(); ++i) {
    if (m_dashes[i] != other.m_dashes[i]) return false;
  }
  return true;
}

// --- OdGiFill -------------------------------------------------------------------

bool OdGiFill::operator==(const OdGiFill& other) const {
  return classDescriptor() == other.classDescriptor() && nearlyEqual(m_dDeviation, other.m_dDeviation);
}

void OdGiFill::saveToByteArray(OdUInt8Array& bytes) const {
  putByte(bytes, 0);
  putDouble(bytes, m_dDeviation);
}

void OdGiFill::readFromByteArray(OdGiFillReadCursor& cursor) {
  if (getByte(cursor) != 0) throw OdError(eInvalidInput);
  m_dDeviation = getDouble(cursor);
}

bool OdGiFill::isEqualTo(const OdRxObject* other) const {
  const OdGiFill* fill = dynamic_cast<const OdGiFill*>(other);
  return fill != nullptr && *this == *fill;
}

void OdGiFill::copyContentsFrom(const OdRxObject* other) {
  const OdGiFill* fill = dynamic_cast<const OdGiFill*>(other);
  if (!fill) throw OdError(eNotApplicable);
  m_dDeviation = fill->m_dDeviation;
}

// --- OdGiHatchPattern -----------------------------------------------------------

OdGiHatchPattern::OdGiHatchPattern() : m_backgroundColor(OdCmEntityColor::kNone) {}

void OdGiHatchPattern::setNestedPattern(OdGiHatchPattern* pattern) {
  // A pattern nested in itself, directly or further down, would make every
  // comparison, copy and save endless.
  for (const OdGiHatchPattern* p = pattern; p != nullptr; p = p->m_pNested.get()) {
    if (p == this) throw OdError(eInvalidInput);
  }
  m_pNested = pattern;
}

bool OdGiHatchPattern::operator==(const OdGiFill& other) const {
  if (!OdGiFill::operator==(other)) return false;
  const OdGiHatchPattern* pattern = dynamic_cast<const OdGiHatchPattern*>(&other);
  if (!pattern) return false;
  if (pattern == this) return true;
  if (m_patternLines.size() != pattern->m_patternLines.size() || m_patternFlags != pattern->m_patternFlags ||
      !nearlyEqual(m_patternScale, pattern->m_patternScale) || !(m_backgroundColor == pattern->m_backgroundColor) ||
      m_patternIndex != pattern->m_patternIndex)
    return false;
  if (m_pNested.isNull() != pattern->m_pNested.isNull()) return false;
  if (!m_pNested.isNull() && *m_pNested != *pattern->m_pNested) return false;
  for (unsigned i = 0; i < m_patternLines.size(); ++i) {
    const OdHatchPatternLine& a = m_patternLines[i];
    const OdHatchPatternLine& b = pattern->m_patternLines[i];
    if (!nearlyEqual(a.m_dLineAngle, b.m_dLineAngle) || !nearlyEqual(a.m_basePoint.x, b.m_basePoint.x) ||
        !nearlyEqual(a.m_basePoint.y, b.m_basePoint.y) || !nearlyEqual(a.m_patternOffset.x, b.m_patternOffset.x) ||
        !nearlyEqual(a.m_patternOffset.y, b.m_patternOffset.y) || a.m_dashes.size() != b.m_dashes.size())
      return false;
    for (unsigned j = 0; j < a.m_dashes.size(); ++j) {
      if (!nearlyEqual(a.m_dashes[j], b.m_dashes[j])) return false;
    }
  }
  return true;
}

void OdGiHatchPattern::saveToByteArray(OdUInt8Array& bytes) const {
  putByte(bytes, 4);
  putUInt32(bytes, OdUInt32(m_patternFlags));
  putDouble(bytes, m_patternScale);
  putUInt32(bytes, OdUInt32(m_patternIndex));
  putUInt32(bytes, m_backgroundColor.color());
  putUInt32(bytes, (m_transparency >> 24) == 2 ? (m_transparency & 0xFF) : 255u);
  putByte(bytes, m_pNested.isNull() ? 0 : 1);
  putUInt32(bytes, m_patternLines.size());
  for (unsigned i = 0; i < m_patternLines.size(); ++i) {
    const OdHatchPatternLine& line = m_patternLines[i];
    putDouble(bytes, line.m_dLineAngle);
    putDouble(bytes, line.m_basePoint.x);
    putDouble(bytes, line.m_basePoint.y);
    putDouble(bytes, line.m_patternOffset.x);
    putDouble(bytes, line.m_patternOffset.y);
    putUInt32(bytes, line.m_dashes.size());
    for (unsigned j = 0; j < line.m_dashes.size(); ++j) putDouble(bytes, line.m_dashes[j]);
  }
  OdGiFill::saveToByteArray(bytes);
  if (!m_pNested.isNull()) m_pNested->saveToByteArray(bytes);
}

void OdGiHatchPattern::readFromByteArray(OdGiFillReadCursor& cursor) {
  readPattern(cursor, 0);
}

void OdGiHatchPattern::readPattern(OdGiFillReadCursor& cursor, int depth) {
  const OdUInt8 version = getByte(cursor);
  if (version < 1 || version > 4) throw OdError(eInvalidInput);
  m_patternFlags = OdInt32(getUInt32(cursor));
  m_patternScale = getDouble(cursor);
  OdInt32 index = 0;
  OdUInt32 color = 0;
  OdUInt32 alpha = 0;
  OdUInt8 nested = 0;
  if (version >= 2) {
    index = OdInt32(getUInt32(cursor));
    color = getUInt32(cursor);
  }
  if (version >= 3) alpha = getUInt32(cursor);
  if (version >= 4) nested = getByte(cursor);

  const OdUInt32 lineCount = getUInt32(cursor);
  // Refuse a count the remaining data cannot hold before allocating for it.
  if (lineCount > cursor.remaining() / kMinLineBytes) throw OdError(eEndOfFile);
  m_patternLines.resize(lineCount);
  for (OdUInt32 i = 0; i < lineCount; ++i) {
    OdHatchPatternLine& line = m_patternLines[i];
    line.m_dLineAngle = getDouble(cursor);
    line.m_basePoint.x = getDouble(cursor);
    line.m_basePoint.y = getDouble(cursor);
    line.m_patternOffset.x = getDouble(cursor);
    line.m_patternOffset.y = getDouble(cursor);
    const OdUInt32 dashCount = getUInt32(cursor);
    if (dashCount > cursor.remaining() / 8) throw OdError(eEndOfFile);
    line.m_dashes.resize(dashCount);
    for (OdUInt32 j = 0; j < dashCount; ++j) line.m_dashes[j] = getDouble(cursor);
  }
  OdGiFill::readFromByteArray(cursor);

  if (nested == 1) {
    if (depth >= kMaxNestingDepth) throw OdError(eInvalidInput);
    OdGiHatchPatternPtr pattern = newPatternThroughClass();
    m_pNested = pattern;
    pattern->readPattern(cursor, depth + 1);
  }
  if (version >= 2) {
    m_patternIndex = index;
    m_backgroundColor.setColor(color);
  }
  if (version >= 3) m_transparency = 0x02000000u | (alpha & 0xFF);
}

void OdGiHatchPattern::copyPatternFrom(const OdGiHatchPattern& source) {
  if (&source == this) return;
  if (!source.m_pNested.isNull()) {
    if (m_pNested.isNull()) m_pNested = newPatternThroughClass();
    m_pNested->copyPatternFrom(*source.m_pNested);
  }
  m_patternScale = source.m_patternScale;
  m_patternIndex = source.m_patternIndex;
  m_backgroundColor = source.m_backgroundColor;
  m_transparency = source.m_transparency;
  m_patternFlags = source.m_patternFlags;
  m_patternLines = source.m_patternLines;
  m_dDeviation = source.m_dDeviation;
}

void OdGiHatchPattern::copyContentsFrom(const OdRxObject* other) {
  const OdGiHatchPattern* pattern = dynamic_cast<const OdGiHatchPattern*>(other);
  if (!pattern) throw OdError(eNotApplicable);
  copyPatternFrom(*pattern);
}

// --- OdGiFillHatch --------------------------------------------------------------

void OdGiFillHatch::setHatchData(double param0, double param1, double param2, OdInt32 intParam0, OdInt32 intParam1,
                                 OdInt32 intParam2, OdInt16 shortParam, bool flag1, bool flag2, bool flag3, bool flag5,
                                 bool flag6, const OdArray<OdGePoint2d>& boundary, const OdArray<OdInt32>& loopEnds,
                                 OdInt32 loopValue, const OdArray<OdGePoint2d>& seedPoints) {
  m_params[0] = param0;
  m_params[1] = param1;
  m_params[2] = param2;
  m_intParams[0] = intParam0;
  m_intParams[1] = intParam1;
  m_intParams[2] = intParam2;
  m_shortParam = shortParam;
  m_flags[0] = flag1 ? 1 : 0;
  m_flags[1] = flag2 ? 1 : 0;
  m_flags[2] = flag3 ? 1 : 0;
  m_flags[4] = flag5 ? 1 : 0;
  m_flags[5] = flag6 ? 1 : 0;
  m_boundary = boundary;
  m_loopEnds = loopEnds;
  m_loopValue = loopValue;
  m_seedPoints = seedPoints;
}

void OdGiFillHatch::setGeneratedLines(const OdArray<OdGePoint2d>& points, const OdArray<OdInt32>& counts) {
  m_generatedPoints = points;
  m_generatedCounts = counts;
}

void OdGiFillHatch::generatedLines(OdArray<OdGePoint2d>& points, OdArray<OdInt32>& counts) const {
  points = m_generatedPoints;
  counts = m_generatedCounts;
}

bool OdGiFillHatch::operator==(const OdGiFill& other) const {
  return classDescriptor() == other.classDescriptor();
}

void OdGiFillHatch::copyContentsFrom(const OdRxObject* other) {
  const OdGiFillHatch* fill = dynamic_cast<const OdGiFillHatch*>(other);
  if (!fill) throw OdError(eNotApplicable);
  if (fill == this) return;
  m_boundary = fill->m_boundary;
  m_loopEnds = fill->m_loopEnds;
  m_generatedPoints = fill->m_generatedPoints;
  m_generatedCounts = fill->m_generatedCounts;
  m_edgeTypes = fill->m_edgeTypes;
  m_edgeData = fill->m_edgeData;
  m_seedPoints = fill->m_seedPoints;
  m_extents = fill->m_extents;
  m_tolerance[0] = fill->m_tolerance[0];
  m_tolerance[1] = fill->m_tolerance[1];
  m_loopValue = fill->m_loopValue;
  m_generationResult = fill->m_generationResult;
  std::memcpy(m_params, fill->m_params, sizeof(m_params));
  std::memcpy(m_intParams, fill->m_intParams, sizeof(m_intParams));
  m_shortParam = fill->m_shortParam;
  std::memcpy(m_flags, fill->m_flags, sizeof(m_flags));
  copyPatternFrom(*fill);
}
