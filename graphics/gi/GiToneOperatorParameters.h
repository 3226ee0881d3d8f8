// Tone-operator and photographic-exposure parameters of rendering.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdGiToneOperatorParameters : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiToneOperatorParameters);

  enum ExteriorDaylightMode : OdInt32 { kDaylightOff = 0, kDaylightOn = 1, kDaylightAuto = 2 };

  OdGiToneOperatorParameters();

  // Operations after those of OdRxObject, in this order. Setters with a range
  // return false for a value outside it and change nothing.
  virtual void setToneActive(bool active);
  virtual bool toneActive() const;
  virtual void setToneFlag2(bool flag);
  virtual bool toneFlag2() const;
  virtual void setToneFlag3(bool flag);
  virtual bool toneFlag3() const;
  virtual void setWhiteColor(const OdCmEntityColor& color);
  virtual const OdCmEntityColor& whiteColor() const;
  virtual void setToneFlag4(bool flag);
  virtual bool toneFlag4() const;
  // 0 to 200.
  virtual bool setToneBrightness(double brightness);
  virtual double toneBrightness() const;
  // 0 to 100.
  virtual bool setToneLevel2(double level);
  virtual double toneLevel2() const;
  // 0.01 to 20.
  virtual bool setToneLevel3(double level);
  virtual double toneLevel3() const;
  // 0, 1 or 2.
  virtual bool setExteriorDaylightMode(ExteriorDaylightMode mode);
  virtual ExteriorDaylightMode exteriorDaylightMode() const;

  // Copies every field.
  OdGiToneOperatorParameters& operator=(const OdGiToneOperatorParameters& other);
  // Every field equal (==).
  bool operator==(const OdGiToneOperatorParameters& other) const;
  bool operator!=(const OdGiToneOperatorParameters& other) const { return !(*this == other); }

protected:
  bool m_toneActive = true;
  bool m_toneFlag2 = false;
  bool m_toneFlag3 = false;
  OdCmEntityColor m_whiteColor;
  bool m_toneFlag4 = false;
  double m_toneBrightness = 65.0;
  double m_toneLevel2 = 50.0;
  double m_toneLevel3 = 1.0;
  ExteriorDaylightMode m_exteriorDaylightMode = kDaylightAuto;
};
typedef OdSmartPtr<OdGiToneOperatorParameters> OdGiToneOperatorParametersPtr;

// A static instance of the base class (reference counting does nothing).
class OdGiToneOperatorParametersStatic : public OdStaticRxObject<OdGiToneOperatorParameters> {
public:
  using OdGiToneOperatorParameters::operator=;
};

class OdGiPhotographicExposureParameters : public OdGiToneOperatorParameters {
public:
  DV_RX_DECLARE_CLASS(OdGiPhotographicExposureParameters);

  OdGiPhotographicExposureParameters() = default;

  // Also derives the exposure value from the brightness (calibration table).
  bool setToneBrightness(double brightness) override;

  // -6 to 21.
  virtual bool setExposureValue(double exposureValue);
  virtual double exposureValue() const;
  // 1000 to 20000.
  virtual bool setWhitePoint(double whitePoint);
  virtual double whitePoint() const;

  OdGiPhotographicExposureParameters& operator=(const OdGiPhotographicExposureParameters& other);
  bool operator==(const OdGiPhotographicExposureParameters& other) const;
  bool operator!=(const OdGiPhotographicExposureParameters& other) const { return !(*this == other); }

protected:
  double m_exposureValue = 8.8;
  double m_whitePoint = 6500.0;
};
typedef OdSmartPtr<OdGiPhotographicExposureParameters> OdGiPhotographicExposureParametersPtr;
