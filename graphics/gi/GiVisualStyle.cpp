#include "graphics/gi/GiVisualStyle.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiFaceStyle, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiEdgeStyle, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDisplayStyle, OdRxObject)
DV_RX_DEFINE_CLASS(OdGiVisualStyle, OdRxObject, DV_RX_NEW_OBJECT)

namespace {
constexpr OdUInt32 trueColor(unsigned r, unsigned g, unsigned b) {
  return 0xC2000000u | (r << 16) | (g << 8) | b;
}
constexpr OdUInt32 kIndex7 = 0xC3000007u;
constexpr OdUInt32 kNoColor = 0xC8000000u;
constexpr OdUInt32 kByLayerColor = 0xC0000000u;

using VT = OdGiVariant::VariantType;

// Kind and default value of every property, in property order.
struct PropertyDefault {
  VT kind;
  double value;  // integers, doubles and booleans
  OdUInt32 color;
};

const PropertyDefault kDefaults[OdGiVisualStyle::kPropertyCount] = {
    {OdGiVariant::kInt, 2, 0},
    {OdGiVariant::kInt, 2, 0},
    {OdGiVariant::kInt, 0, 0},
    {OdGiVariant::kInt, 0, 0},
    {OdGiVariant::kDouble, 0.6, 0},
    {OdGiVariant::kDouble, 30.0, 0},
    {OdGiVariant::kColor, 0, trueColor(255, 255, 255)},
    {OdGiVariant::kInt, 1, 0},
    {OdGiVariant::kInt, 4, 0},
    {OdGiVariant::kColor, 0, kIndex7},
    {OdGiVariant::kColor, 0, kNoColor},
    {OdGiVariant::kInt, 1, 0},
    {OdGiVariant::kInt, 1, 0},
    {OdGiVariant::kDouble, 1.0, 0},
    {OdGiVariant::kInt, 8, 0},
    {OdGiVariant::kColor, 0, kIndex7},
    {OdGiVariant::kDouble, 1.0, 0},
    {OdGiVariant::kInt, 1, 0},
    {OdGiVariant::kInt, 6, 0},
    {OdGiVariant::kInt, 2, 0},
    {OdGiVariant::kColor, 0, kIndex7},
    {OdGiVariant::kInt, 5, 0},
    {OdGiVariant::kInt, 0, 0},
    {OdGiVariant::kInt, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kInt, 1, 0},
    {OdGiVariant::kDouble, 0.0, 0},
    {OdGiVariant::kInt, 0, 0},  // 27
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 1, 0},
    {OdGiVariant::kBoolean, 1, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kDouble, 0.0, 0},
    {OdGiVariant::kDouble, 1.0, 0},
    {OdGiVariant::kInt, 0, 0},
    {OdGiVariant::kColor, 0, trueColor(0, 0, 0)},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kInt, 3, 0},
    {OdGiVariant::kColor, 0, trueColor(0, 0, 255)},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kInt, 50, 0},
    {OdGiVariant::kColor, 0, kByLayerColor},
    {OdGiVariant::kDouble, 1.0, 0},
    {OdGiVariant::kInt, 2, 0},
    {OdGiVariant::kString, 0, 0},
    {OdGiVariant::kBoolean, 0, 0},
    {OdGiVariant::kDouble, 1.0, 0},
    {OdGiVariant::kDouble, 1.0, 0},
};

bool isFlagSet(int index) {
  return index == 3 || index == 8 || index == 14 || index == 25 || index == 27;
}

bool validIndex(int index) {
  return index >= 0 && index < OdGiVisualStyle::kPropertyCount;
}

OdCmEntityColor packed(OdUInt32 value) {
  OdCmEntityColor color;
  color.setColor(value);
  return color;
}

typedef OdStaticRxObject<OdGiVariant> LocalVariant;

void setDefault(int index, OdGiVariant& value) {
  const PropertyDefault& d = kDefaults[index];
  switch (d.kind) {
    case OdGiVariant::kInt:
      value.set(OdInt32(d.value));
      break;
    case OdGiVariant::kDouble:
      value.set(d.value);
      break;
    case OdGiVariant::kBoolean:
      value.set(d.value != 0.0);
      break;
    case OdGiVariant::kColor:
      value.set(packed(d.color));
      break;
    default:
      value.set(OdString(u"strokes_ogs.tif"));
      break;
  }
}

