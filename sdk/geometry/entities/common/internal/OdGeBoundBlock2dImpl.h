// Bounding region in 2d: an axis-aligned box or a parallelogram.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeHeap.h"

// Box form: m_base is the minimum corner and m_max the maximum corner; the
// sides are zero. Parallelogram form: m_base is the base corner, the region is
// base + s·side1 + t·side2 for s, t in [0, 1]; m_max is kept equal to m_base.
// A box is valid while m_max >= m_base in both coordinates.
class OdGeBoundBlock2dImpl : public OdGeEntity2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeBoundBlock2dImpl)

  // A box of zero size at the origin.
  OdGeBoundBlock2dImpl() = default;
  OdGeBoundBlock2dImpl(const OdGeBoundBlock2dImpl& other) = default;
  // The box spanning the two points, whatever their order.
  OdGeBoundBlock2dImpl(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeBoundBlock2dImpl(const OdGePoint2d& base, const OdGeVector2d& side1, const OdGeVector2d& side2);
  OdGeBoundBlock2dImpl& operator=(const OdGeBoundBlock2dImpl& other) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kBoundBlock2d || OdGeEntity2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kBoundBlock2d; }
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeBoundBlock2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
  OdGeBoundBlock2dImpl& translateBy(const OdGeVector2d& v) override;

  // Becomes the box with exactly these corners (no ordering: reversed corners
  // make an invalid box, which the next extend replaces by its point).
  OdGeBoundBlock2dImpl& set(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeBoundBlock2dImpl& set(const OdGePoint2d& base, const OdGeVector2d& side1, const OdGeVector2d& side2);
  OdGeBoundBlock2dImpl& extend(const OdGePoint2d& point);
  OdGeBoundBlock2dImpl& swell(double distance);
  OdGeBoundBlock2dImpl& setToBox(bool toBox);
  void getMinMaxPoints(OdGePoint2d& minPt, OdGePoint2d& maxPt) const;
  void getBaseAndSides(OdGePoint2d& base, OdGeVector2d& side1, OdGeVector2d& side2) const;
  bool isBox() const { return m_isBox; }
  bool isValidBox() const { return m_max.x >= m_base.x && m_max.y >= m_base.y; }

private:
  OdGePoint2d m_base;
  OdGePoint2d m_max;
  OdGeVector2d m_side1;
  OdGeVector2d m_side2;
  bool m_isBox = true;
};
