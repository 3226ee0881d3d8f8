// Fill descriptions of the graphics interface: the base fill, the hatch
// pattern (pattern lines with their scale, colour and transparency) and the
// hatch fill, which adds the boundary data a hatch is filled from.
#ifndef GIFILL_H_INCLUDED
#define GIFILL_H_INCLUDED

#include "CmColorBase.h"
#include "OdArray.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"
#include "RxClass.h"
#include "RxObject.h"

typedef OdArray<double> OdHatchDashArray;

// One line family of a hatch pattern: angle, base point, offset between the
// lines and the dash lengths.
struct OdHatchPatternLine
{
  double m_dLineAngle = 0.0;
  OdGePoint2d m_basePoint;
  OdGeVector2d m_patternOffset;
  OdHatchDashArray m_dashes;

  // Exact comparison of every value.
  bool operator==(const OdHatchPatternLine& other) const;
  bool operator!=(const OdHatchPatternLine& other) const { return !(*this == other); }
};
typedef OdArray<OdHatchPatternLine> OdHatchPattern;

class OdGiFill : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(OdGiFill);
};
typedef OdSmartPtr<OdGiFill> OdGiFillPtr;

class OdGiHatchPattern : public OdGiFill
{
public:
  ODRX_DECLARE_MEMBERS(OdGiHatchPattern);

  OdGiHatchPattern();

  const OdHatchPattern& patternLines() const { return m_patternLines; }
  void setPatternLines(const OdHatchPattern& lines) { m_patternLines = lines; }
  double patternScale() const { return m_patternScale; }
  void setPatternScale(double scale) { m_patternScale = scale; }
  OdInt32 patternIndex() const { return m_patternIndex; }
  void setPatternIndex(OdInt32 index) { m_patternIndex = index; }
  const OdCmEntityColor& backgroundColor() const { return m_backgroundColor; }
  void setBackgroundColor(const OdCmEntityColor& color) { m_backgroundColor = color; }
  OdUInt32 transparency() const { return m_transparency; }
  void setTransparency(OdUInt32 transparency) { m_transparency = transparency; }
  OdRxObject* attachedObject() const { return m_pAttached.get(); }
  void setAttachedObject(OdRxObject* object) { m_pAttached = object; }

  // Equal pattern lines, scale, index, colour and transparency, and the same
  // attached object.
  bool isEqualTo(const OdRxObject* other) const override;
  // Takes the pattern of another hatch pattern (eNotApplicable for any other
  // object).
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdHatchPattern m_patternLines;
  double m_patternScale = 1.0;
  OdInt32 m_patternIndex = -1;
  OdCmEntityColor m_backgroundColor;
  OdUInt32 m_transparency = 0x020000FF;  // by alpha, opaque
  OdRxObjectPtr m_pAttached;
  OdInt32 m_reserved = 0;
};
typedef OdSmartPtr<OdGiHatchPattern> OdGiHatchPatternPtr;

// Extents of the boundary data; starts empty (minimum above maximum).
struct OdGiFillExtents
{
  double minimum[3] = {1e20, 1e20, 1e20};
  double maximum[3] = {-1e20, -1e20, -1e20};
  bool isEmpty() const { return minimum[0] > maximum[0]; }
};

class OdGiFillHatch : public OdGiHatchPattern
{
public:
  ODRX_DECLARE_MEMBERS(OdGiFillHatch);

  OdGiFillHatch() = default;

  // Boundary data of the fill: loops of points and edges, kept as the filling
  // code stores them.
  OdInt32 m_fillStyle = 0;
  OdArray<OdInt32> m_loopTypes;
  OdArray<OdInt32> m_loopStarts;
  OdArray<OdGePoint2d> m_points;
  OdArray<double> m_bulges;
  OdArray<OdInt32> m_edgeTypes;
  OdArray<double> m_edgeData;
  OdArray<OdGePoint2d> m_seedPoints;
  OdGiFillExtents m_extents;
  double m_tolerance[2] = {1e-10, 1e-10};
  OdInt32 m_fillFlags2 = 0;
  OdInt32 m_evaluationDepth = 5;
  OdUInt8 m_reservedBytes[36] = {};

  // Hatch pattern and fill data of another hatch fill; eNotApplicable for an
  // object of another kind.
  void copyContentsFrom(const OdRxObject* other) override;
};
typedef OdSmartPtr<OdGiFillHatch> OdGiFillHatchPtr;

#endif  // GIFILL_H_INCLUDED