const char16_t* const kStandardNames[32] = {
    u"Flat",     u"FlatWithEdges", u"Gouraud",           u"GouraudWithEdges", u"2dWireframe",  u"Wireframe",
    u"Hidden",   u"Basic",         u"Realistic",         u"Conceptual",       nullptr,         u"Dim",
    u"Brighten", u"Thicken",       u"Linepattern",       u"Facepattern",      u"ColorChange",  nullptr,
    nullptr,     nullptr,          u"JitterOff",         u"OverhangOff",      u"EdgeColorOff", u"Shades of Gray",
    u"Sketchy",  u"X-Ray",         u"Shaded with edges", u"Shaded",           nullptr,         nullptr,
    nullptr,     nullptr};
}  // namespace

OdString odGiStandardVisualStyleName(OdInt32 type) {
  if (type < 0 || type >= 32 || !kStandardNames[type]) return OdString();
  return OdString(kStandardNames[type]);
}

OdGiVisualStyle::OdGiVisualStyle() {
  for (int i = 0; i < kPropertyCount; ++i) {
    setDefault(i, m_props[i]);
    m_ops[i] = (i == 51 || i == 52) ? kInherit : kSet;
  }
}

OdGiVariant::VariantType OdGiVisualStyle::propertyType(int index) {
  if (!validIndex(index)) throw OdError(eInvalidInput);
  return kDefaults[index].kind;
}

void OdGiVisualStyle::put(int index, const OdGiVariant& value) {
  static_cast<OdGiVariant&>(m_props[index]) = value;
}

void OdGiVisualStyle::putInt(int index, OdInt32 value) {
  m_props[index].set(value);
}

void OdGiVisualStyle::putDouble(int index, double value) {
  m_props[index].set(value);
}

void OdGiVisualStyle::putBool(int index, bool value) {
  m_props[index].set(value);
}

void OdGiVisualStyle::putColor(int index, OdUInt32 value) {
  m_props[index].set(packed(value));
}

void OdGiVisualStyle::writeBase() {
  for (int i = 0; i <= 27; ++i) setDefault(i, m_props[i]);
  setDefault(53, m_props[53]);
  m_edgeExtra = 0;
}

void OdGiVisualStyle::writeTail(bool s) {
  putBool(28, s);
  putBool(29, true);
  putBool(30, !s);
  for (int i = 31; i <= 36; ++i) putBool(i, false);
  putInt(37, 50);
  putDouble(38, 0.0);
  putDouble(39, 1.0);
  putInt(40, 0);
  putColor(41, trueColor(0, 0, 0));
  putInt(42, 50);
  putInt(43, 3);
  putColor(44, trueColor(0, 0, 255));
  putBool(45, false);
  putInt(46, 50);
  putInt(47, 50);
  putInt(48, 50);
  putBool(49, false);
  putInt(50, 50);
  putBool(55, false);
  putDouble(56, 1.0);
  putDouble(57, 1.0);
  for (int i = 28; i <= 57; ++i) {
    if (i != 51 && i != 52 && i != 54) m_ops[i] = kSet;
  }
  putColor(51, kByLayerColor);
  m_ops[51] = kInherit;
  putDouble(52, 1.0);
  m_ops[52] = kInherit;
  for (int i = 0; i <= 27; ++i) m_ops[i] = kSet;
}

