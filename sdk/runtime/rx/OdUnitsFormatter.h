// Lengths and angles as the drawing world writes them (scientific, decimal,
// engineering, architectural and fractional lengths; decimal degrees,
// degrees-minutes-seconds, grads, radians and surveyor's bearings), and the
// readers that turn such text back into numbers. Reading errors throw
// OdError(eInvalidInput); formatting never fails.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdUnitsFormatter : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdUnitsFormatter);

  // Linear unit codes.
  enum LUnits { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
  // Angle unit codes.
  enum AUnits { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };
  // Zero-suppression bits.
  enum { kSuppressZeroFeet = 1, kSuppressZeroInches = 2, kSuppressLeadingZero = 4, kSuppressTrailingZeros = 8 };

  // Separators may be null (then "." and none). Lengths in codes 3 and 4 are
  // inches. The fraction denominator of codes 4 and 5 is 2^precision with the
  // precision clamped to 0..8.
  static OdString formatLinear(double value, int units, int precision, int zeroSuppression, bool spaceFree,
                               const OdChar* decimalSeparator = nullptr, const OdChar* thousandsSeparator = nullptr,
                               bool roundToPrecision = false);
  // The angle in radians.
  static OdString formatAngle(double angle, int units, int precision, int zeroSuppression, bool spaceFree,
                              const OdChar* decimalSeparator = nullptr);
  static OdString formatDecimal(double value, int precision, int zeroSuppression,
                                const OdChar* decimalSeparator = nullptr, const OdChar* thousandsSeparator = nullptr);

  // Inches for feet-and-inch text; radians in [0, 2*pi) for angles.
  static double unformatLinear(const OdString& text);
  static double unformatAngle(const OdString& text);
  static int unformatInt(const OdString& text, int minimum, int maximum);
};
typedef OdSmartPtr<OdUnitsFormatter> OdUnitsFormatterPtr;
