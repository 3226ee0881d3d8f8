// Text style: how text is drawn (font file or system typeface, big font, size,
// width factor, obliquing angle, character spacing and style flags). The style
// does not load fonts itself: it asks the font services registered in the root
// registry (under the name the runtime keeps, "OdDbFontServices") to resolve
// file paths and to load the font objects, and remembers that it has done so.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"
#include "sdk/runtime/rx/RxRootClasses.h"

class OdDbBaseDatabase;
class OdGiTextStyle;

// The operations of the font services that text styles use, in their order.
// The object registered under the font-services name is an OdFontServices
// and implements these beside it.
class OdGiTextStyleFontServices {
public:
  // Loads the style's font and big font into it.
  virtual void loadStyleFonts(OdGiTextStyle& style, OdDbBaseDatabase* pDb) = 0;
  // The path of the big font file of the style.
  virtual OdString bigFontFilePath(const OdGiTextStyle& style, OdDbBaseDatabase* pDb) const = 0;
  // The path of the font file of the style.
  virtual OdString fontFilePath(const OdGiTextStyle& style, OdDbBaseDatabase* pDb) const = 0;
  virtual OdFontPtr defaultFont() const = 0;

protected:
  virtual ~OdGiTextStyleFontServices() = default;
};

// What a text style asks of a loaded font; font classes implement it beside
// OdFont.
class OdGiTextStyleFontKind {
public:
  // True for a shape (SHX) font.
  virtual bool isShxFont() const = 0;

protected:
  virtual ~OdGiTextStyleFontKind() = default;
};

class OdGiTextStyle {
public:
  // Style flags.
  enum {
    kFlag02 = 0x02,
    kFlag04 = 0x04,
    kFlag08 = 0x08,
    kFlag10 = 0x10,
    kShxFont = 0x20,      // the font is a shape (SHX) font
    kFontsLoaded = 0x40,  // the fonts are loaded
    kFlag80 = 0x80,
    kFlag100 = 0x100,
    kFlag200 = 0x200
  };

  // The initial values; the font services' default font becomes the style's
  // font when the services are registered.
  OdGiTextStyle();
  OdGiTextStyle(const OdGiTextStyle& other) = default;
  OdGiTextStyle& operator=(const OdGiTextStyle& other) = default;
  ~OdGiTextStyle();

  // Font and big font file names, size, width factor, obliquing angle,
  // tracking and the five style flags (stored as 0x80, 0x02, 0x04, 0x10,
  // 0x08). The typeface is emptied; the style is a shape-font style whose
  // fonts are not loaded.
  void set(const OdString& fontName, const OdString& bigFontName, double textSize, double xScale, double obliquingAngle,
           double trackingPercent, bool flag80, bool flag02, bool flag04, bool flag10, bool flag08);

  // Font file name; empties the typeface and the descriptor.
  void setFileName(const OdString& fontName);
  void setBigFontFileName(const OdString& bigFontName);
  // A system typeface with its attributes; empties both file names.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  // The font path: the stored one when the fonts are loaded, else the one the
  // font services resolve now (which is stored).
  const OdString& fileName(OdDbBaseDatabase* pDb = nullptr) const;
  const OdString& bigFontFileName(OdDbBaseDatabase* pDb = nullptr) const;
  // The names as set.
  const OdString& ttfDecriptorFileName() const { return m_fontFileName; }
  const OdString& bigFontName() const { return m_bigFontFileName; }
  const OdString& typeface() const { return m_typeface; }
  OdUInt32 fontDescriptor() const { return m_fontDescriptor; }

  // Loads the fonts through the font services unless they are loaded.
  void loadFonts(OdDbBaseDatabase* pDb = nullptr);

  void setTextSize(double size) { m_textSize = size; }
  double textSize() const { return m_textSize; }
  // Values at most 0 become 1.
  void setXScale(double xScale);
  double xScale() const { return m_xScale; }
  // Reduced into [0, 2 pi); angles between 85 and 275 degrees become 0.
  void setObliquingAngle(double angle);
  double obliquingAngle() const { return m_obliquingAngle; }
  // Clamped into [0.75, 4].
  void setTrackingPercent(double tracking);
  double trackingPercent() const { return m_trackingPercent; }

  void setStyleFlag80(bool value) { setFlag(kFlag80, value); }
  void setStyleFlag02(bool value) { setFlag(kFlag02, value); }
  void setStyleFlag04(bool value) { setFlag(kFlag04, value); }
  void setStyleFlag10(bool value) { setFlag(kFlag10, value); }
  void setStyleFlag08(bool value) { setFlag(kFlag08, value); }
  void setStyleFlag100(bool value) { setFlag(kFlag100, value); }
  void setStyleFlag200(bool value) { setFlag(kFlag200, value); }
  void setShxFont(bool value) { setFlag(kShxFont, value); }
  void setFontsLoaded(bool value) { setFlag(kFontsLoaded, value); }
  OdUInt16 flags() const { return m_flags; }
  bool isShxFont() const { return (m_flags & kShxFont) != 0; }
  bool fontsLoaded() const { return (m_flags & kFontsLoaded) != 0; }

  // The loaded fonts (set by the font services).
  void setFontObject(OdFont* pFont) { m_pFont = pFont; }
  void setBigFontObject(OdFont* pBigFont) { m_pBigFont = pBigFont; }
  OdFont* getFont() const { return m_pFont.get(); }
  OdFont* getBigFont() const { return m_pBigFont.get(); }

  // Further text kept for the users of text styles.
  void setFurtherText(const OdString& text) { m_furtherText = text; }
  const OdString& furtherText() const { return m_furtherText; }

  // Normalises an obliquing angle as setObliquingAngle does.
  static double normalizedObliquingAngle(double angle);

private:
  void setFlag(OdUInt16 flag, bool value) {
    if (value)
      m_flags = OdUInt16(m_flags | flag);
    else
      m_flags = OdUInt16(m_flags & ~flag);
  }
  void fontNameChanged(bool shapeFont) {
    setFlag(kFontsLoaded, false);
    setFlag(kShxFont, shapeFont);
  }

  OdUInt32 m_fontDescriptor = 0;
  OdString m_fontFileName;
  OdString m_typeface;
  OdInt32 m_reserved = 0;
  OdFontPtr m_pFont;
  OdFontPtr m_pBigFont;
  mutable OdString m_bigFontPath;
  mutable OdString m_fontPath;
  OdString m_bigFontFileName;
  double m_textSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  OdUInt16 m_flags = 0;
  void* m_pReserved = nullptr;
  OdString m_furtherText;
  OdUInt64 m_reserved2 = 0;
};

// The font services registered in the root registry under the font-services
// name: null when absent (or not offering the text style operations);
// OdError_NotThatKindOfClass when the entry is not an OdFontServices.
OdGiTextStyleFontServices* odgiTextStyleFontServices(OdFontServicesPtr& holder);