void OdGiVisualStyle::applyPreset(OdInt32 type) {
  if (type < 0 || type > 31 || type == kCustom) return;
  writeBase();
  if (type <= 16) {
    switch (type) {
      case 0:
        putInt(1, 1);
        putInt(2, 1);
        putInt(3, 2);
        putInt(7, 0);
        putInt(8, 0);
        putInt(25, 13);
        break;
      case 1:
        putInt(1, 1);
        putInt(2, 1);
        putInt(3, 2);
        putInt(8, 0);
        putInt(14, 0);
        putColor(15, kNoColor);
        putInt(25, 13);
        break;
      case 2:
        putInt(2, 1);
        putInt(3, 2);
        putInt(7, 0);
        putInt(8, 0);
        putInt(14, 0);
        putInt(25, 13);
        break;
      case 3:
        putInt(2, 1);
        putInt(3, 2);
        putInt(8, 0);
        putInt(14, 0);
        putColor(15, kNoColor);
        putInt(25, 13);
        break;
      case 4:
        putInt(0, 0);
        putInt(14, 0);
        putColor(15, kNoColor);
        break;
      case 5:
        putInt(0, 0);
        putInt(14, 0);
        putColor(15, kNoColor);
        putInt(21, 3);
        break;
      case 6:
        putInt(0, 1);
        putInt(2, 2);
        putInt(7, 2);
        putInt(8, 2);
        putInt(11, 2);
        putDouble(13, 40.0);
        putInt(14, 0);
        putColor(15, kNoColor);
        putInt(21, 3);
        break;
      case 7:
        putInt(0, 1);
        putInt(1, 0);
        putInt(2, 1);
        putInt(7, 0);
        break;
      case 8:
        putInt(1, 3);
        putInt(3, 2);
        putInt(7, 0);
        putInt(8, 0);
        putColor(15, kNoColor);
        putInt(21, 3);
        putInt(25, 13);
        break;
      case 9:
        putInt(0, 3);
        putInt(7, 2);
        putInt(8, 2);
        putDouble(13, 179.0);
        putInt(21, 3);
        break;
      case 11:
        putDouble(26, -50.0);
        break;
      case 12:
        putDouble(26, 50.0);
        break;
      case 13:
        putInt(14, 12);
        break;
      case 14:
        putInt(11, 7);
        putInt(12, 7);
        break;
      case 16:
        putInt(2, 3);
        putColor(6, trueColor(128, 128, 128));
        putColor(15, trueColor(128, 128, 128));
        break;
      default:
        break;
    }
    writeTail(type == 4);
    return;
  }
  writeTail(false);
  auto allOps = [this](int op) {
    for (int i = 0; i < kPropertyCount; ++i) m_ops[i] = op;
  };
  switch (type) {
    case 17:
      allOps(kInherit);
      for (int i = 0; i <= 6; ++i) m_ops[i] = kSet;
      break;
    case 18:
      allOps(kInherit);
      for (int i = 7; i <= 24; ++i) m_ops[i] = kSet;
      m_ops[53] = kSet;
      break;
    case 19:
      allOps(kInherit);
      for (int i = 25; i <= 27; ++i) m_ops[i] = kSet;
      break;
    case 20:
    case 21:
    case 22:
      if (type != 22) putInt(14, type == 20 ? 10 : 9);
      allOps(kInherit);
      m_ops[14] = kDisable;
      break;
    case 23:
      putInt(7, 2);
      putInt(8, 2);
      putColor(10, kIndex7);
      putDouble(13, 40.0);
      putInt(21, 3);
      putInt(2, 3);
      break;
    case 24:
      putInt(7, 2);
      putInt(8, 2);
      putColor(10, kIndex7);
      putDouble(13, 40.0);
      putInt(14, 11);
      putInt(21, 6);
      putInt(0, 1);
      putInt(2, 2);
      break;
    case 25:
      putInt(25, 13);
      putInt(8, 0);
      putInt(21, 3);
      putInt(2, 1);
      putInt(3, 1);
      putDouble(4, 0.5);
      break;
    case 26:
      putInt(25, 5);
      putInt(8, 10);
      putInt(11, 2);
      putColor(15, kNoColor);
      putInt(21, 3);
      putInt(2, 1);
      putInt(3, 2);
      break;
    case 27:
      putInt(25, 5);
      putInt(7, 0);
      putColor(15, kNoColor);
      putColor(20, trueColor(120, 120, 120));
      putInt(21, 3);
      putInt(2, 1);
      putInt(3, 2);
      break;
    case 28:
    case 29:
    case 30:
      putInt(1, 3);
      putInt(3, 2);
      putInt(7, 0);
      putInt(8, 0);
      putColor(15, kNoColor);
      putInt(21, 3);
      putInt(25, 13);
      break;
    case 31:
      allOps(kInherit);
      break;
    default:
      break;
  }
}

bool OdGiVisualStyle::setType(OdInt32 type) {
  try {
    applyPreset(type);
  } catch (const OdError&) {
    return false;
  }
  m_type = type;
  return true;
}

bool OdGiVisualStyle::setTrait(int index, const OdGiVariant* value, int operation) {
  if (!validIndex(index) || !value || value->type() != kDefaults[index].kind) return false;
  put(index, *value);
  m_ops[index] = operation;
  return true;
}

bool OdGiVisualStyle::setTrait(int index, const OdString& value, int operation) {
  LocalVariant v;
  v.set(value);
  return setTrait(index, &v, operation);
}

