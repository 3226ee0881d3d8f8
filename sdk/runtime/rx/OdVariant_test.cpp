#include "sdk/runtime/base/OdVariant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "sdk/runtime/rx/RxVariant.h"

namespace {
// A counted object whose count the tests read.
class Counted : public OdRxObject {};

OdResult codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(OdVariant, NewVariantIsEmptyAndRefusesReads) {
  OdVariant v;
  EXPECT_EQ(v.varType(), OdVariant::kVtEmpty);
  EXPECT_EQ(codeOf([&] { v.asInt32(); }), eInvalidResBuf);
  try {
    v.asString();
    FAIL() << "no exception";
  } catch (const OdError_InvalidVariantType& e) {
    EXPECT_EQ(e.code(), eInvalidResBuf);
  }
}

TEST(OdVariant, GettersAcceptTheirCodes) {
  // Which getters each kind accepts: bool, int8, int16, int32, int64, double.
  OdVariant v;
  v.setBool(true);
  EXPECT_TRUE(v.asBool());
  EXPECT_EQ(v.asInt8(), 1);
  EXPECT_EQ(v.asInt16(), 1);
  EXPECT_EQ(v.asInt32(), 1);
  EXPECT_EQ(v.asInt64(), 1);
  EXPECT_EQ(codeOf([&] { v.asDouble(); }), eInvalidResBuf);

  v.setInt8(-1);
  EXPECT_EQ(v.varType(), OdVariant::kVtInt8);
  EXPECT_EQ(v.asInt8(), -1);
  EXPECT_EQ(v.asInt16(), 255);  // zero-extended
  EXPECT_EQ(v.asInt32(), 255);
  EXPECT_EQ(codeOf([&] { v.asBool(); }), eInvalidResBuf);

  v.setInt16(-2);
  EXPECT_EQ(v.asInt16(), -2);
  EXPECT_EQ(v.asInt32(), 0xFFFE);
  EXPECT_EQ(codeOf([&] { v.asInt8(); }), eInvalidResBuf);

  v.setInt32(-1);
  EXPECT_EQ(v.varType(), OdVariant::kVtInt32);
  EXPECT_EQ(v.asInt32(), -1);
  EXPECT_EQ(v.asInt64(), 4294967295LL);
  EXPECT_EQ(codeOf([&] { v.asInt16(); }), eInvalidResBuf);

  v.setInt64(-5);
  EXPECT_EQ(v.asInt64(), -5);
  EXPECT_EQ(codeOf([&] { v.asInt32(); }), eInvalidResBuf);

  v.setDouble(2.5);
  EXPECT_EQ(v.asDouble(), 2.5);
  EXPECT_EQ(codeOf([&] { v.asInt64(); }), eInvalidResBuf);

  // Doubles are never made from integers.
  v.setInt32(3);
  EXPECT_EQ(codeOf([&] { v.asDouble(); }), eInvalidResBuf);
}

TEST(OdVariant, PointerValuesKeepAllBits) {
  OdVariant v;
  const OdIntPtr pointer = OdIntPtr(0x123456789ABCDEF0LL);
  v.setPointerValue(pointer);
  EXPECT_EQ(v.asPointerValue(), pointer);
  v.setInt32(-1);
  EXPECT_EQ(v.asPointerValue(), OdIntPtr(0xFFFFFFFFLL));
  v.setString(OdString(u"x"));
  EXPECT_EQ(codeOf([&] { v.asPointerValue(); }), eInvalidResBuf);
}

TEST(OdVariant, ChangingKindsResetsTheStore) {
  OdVariant v;
  v.setString(OdString(u"first"));
  EXPECT_EQ(v.asString(), OdString(u"first"));
  v.setInt32(7);
  v.setString(OdString());
  EXPECT_TRUE(v.asString().isEmpty());

  // A string kind starts from an empty string, not from old bytes.
  OdVariant w;
  w.setInt64(-1);
  w.setAnsiString(OdAnsiString("narrow"));
  EXPECT_EQ(w.asAnsiString(), OdAnsiString("narrow"));

  // Switching between two plain kinds zeroes the store.
  OdVariant z;
  z.setInt64(-1);
  z.setInt8(1);
  EXPECT_EQ(z.asInt32(), 1);
}

TEST(OdVariant, ObjectsAreCounted) {
  OdSmartPtr<Counted> object = OdRxObjectImpl<Counted>::createObject();
  EXPECT_EQ(object->numRefs(), 1);
  {
    OdVariant v;
    v.setObject(object);
    EXPECT_EQ(object->numRefs(), 2);
    v.setObject(object);  // the same object: no change
    EXPECT_EQ(object->numRefs(), 2);

    OdVariant copy(v);
    EXPECT_EQ(object->numRefs(), 3);
    copy = v;  // already holds it
    EXPECT_EQ(object->numRefs(), 3);
    EXPECT_EQ(copy.asObject().get(), object.get());

    copy.setInt32(1);
    EXPECT_EQ(object->numRefs(), 2);
  }
  EXPECT_EQ(object->numRefs(), 1);
}

TEST(OdVariant, CopiesShareArraysAndStrings) {
  OdStringArray names;
  names.append(OdString(u"a"));
  names.append(OdString(u"b"));
  OdVariant v;
  v.setStringArray(names);
  EXPECT_EQ(v.asStringArray().getPtr(), names.getPtr());  // shared buffer

  OdVariant copy(v);
  EXPECT_EQ(copy.varType(), OdVariant::kVtArray | OdVariant::kVtString);
  EXPECT_EQ(copy.asStringArray().getPtr(), names.getPtr());
  EXPECT_EQ(copy.asStringArray().size(), 2u);

  OdInt8Array bytes;
  bytes.append(OdInt8(-3));
  copy.setInt8Array(bytes);
  EXPECT_EQ(copy.asInt8Array()[0], -3);
  EXPECT_EQ(codeOf([&] { copy.asStringArray(); }), eInvalidResBuf);

  // Self-assignment keeps the value.
  v = v;
  EXPECT_EQ(v.asStringArray().size(), 2u);
  EXPECT_EQ(v.asStringArray()[1], OdString(u"b"));
}

TEST(OdVariant, AssignmentCopiesEveryKind) {
  OdVariant source;
  OdVariant target;
  const auto roundTrip = [&](const OdVariant& value) {
    target = value;
    EXPECT_EQ(target.varType(), value.varType());
  };
  source.setBool(true);
  roundTrip(source);
  EXPECT_TRUE(target.asBool());
  source.setInt16(-300);
  roundTrip(source);
  EXPECT_EQ(target.asInt16(), -300);
  source.setDouble(-0.25);
  roundTrip(source);
  EXPECT_EQ(target.asDouble(), -0.25);
  source.setString(OdString(u"text"));
  roundTrip(source);
  EXPECT_EQ(target.asString(), OdString(u"text"));
  roundTrip(OdVariant());
  EXPECT_EQ(target.varType(), OdVariant::kVtEmpty);

  // Constructors set their kinds.
  EXPECT_EQ(OdVariant(OdInt16(1)).varType(), OdVariant::kVtInt16);
  EXPECT_EQ(OdVariant(OdInt32(1)).varType(), OdVariant::kVtInt32);
  EXPECT_EQ(OdVariant(OdInt64(1)).varType(), OdVariant::kVtInt64);
  EXPECT_EQ(OdVariant(1.0).varType(), OdVariant::kVtDouble);
  EXPECT_EQ(OdVariant(true).varType(), OdVariant::kVtBool);
}

// A derived variant with a kind of its own (code 10).
class TableVariant : public OdVariant {
public:
  void setOwnKind() {
    m_type = 10;
    std::memset(m_data, 0, sizeof(m_data));
  }
};

TEST(OdVariant, UnknownKindsAreRefused) {
  TableVariant derived;
  derived.setOwnKind();
  OdVariant plain;
  plain.setInt32(5);
  EXPECT_EQ(codeOf([&] { plain = derived; }), eInvalidResBuf);
  EXPECT_EQ(plain.asInt32(), 5);  // unchanged
  derived.setInt32(0);            // back to a base kind before it is destroyed

  EXPECT_EQ(OdVariant::typeFactory(10), nullptr);
  EXPECT_EQ(OdVariant::typeFactory(0x7F), nullptr);
  EXPECT_NE(OdVariant::typeFactory(OdVariant::kVtArray | OdVariant::kVtObject), nullptr);
  // The 64-bit integer and the by-reference kinds share one factory.
  EXPECT_EQ(OdVariant::typeFactory(OdVariant::kVtInt64),
            OdVariant::typeFactory(OdVariant::kVtByReference | OdVariant::kVtString));
  EXPECT_EQ(OdVariant::typeFactory(OdVariant::kVtInt64),
            OdVariant::typeFactory(OdVariant::kVtByReference | OdVariant::kVtArray | OdVariant::kVtDouble));
  EXPECT_NE(OdVariant::typeFactory(OdVariant::kVtInt32), OdVariant::typeFactory(OdVariant::kVtInt64));
}

TEST(OdRxVariant, CountedVariant) {
  OdRxVariantPtr value = OdRxVariant::createObject();
  EXPECT_EQ(value->numRefs(), 1);
  EXPECT_EQ(value->varType(), OdVariant::kVtEmpty);
  value->setInt32(8);
  OdRxObjectPtr asObject = value;
  EXPECT_EQ(OdRxVariant::cast(asObject.get())->asInt32(), 8);
  EXPECT_EQ(value->isA(), OdRxObject::desc());
  OdSmartPtr<Counted> other = OdRxObjectImpl<Counted>::createObject();
  EXPECT_TRUE(OdRxVariant::cast(other.get()).isNull());
}
}  // namespace
