// Fill descriptions of the graphics interface: the base fill (a deviation), the
// hatch pattern (pattern lines with their scale, index, colour, transparency and
// an optional nested pattern) and the hatch fill, which adds the data the hatch
// entity hands the geometry simplifier before it draws.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

typedef OdArray<double> OdHatchDashArray;
typedef OdArray<OdUInt8> OdUInt8Array;

// One line family of a hatch pattern: angle, base point, offset between the
// lines and the dash lengths.
struct OdHatchPatternLine {
  double m_dLineAngle = 0.0;
  OdGePoint2d m_basePoint;
  OdGeVector2d m_patternOffset;
  OdHatchDashArray m_dashes;

  // Exact comparison of every value.
  bool operator==(const OdHatchPatternLine& other) const;
  bool operator!=(const OdHatchPatternLine& other) const { return !(*this == other); }
};
typedef OdArray<OdHatchPatternLine> OdHatchPattern;

// Read position inside a saved fill. Reading past the end throws eEndOfFile.
struct OdGiFillReadCursor {
  const OdUInt8* m_pos = nullptr;
  const OdUInt8* m_end = nullptr;

  OdGiFillReadCursor() = default;
  OdGiFillReadCursor(const OdUInt8* begin, const OdUInt8* end) : m_pos(begin), m_end(end) {}
  explicit OdGiFillReadCursor(const OdUInt8Array& bytes)
      : m_pos(bytes.getPtr()), m_end(bytes.getPtr() + bytes.size()) {}
  // The cursor points into the array: a temporary array would leave it dangling.
  explicit OdGiFillReadCursor(OdUInt8Array&&) = delete;
  size_t remaining() const { return size_t(m_end - m_pos); }
};

class OdGiFill : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiFill);

  OdGiFill() = default;

  double deviation() const { return m_dDeviation; }
  void setDeviation(double deviation) { m_dDeviation = deviation; }

  // Same class and deviations within 1e-10.
  virtual bool operator==(const OdGiFill& other) const;
  virtual bool operator!=(const OdGiFill& other) const { return !(*this == other); }
  // Appends the saved form at the end of the array.
  virtual void saveToByteArray(OdUInt8Array& bytes) const;
  // Reads the saved form at the cursor and advances it; eInvalidInput for an
  // unknown version, eEndOfFile when the data ends early.
  virtual void readFromByteArray(OdGiFillReadCursor& cursor);

  // Equality through the fill comparison above (false for other objects).
  bool isEqualTo(const OdRxObject* other) const override;
  // Copies the deviation of another fill (eNotApplicable for any other object).
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  double m_dDeviation = 0.0;
};
typedef OdSmartPtr<OdGiFill> OdGiFillPtr;

class OdGiHatchPattern;
typedef OdSmartPtr<OdGiHatchPattern> OdGiHatchPatternPtr;

class OdGiHatchPattern : public OdGiFill {
public:
  DV_RX_DECLARE_CLASS(OdGiHatchPattern);

  OdGiHatchPattern();

  const OdHatchPattern& patternLines() const { return m_patternLines; }
  void setPatternLines(const OdHatchPattern& lines) { m_patternLines = lines; }
  double patternScale() const { return m_patternScale; }
  void setPatternScale(double scale) { m_patternScale = scale; }
  OdInt32 patternIndex() const { return m_patternIndex; }
  void setPatternIndex(OdInt32 index) { m_patternIndex = index; }
  const OdCmEntityColor& backgroundColor() const { return m_backgroundColor; }
  void setBackgroundColor(const OdCmEntityColor& color) { m_backgroundColor = color; }
  // Packed transparency: method in the top byte, alpha in the low byte.
  OdUInt32 transparency() const { return m_transparency; }
  void setTransparency(OdUInt32 transparency) { m_transparency = transparency; }
  OdGiHatchPattern* nestedPattern() const { return m_pNested.get(); }
  void setNestedPattern(OdGiHatchPattern* pattern);
  OdInt32 patternFlags() const { return m_patternFlags; }
  void setPatternFlags(OdInt32 flags) { m_patternFlags = flags; }

