// Visual styles: how the graphics system shows faces, edges and the view. A
// style holds 58 numbered properties, each a graphics variant of a fixed
// kind, an operation code per property and a style type whose preset fills
// the properties.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "graphics/gi/GiVariant.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

// The face, edge and display groups of the properties.
class OdGiFaceStyle : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiFaceStyle);
};
class OdGiEdgeStyle : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiEdgeStyle);
};
class OdGiDisplayStyle : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiDisplayStyle);
};

class OdGiVisualStyle;
typedef OdSmartPtr<OdGiVisualStyle> OdGiVisualStylePtr;

class OdGiVisualStyle : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiVisualStyle);

  enum { kPropertyCount = 58 };

  // Style types with presets (10, kCustom, has none).
  enum Type {
    kFlat = 0,
    kFlatWithEdges,
    kGouraud,
    kGouraudWithEdges,
    k2DWireframe,
    k3DWireframe,
    kHidden,
    kBasic,
    kRealistic,
    kConceptual,
    kCustom,
    kDim,
    kBrighten,
    kThicken,
    kLinePattern,
    kFacePattern,
    kColorChange,
    kFaceOnly,
    kEdgeOnly,
    kDisplayOnly,
    kJitterOff,
    kOverhangOff,
    kEdgeColorOff,
    kShadesOfGray,
    kSketchy,
    kXRay,
    kShadedWithEdges,
    kShaded,
    kByViewport,
    kByLayer,
    kByBlock,
    kEmptyStyle
  };

  // Operation codes of the presets.
  enum Operation { kInvalidOperation = -1, kInherit = 0, kSet = 1, kDisable = 2, kEnable = 3 };

  // Properties with names used by the presets and their links.
  enum Property {
    kFaceLightingModel = 0,
    kFaceLightingQuality = 1,
    kFaceColorMode = 2,
    kFaceModifiers = 3,
    kFaceOpacity = 4,
    kFaceSpecular = 5,
    kFaceMonoColor = 6,
    kEdgeModel = 7,
    kEdgeStyles = 8,
    kEdgeIntersectionColor = 9,
    kEdgeObscuredColor = 10,
    kEdgeObscuredLinePattern = 11,
    kEdgeIntersectionLinePattern = 12,
    kEdgeCreaseAngle = 13,
    kEdgeModifiers = 14,
    kEdgeColor = 15,
    kEdgeOpacity = 16,
    kEdgeWidth = 17,
    kEdgeOverhang = 18,
    kEdgeJitterAmount = 19,
    kEdgeSilhouetteColor = 20,
    kEdgeSilhouetteWidth = 21,
    kEdgeHaloGap = 22,
    kEdgeIsolines = 23,
    kEdgeHidePrecision = 24,
    kDisplayStyles = 25,
    kDisplayBrightness = 26,
    kDisplayShadowType = 27,
    kUseDrawOrder = 28,
    kViewportTransparency = 29,
    kLightingEnabled = 30,
    kPosterizeEffect = 31,
    kMonoEffect = 32,
    kBlurEffect = 33,
    kPencilEffect = 34,
    kBloomEffect = 35,
    kPastelEffect = 36,
    kBlurAmount = 37,
    kPencilAngle = 38,
    kPencilScale = 39,
    kPencilPattern = 40,
    kPencilColor = 41,
    kBloomThreshold = 42,
    kBloomRadius = 43,
    kTintColor = 44,
    kFaceAdjustment = 45,
    kPostContrast = 46,
    kPostBrightness = 47,
    kPostPower = 48,
    kTintEffect = 49,
    kBloomIntensity = 50,
    kColor = 51,
    kTransparency = 52,
    kEdgeWiggleAmount = 53,
    kEdgeTexturePath = 54,
    kDepthOfField = 55,
    kFocusDistance = 56,
    kFocusLength = 57
  };

  OdGiVisualStyle();

  // Applies the preset of the type and stores it; false (type unchanged) when
  // the preset fails. Types outside 0..31 change no value.
  bool setType(OdInt32 type);
  OdInt32 type() const { return m_type; }

  // Typed writers: false, nothing changed, above 57 or for a value of another
  // kind than the property's.
  bool setTrait(int index, const OdString& value, int operation = kSet);
  bool setTrait(int index, OdUInt32 packedColor, int operation);
  bool setTrait(int index, const OdCmEntityColor& color, int operation = kSet);
  bool setTrait(int index, double red, double green, double blue, int operation = kSet);
  bool setTrait(int index, double value, int operation = kSet);
  bool setTrait(int index, bool value, int operation = kSet);
  bool setTrait(int index, OdInt32 value, int operation = kSet);
  // The generic writer (null or another kind: false).
  bool setTrait(int index, const OdGiVariant* value, int operation = kSet);
  bool setTraitOperation(int index, int operation);

  // The value (null above 57) and its operation.
  const OdGiVariant* trait(int index, int* operation = nullptr) const;
  int operationAt(int index) const;

  // Flag bits of the flag-set properties 3, 8, 14, 25 and 27; false for other
  // properties; eInvalidInput above 57.
  bool setTraitFlag(int index, OdUInt32 flags, bool on);
  bool traitFlag(int index, OdUInt32 flags) const;

  // The kind (OdGiVariant::VariantType) of a property; eInvalidInput above 57.
  static OdGiVariant::VariantType propertyType(int index);

  // The edge part's own value (not a property).
  OdInt32 edgeExtra() const { return m_edgeExtra; }

  // The values and operations of one group of another style: face (0 to 6),
  // edge (7 to 24 and 53) or display (25 to 27).
  void copyFaceStyleFrom(const OdGiVisualStyle& other);
  void copyEdgeStyleFrom(const OdGiVisualStyle& other);
  void copyDisplayStyleFrom(const OdGiVisualStyle& other);

  // setType with the other's type, then every value and operation.
  void copyFrom(const OdGiVisualStyle& other);
  // Same type, equal values and operations.
  bool operator==(const OdGiVisualStyle& other) const;
  bool operator!=(const OdGiVisualStyle& other) const { return !(*this == other); }
  bool isEqualTo(const OdRxObject* other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

private:
  void applyPreset(OdInt32 type);
  void writeBase();
  void writeTail(bool wireframe2d);
  void put(int index, const OdGiVariant& value);
  void copyRange(const OdGiVisualStyle& other, int first, int last);
  void putInt(int index, OdInt32 value);
  void putDouble(int index, double value);
  void putBool(int index, bool value);
  void putColor(int index, OdUInt32 packed);

  OdStaticRxObject<OdGiVariant> m_props[kPropertyCount];
  OdInt32 m_ops[kPropertyCount];
  OdInt32 m_type = kCustom;
  OdInt32 m_edgeExtra = 0;
};

// The standard style name of a type ("Flat", "Realistic", ...); empty for a
// type without a standard style.
OdString odGiStandardVisualStyleName(OdInt32 type);
