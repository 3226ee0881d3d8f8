#include "graphics/gi/GiToneOperatorParameters.h"

DV_RX_DEFINE_CLASS(OdGiToneOperatorParameters, OdRxObject, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiPhotographicExposureParameters, OdGiToneOperatorParameters, DV_RX_NEW_OBJECT)

namespace {
// Written so that a value that is not a number is outside every range.
bool inRange(double value, double lowest, double highest) {
  return value >= lowest && value <= highest;
}

// Calibration of brightness against exposure value: exposure values from -6
// to 21 in steps of 0.5, brightness falling from 200 to 0.
const float kBrightnessByExposure[55] = {
    200.0f,      196.2963f,  192.59259f,  188.88889f, 185.18518f, 181.48148f, 177.77777f, 174.07408f,
    170.37038f,  166.66667f, 162.96297f,  159.25926f, 155.55556f, 151.85185f, 148.14815f, 144.44444f,
    140.74074f,  137.03703f, 133.33333f,  129.62962f, 125.92593f, 122.22222f, 118.51852f, 114.81481f,
    111.111115f, 107.40741f, 103.703705f, 88.465996f, 75.674675f, 68.44148f,  62.788857f, 57.987423f,
    53.739674f,  49.88927f,  46.34199f,   43.035843f, 39.927452f, 36.985085f, 34.184677f, 31.50747f,
    28.938505f,  26.465631f, 24.078806f,  21.769629f, 19.530981f, 17.35677f,  15.24173f,  13.18128f,
    11.171399f,  9.208537f,  7.289541f,   5.411595f,  3.572172f,  1.768994f,  0.0f};

float exposureOfPoint(int index) {
  return -6.0f + 0.5f * float(index);
}
}  // namespace

OdGiToneOperatorParameters::OdGiToneOperatorParameters() {
  m_whiteColor.setRGB(255, 255, 255);
}

void OdGiToneOperatorParameters::setToneActive(bool active) {
  m_toneActive = active;
}

bool OdGiToneOperatorParameters::toneActive() const {
  return m_toneActive;
}

void OdGiToneOperatorParameters::setToneFlag2(bool flag) {
  m_toneFlag2 = flag;
}

bool OdGiToneOperatorParameters::toneFlag2() const {
  return m_toneFlag2;
}

void OdGiToneOperatorParameters::setToneFlag3(bool flag) {
  m_toneFlag3 = flag;
}

bool OdGiToneOperatorParameters::toneFlag3() const {
  return m_toneFlag3;
}

void OdGiToneOperatorParameters::setWhiteColor(const OdCmEntityColor& color) {
  m_whiteColor = color;
}

const OdCmEntityColor& OdGiToneOperatorParameters::whiteColor() const {
  return m_whiteColor;
}

void OdGiToneOperatorParameters::setToneFlag4(bool flag) {
  m_toneFlag4 = flag;
}

bool OdGiToneOperatorParameters::toneFlag4() const {
  return m_toneFlag4;
}

bool OdGiToneOperatorParameters::setToneBrightness(double brightness) {
  if (!inRange(brightness, 0.0, 200.0)) return false;
  m_toneBrightness = brightness;
  return true;
}

double OdGiToneOperatorParameters::toneBrightness() const {
  return m_toneBrightness;
}

bool OdGiToneOperatorParameters::setToneLevel2(double level) {
  if (!inRange(level, 0.0, 100.0)) return false;
  m_toneLevel2 = level;
  return true;
}

double OdGiToneOperatorParameters::toneLevel2() const {
  return m_toneLevel2;
}

bool OdGiToneOperatorParameters::setToneLevel3(double level) {
  if (!inRange(level, 0.01, 20.0)) return false;
  m_toneLevel3 = level;
  return true;
}

double OdGiToneOperatorParameters::toneLevel3() const {
  return m_toneLevel3;
}

bool OdGiToneOperatorParameters::setExteriorDaylightMode(ExteriorDaylightMode mode) {
  if (mode < kDaylightOff || mode > kDaylightAuto) return false;
  m_exteriorDaylightMode = mode;
  return true;
}

OdGiToneOperatorParameters::ExteriorDaylightMode OdGiToneOperatorParameters::exteriorDaylightMode() const {
  return m_exteriorDaylightMode;
}

OdGiToneOperatorParameters& OdGiToneOperatorParameters::operator=(const OdGiToneOperatorParameters& other) {
  m_toneActive = other.m_toneActive;
  m_toneFlag2 = other.m_toneFlag2;
  m_toneFlag3 = other.m_toneFlag3;
  m_whiteColor = other.m_whiteColor;
  m_toneFlag4 = other.m_toneFlag4;
  m_toneBrightness = other.m_toneBrightness;
  m_toneLevel2 = other.m_toneLevel2;
  m_toneLevel3 = other.m_toneLevel3;
  m_exteriorDaylightMode = other.m_exteriorDaylightMode;
  return *this;
}

bool OdGiToneOperatorParameters::operator==(const OdGiToneOperatorParameters& other) const {
  return m_toneActive == other.m_toneActive && m_toneFlag2 == other.m_toneFlag2 && m_toneFlag3 == other.m_toneFlag3 &&
         m_whiteColor == other.m_whiteColor && m_toneFlag4 == other.m_toneFlag4 &&
         m_toneBrightness == other.m_toneBrightness && m_toneLevel2 == other.m_toneLevel2 &&
         m_toneLevel3 == other.m_toneLevel3 && m_exteriorDaylightMode == other.m_exteriorDaylightMode;
}

// --- photographic exposure ---------------------------------------------------

bool OdGiPhotographicExposureParameters::setToneBrightness(double brightness) {
  if (!OdGiToneOperatorParameters::setToneBrightness(brightness)) return false;

  // The segments are searched from the high-exposure end; the first whose
  // brightness interval holds the value gives the exposure by linear
  // interpolation, in single precision.
  const float b = float(brightness);
  for (int i = 53; i >= 0; --i) {
    const float upper = kBrightnessByExposure[i];
    const float lower = kBrightnessByExposure[i + 1];
    if (b >= lower && b <= upper) {
      const float exposureAtUpper = exposureOfPoint(i);
      const float exposureAtLower = exposureOfPoint(i + 1);
      const float exposure = (b - lower) / (upper - lower) * (exposureAtUpper - exposureAtLower) + exposureAtLower;
      return setExposureValue(exposure);
    }
  }
  return setExposureValue(8.8);
}

bool OdGiPhotographicExposureParameters::setExposureValue(double exposureValue) {
  if (!inRange(exposureValue, -6.0, 21.0)) return false;
  m_exposureValue = exposureValue;
  return true;
}

double OdGiPhotographicExposureParameters::exposureValue() const {
  return m_exposureValue;
}

bool OdGiPhotographicExposureParameters::setWhitePoint(double whitePoint) {
  if (!inRange(whitePoint, 1000.0, 20000.0)) return false;
  m_whitePoint = whitePoint;
  return true;
}

double OdGiPhotographicExposureParameters::whitePoint() const {
  return m_whitePoint;
}

OdGiPhotographicExposureParameters& OdGiPhotographicExposureParameters::operator=(
    const OdGiPhotographicExposureParameters& other) {
  OdGiToneOperatorParameters::operator=(other);
  m_exposureValue = other.m_exposureValue;
  m_whitePoint = other.m_whitePoint;
  return *this;
}

bool OdGiPhotographicExposureParameters::operator==(const OdGiPhotographicExposureParameters& other) const {
  return OdGiToneOperatorParameters::operator==(other) && m_exposureValue == other.m_exposureValue &&
         m_whitePoint == other.m_whitePoint;
}