  // Same class; deviations, scale and every line value within 1e-10; equal
  // flags, index and colour; nested patterns both absent or equal. The
  // transparency is not compared.
  bool operator==(const OdGiFill& other) const override;
  // Version 4 form; versions 1 to 4 are read.
  void saveToByteArray(OdUInt8Array& bytes) const override;
  void readFromByteArray(OdGiFillReadCursor& cursor) override;

  // Takes the pattern of another hatch pattern (eNotApplicable for any other
  // object); a nested pattern of the source is copied into this one's.
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  void copyPatternFrom(const OdGiHatchPattern& source);
  void readPattern(OdGiFillReadCursor& cursor, int depth);

  OdHatchPattern m_patternLines;
  double m_patternScale = 1.0;
  OdInt32 m_patternIndex = -1;
  OdCmEntityColor m_backgroundColor;
  OdUInt32 m_transparency = 0x020000FF;  // by alpha, opaque
  OdGiHatchPatternPtr m_pNested;
  OdInt32 m_patternFlags = 0;
};

// Extents of the hatch; starts invalid (maximum below minimum).
struct OdGiFillExtents {
  double minimum[3] = {1e20, 1e20, 1e20};
  double maximum[3] = {-1e20, -1e20, -1e20};
  bool isEmpty() const { return maximum[0] < minimum[0] || maximum[1] < minimum[1] || maximum[2] < minimum[2]; }
};

class OdGiFillHatch : public OdGiHatchPattern {
public:
  DV_RX_DECLARE_CLASS(OdGiFillHatch);

  OdGiFillHatch() = default;

  // The hatch entity's data, in one call: the three doubles, three integers and
  // the 16-bit value of its parameters, the first, second, third, fifth and
  // sixth flags, the boundary points, the loop ends (the last one plus 1 is the
  // point count), the loop count value and the seed points. Arrays are shared.
  void setHatchData(double param0, double param1, double param2, OdInt32 intParam0, OdInt32 intParam1,
                    OdInt32 intParam2, OdInt16 shortParam, bool flag1, bool flag2, bool flag3, bool flag5, bool flag6,
                    const OdArray<OdGePoint2d>& boundary, const OdArray<OdInt32>& loopEnds, OdInt32 loopValue,
                    const OdArray<OdGePoint2d>& seedPoints);
  void setFlag4(bool value) { m_flags[3] = value ? 1 : 0; }
  bool flag3() const { return m_flags[2] != 0; }
  bool flag5() const { return m_flags[4] != 0; }
  bool flag6() const { return m_flags[5] != 0; }

  // Generated hatch lines: segment end points and the per-family counts.
  void setGeneratedLines(const OdArray<OdGePoint2d>& points, const OdArray<OdInt32>& counts);
  void generatedLines(OdArray<OdGePoint2d>& points, OdArray<OdInt32>& counts) const;
  bool hasGeneratedLines() const { return !m_generatedPoints.isEmpty(); }

  void setExtents(const OdGiFillExtents& extents) { m_extents = extents; }

  // Any two hatch fills are equal: only the class is compared.
  bool operator==(const OdGiFill& other) const override;
  // Its own data and then the pattern part of another hatch fill;
  // eNotApplicable for an object of another kind.
  void copyContentsFrom(const OdRxObject* other) override;

  OdArray<OdGePoint2d> m_boundary;
  OdArray<OdInt32> m_loopEnds;
  OdArray<OdGePoint2d> m_generatedPoints;
  OdArray<OdInt32> m_generatedCounts;
  OdArray<OdInt32> m_edgeTypes;
  OdArray<double> m_edgeData;
  OdArray<OdGePoint2d> m_seedPoints;
  OdGiFillExtents m_extents;
  double m_tolerance[2] = {1e-10, 1e-10};
  OdInt32 m_loopValue = 0;
  OdInt32 m_generationResult = 5;  // eInvalidInput until lines are generated
  double m_params[3] = {0.0, 0.0, 0.0};
  OdInt32 m_intParams[3] = {0, 0, 0};
  OdInt16 m_shortParam = 0;
  // The first is written back by the simplifier: set when the generation ends
  // with eHatchTooDense or eExtendedError, cleared with eTooManyVertices.
  OdUInt8 m_flags[6] = {0, 0, 0, 0, 0, 0};
};
typedef OdSmartPtr<OdGiFillHatch> OdGiFillHatchPtr;
