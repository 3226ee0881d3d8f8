// 3d arcs as 2d curves on the XY plane.
#pragma once

class OdGeCircArc3dImpl;
class OdGeCurve2dImpl;
class OdGeEllipArc3dImpl;

// The 2d curve of the arc seen from above (owned by the caller): a 2d
// elliptical arc with the same parameters when the arc's plane is not
// vertical (its orthogonal projection, axes made principal), else the 2d
// segment between its projected end points.
OdGeCurve2dImpl* odGeConvertTo2d(const OdGeEllipArc3dImpl& arc);
// A 2d circular arc with the same data when the normal is along z; otherwise
// as the elliptical arc of the same circle.
OdGeCurve2dImpl* odGeConvertTo2d(const OdGeCircArc3dImpl& arc);
