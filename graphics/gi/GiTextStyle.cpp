#include "graphics/gi/GiTextStyle.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/services/RxInit.h"

namespace {
const double kTwoPi = 6.283185307179586;
const double kAngle85Degrees = 1.4835298641951802;
const double kAngle275Degrees = 4.799655442984406;
}  // namespace

OdGiTextStyleFontServices* odgiTextStyleFontServices(OdFontServicesPtr& holder) {
  holder.release();
  OdRxDictionary* registry = ::odrxGetRootRegistry();
  const OdString& name = ::odrxFontServicesName();
  if (!registry || name.isEmpty()) return nullptr;
  OdRxObjectPtr entry = registry->lookupByKey(name);
  if (entry.isNull()) return nullptr;
  holder = OdFontServicesPtr(entry);  // OdError_NotThatKindOfClass for another kind
  return dynamic_cast<OdGiTextStyleFontServices*>(holder.get());
}

OdGiTextStyle::OdGiTextStyle() {
  OdFontServicesPtr holder;
  if (OdGiTextStyleFontServices* services = odgiTextStyleFontServices(holder)) m_pFont = services->defaultFont();
}

OdGiTextStyle::~OdGiTextStyle() = default;

void OdGiTextStyle::set(const OdString& fontName, const OdString& bigFontName, double textSize, double xScale,
                        double obliquingAngle, double trackingPercent, bool flag80, bool flag02, bool flag04,
                        bool flag10, bool flag08) {
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  m_textSize = textSize;
  setXScale(xScale);
  setObliquingAngle(obliquingAngle);
  setTrackingPercent(trackingPercent);
  setFlag(kFlag80, flag80);
  setFlag(kFlag02, flag02);
  setFlag(kFlag04, flag04);
  setFlag(kFlag10, flag10);
  setFlag(kFlag08, flag08);
}

void OdGiTextStyle::setFileName(const OdString& fontName) {
  m_fontFileName = fontName;
  m_typeface = OdString();
  m_fontDescriptor = 0;
  fontNameChanged(true);
}

void OdGiTextStyle::setBigFontFileName(const OdString& bigFontName) {
  m_bigFontFileName = bigFontName;
  fontNameChanged(true);
}

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily) {
  m_typeface = typeface;
  m_fontFileName = OdString();
  m_bigFontFileName = OdString();
  m_fontDescriptor = (OdUInt32(pitchAndFamily) & 0xFF) | ((OdUInt32(charset) & 0xFF) << 8) |
                     (italic ? 0x1000000u : 0u) | (bold ? 0x2000000u : 0u);
  fontNameChanged(false);
}

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const {
  typeface = m_typeface;
  bold = (m_fontDescriptor & 0x2000000u) != 0;
  italic = (m_fontDescriptor & 0x1000000u) != 0;
  charset = int((m_fontDescriptor >> 8) & 0xFF);
  pitchAndFamily = int(m_fontDescriptor & 0xFF);
}

const OdString& OdGiTextStyle::fileName(OdDbBaseDatabase* pDb) const {
  if (!fontsLoaded()) {
    OdFontServicesPtr holder;
    if (OdGiTextStyleFontServices* services = odgiTextStyleFontServices(holder))
      m_fontPath = services->fontFilePath(*this, pDb);
  }
  return m_fontPath;
}

const OdString& OdGiTextStyle::bigFontFileName(OdDbBaseDatabase* pDb) const {
  if (!fontsLoaded()) {
    OdFontServicesPtr holder;
    if (OdGiTextStyleFontServices* services = odgiTextStyleFontServices(holder))
      m_bigFontPath = services->bigFontFilePath(*this, pDb);
  }
  return m_bigFontPath;
}

void OdGiTextStyle::loadFonts(OdDbBaseDatabase* pDb) {
  if (fontsLoaded()) return;
  OdFontServicesPtr holder;
  OdGiTextStyleFontServices* services = odgiTextStyleFontServices(holder);
  // Without font services nothing can be loaded; a later call tries again.
  if (!services) return;
  services->loadStyleFonts(*this, pDb);
  const OdGiTextStyleFontKind* kind = dynamic_cast<const OdGiTextStyleFontKind*>(m_pFont.get());
  setFlag(kShxFont, kind && kind->isShxFont());
  setFlag(kFontsLoaded, true);
}

void OdGiTextStyle::setXScale(double xScale) {
  m_xScale = xScale > 0.0 ? xScale : 1.0;
}

double OdGiTextStyle::normalizedObliquingAngle(double angle) {
  double reduced = std::fmod(angle, kTwoPi);
  if (reduced < 0.0) reduced += kTwoPi;
  if (reduced >= kTwoPi)  // a tiny negative remainder rounds up to 2 pi
    reduced = 0.0;
  if (reduced <= kAngle85Degrees || reduced >= kAngle275Degrees) return reduced;
  return 0.0;  // also for a value that is not a number
}

void OdGiTextStyle::setObliquingAngle(double angle) {
  m_obliquingAngle = normalizedObliquingAngle(angle);
}

void OdGiTextStyle::setTrackingPercent(double tracking) {
  if (!(tracking >= 0.75))
    tracking = 0.75;
  else if (tracking > 4.0)
    tracking = 4.0;
  m_trackingPercent = tracking;
}
