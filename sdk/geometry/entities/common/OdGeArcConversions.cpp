#include "sdk/geometry/entities/common/internal/OdGeArcConversions.h"

#include <memory>

#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

namespace {

// Builds a 2d arc around a given 3d twin on the XY plane; a derived helper so
// that the twin can be written before the arc is copied out.
template <class Arc2d, class Arc3d>
struct ArcFiller : public Arc2d {
  // The twin flattened onto the XY plane: centre and axes lose their z, the
  // radii take the axes' projected lengths.
  void setFlattened(const Arc3d& twin) {
    static_cast<Arc3d&>(this->m_arc) = twin;
    this->m_arc.m_center.z = 0.0;
    OdGeVector3d m = twin.majorAxis(), n = twin.minorAxis();
    m.z = 0.0;
    n.z = 0.0;
    const double lm = m.length(), ln = n.length();
    this->m_arc.m_majorAxis = m / lm;
    this->m_arc.m_minorAxis = n / ln;
    this->setMajorRadius(twin.majorRadius() * lm);
    this->m_arc.m_minorRadius = twin.minorRadius() * ln;
  }
};

}  // namespace

OdGeCurve2dImpl* odGeConvertTo2d(const OdGeEllipArc3dImpl& arc) {
  const OdGeVector3d n = arc.majorAxis().crossProduct(arc.minorAxis());
  // Seen from above the axes' projections must span the plane.
  if (n.isZeroLength() || n.isPerpendicularTo(OdGeVector3d::kZAxis) || !(n.z != 0.0)) {
    OdGePoint3d s, e;
    arc.hasStartPoint(s);
    arc.hasEndPoint(e);
    return new OdGeLineSeg2dImpl(OdGePoint2d(s.x, s.y), OdGePoint2d(e.x, e.y));
  }
  ArcFiller<OdGeEllipArc2dImpl, OdGeEllipArc3dImpl> f;
  f.setFlattened(arc);
  // An oblique plane projects the axes to conjugate semi-diameters.
  if (!n.isParallelTo(OdGeVector3d::kZAxis)) f.toPrincipalAxes();
  return new OdGeEllipArc2dImpl(static_cast<const OdGeEllipArc2dImpl&>(f));
}

OdGeCurve2dImpl* odGeConvertTo2d(const OdGeCircArc3dImpl& arc) {
  const OdGeVector3d n = arc.majorAxis().crossProduct(arc.minorAxis());
  if (!n.isZeroLength() && n.isParallelTo(OdGeVector3d::kZAxis) && n.z != 0.0) {
    ArcFiller<OdGeCircArc2dImpl, OdGeCircArc3dImpl> f;
    f.setFlattened(arc);
    return new OdGeCircArc2dImpl(static_cast<const OdGeCircArc2dImpl&>(f));
  }
  return odGeConvertTo2d(OdGeEllipArc3dImpl(arc));
}