bool OdGiVisualStyle::setTrait(int index, OdUInt32 packedColor, int operation) {
  LocalVariant v;
  v.set(packed(packedColor));
  return setTrait(index, &v, operation);
}

bool OdGiVisualStyle::setTrait(int index, const OdCmEntityColor& color, int operation) {
  return setTrait(index, color.color(), operation);
}

bool OdGiVisualStyle::setTrait(int index, double red, double green, double blue, int operation) {
  auto byte = [](double c) {
    if (!(c > 0.0))  // also NaN
      c = 0.0;
    if (c > 1.0) c = 1.0;
    return unsigned(std::floor(c * 255.0 + 0.5));
  };
  return setTrait(index, trueColor(byte(red), byte(green), byte(blue)), operation);
}

bool OdGiVisualStyle::setTrait(int index, double value, int operation) {
  LocalVariant v;
  v.set(value);
  return setTrait(index, &v, operation);
}

bool OdGiVisualStyle::setTrait(int index, bool value, int operation) {
  LocalVariant v;
  v.set(value);
  return setTrait(index, &v, operation);
}

bool OdGiVisualStyle::setTrait(int index, OdInt32 value, int operation) {
  LocalVariant v;
  v.set(value);
  return setTrait(index, &v, operation);
}

bool OdGiVisualStyle::setTraitOperation(int index, int operation) {
  if (!validIndex(index)) return false;
  m_ops[index] = operation;
  return true;
}

const OdGiVariant* OdGiVisualStyle::trait(int index, int* operation) const {
  if (!validIndex(index)) {
    if (operation) *operation = kInvalidOperation;
    return nullptr;
  }
  if (operation) *operation = m_ops[index];
  return &m_props[index];
}

int OdGiVisualStyle::operationAt(int index) const {
  return validIndex(index) ? m_ops[index] : kInvalidOperation;
}

bool OdGiVisualStyle::setTraitFlag(int index, OdUInt32 flags, bool on) {
  if (!validIndex(index)) throw OdError(eInvalidInput);
  if (!isFlagSet(index)) return false;
  OdUInt32 value = OdUInt32(m_props[index].asInt());
  value = on ? (value | flags) : (value & ~flags);
  m_props[index].set(OdInt32(value));
  return true;
}

bool OdGiVisualStyle::traitFlag(int index, OdUInt32 flags) const {
  if (!validIndex(index)) throw OdError(eInvalidInput);
  if (!isFlagSet(index)) return false;
  return (OdUInt32(m_props[index].asInt()) & flags) != 0;
}

void OdGiVisualStyle::copyRange(const OdGiVisualStyle& other, int first, int last) {
  for (int i = first; i <= last; ++i) {
    put(i, other.m_props[i]);
    m_ops[i] = other.m_ops[i];
  }
}

void OdGiVisualStyle::copyFaceStyleFrom(const OdGiVisualStyle& other) {
  if (&other != this) copyRange(other, 0, 6);
}

void OdGiVisualStyle::copyEdgeStyleFrom(const OdGiVisualStyle& other) {
  if (&other == this) return;
  copyRange(other, 7, 24);
  copyRange(other, 53, 53);
  m_edgeExtra = other.m_edgeExtra;
}

void OdGiVisualStyle::copyDisplayStyleFrom(const OdGiVisualStyle& other) {
  if (&other != this) copyRange(other, 25, 27);
}

void OdGiVisualStyle::copyFrom(const OdGiVisualStyle& other) {
  if (&other == this) return;
  setType(other.m_type);
  for (int i = 0; i < kPropertyCount; ++i) {
    put(i, other.m_props[i]);
    m_ops[i] = other.m_ops[i];
  }
}

bool OdGiVisualStyle::operator==(const OdGiVisualStyle& other) const {
  if (m_type != other.m_type) return false;
  for (int i = 0; i < kPropertyCount; ++i) {
    if (m_ops[i] != other.m_ops[i] || m_props[i] != other.m_props[i]) return false;
  }
  return true;
}

bool OdGiVisualStyle::isEqualTo(const OdRxObject* other) const {
  const auto* style = dynamic_cast<const OdGiVisualStyle*>(other);
  return style && *this == *style;
}

void OdGiVisualStyle::copyContentsFrom(const OdRxObject* other) {
  if (!other) throw OdError(eNullObjectPointer);
  const auto* style = dynamic_cast<const OdGiVisualStyle*>(other);
  if (!style) throw OdError(eWrongObjectType);
  copyFrom(*style);
}
