// Bounding volume in 3d: an axis-aligned box or a parallelepiped.
#pragma once

#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"
#include "sdk/geometry/base/OdGeHeap.h"

// Box form: m_pt1 is the minimum corner, m_pt2 the maximum corner, the axes are
// x, y, z. Parallelepiped form: m_pt1 is the centre, m_pt2 holds the
// half-lengths along the three axes.
class OdGeBoundBlock3dImpl : public OdGeEntity3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeBoundBlock3dImpl)

  // The empty box.
  OdGeBoundBlock3dImpl();
  OdGeBoundBlock3dImpl(const OdGeBoundBlock3dImpl& other) = default;
  OdGeBoundBlock3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                       const OdGeVector3d& side3);
  OdGeBoundBlock3dImpl& operator=(const OdGeBoundBlock3dImpl& other) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kBoundBlock3d || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kBoundBlock3d; }
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeBoundBlock3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeBoundBlock3dImpl& translateBy(const OdGeVector3d& v) override;
  OdGeBoundBlock3dImpl& rotateBy(double angle, const OdGeVector3d& axis,
                                 const OdGePoint3d& centre = OdGePoint3d::kOrigin) override;
  OdGeBoundBlock3dImpl& mirror(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal) override;
  OdGeBoundBlock3dImpl& scaleBy(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin) override;

  virtual void getMinMaxPoints(OdGePoint3d& minPt, OdGePoint3d& maxPt) const;
  virtual void getBaseAndSides(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const;
  // eInvalidInput (thrown) for parallel or coplanar sides.
  virtual OdGeBoundBlock3dImpl& setFromBaseAndSides(const OdGePoint3d& base, const OdGeVector3d& side1,
                                                    const OdGeVector3d& side2, const OdGeVector3d& side3);
  virtual OdGeBoundBlock3dImpl& setFromCorners(const OdGePoint3d& p1, const OdGePoint3d& p2);
  virtual OdGeBoundBlock3dImpl& extend(const OdGePoint3d& point);
  virtual OdGeBoundBlock3dImpl& swell(double distance);
  virtual bool contains(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isDisjoint(const OdGeBoundBlock3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isBox() const { return m_isBox; }
  virtual OdGeBoundBlock3dImpl& setToBox(bool toBox);

  OdGePoint3d center() const;
  OdGePoint3d minPoint() const {
    OdGePoint3d a, b;
    getMinMaxPoints(a, b);
    return a;
  }
  OdGePoint3d maxPoint() const {
    OdGePoint3d a, b;
    getMinMaxPoints(a, b);
    return b;
  }

private:
  void centreAndHalves(OdGePoint3d& centre, double h[3]) const;
  void applyRigid(const OdGeMatrix3d& m);

  bool m_isBox = true;
  OdGePoint3d m_pt1;
  OdGePoint3d m_pt2;
  OdGeVector3d m_axes[3];
};
