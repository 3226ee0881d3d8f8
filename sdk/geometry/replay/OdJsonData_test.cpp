#include "sdk/geometry/replay/internal/OdJsonData.h"

#include <gtest/gtest.h>

#include <memory>

#include "sdk/runtime/base/OdError.h"

using namespace OdJsonData;

namespace {

std::u16string str(const OdChar* s) {
  return std::u16string(s);
}

TEST(JsonData, PropertyListsAndCircularSearch) {
  JFile file;
  JNode* root = file.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->findProperty(nullptr), nullptr);
  EXPECT_EQ(root->indexOf(nullptr), 0);
  JProperty* b = root->appendProperty(file, "b");
  EXPECT_EQ(root->first(), b);
  EXPECT_EQ(root->last(), b);
  EXPECT_EQ(b->type(), kNone);
  JProperty* c = root->appendProperty(file, "c");
  JProperty* a = root->insertPropertyAfter(file, "a", nullptr);  // front
  JProperty* bb = root->appendProperty(file, nullptr, c);        // unnamed, before c
  EXPECT_EQ(root->indexOf(a), 0);
  EXPECT_EQ(root->indexOf(b), 1);
  EXPECT_EQ(root->indexOf(bb), 2);
  EXPECT_EQ(root->indexOf(c), 3);
  EXPECT_EQ(root->indexOf(nullptr), 4);
  // Search from c wraps around to a; a null name gives the start itself.
  EXPECT_EQ(root->findProperty("a", c), a);
  EXPECT_EQ(root->findProperty(nullptr, c), c);
  EXPECT_EQ(root->findProperty(nullptr), a);
  EXPECT_EQ(root->findProperty("zz", b), nullptr);
  // Another node's property is not in this list.
  JNode* other = file.newObject();
  JProperty* foreign = other->appendProperty(file, "x");
  EXPECT_EQ(root->indexOf(foreign), -1);
  root->unlinkProperty(bb);
  EXPECT_EQ(bb->next, bb);
  EXPECT_EQ(root->indexOf(c), 2);
}

TEST(JsonData, DuplicateKeepsOrderValuesAndInnerLinks) {
  auto src = std::make_unique<JFile>();
  JNode* root = src->root();
  root->appendProperty(*src, "name")->setString(u"arc \u00e9", *src);
  root->appendProperty(*src, "r")->setNumber(2.5);
  root->appendProperty(*src, "closed")->setBool(true);
  JNode* pts = src->newArray();
  pts->isCompact = true;
  root->appendProperty(*src, "points")->setArray(pts);
  JNode* p0 = src->newObject();
  pts->appendProperty(*src, nullptr)->setObject(p0);
  p0->appendProperty(*src, "x")->setNumber(1.0);
  root->appendProperty(*src, "ref")->setLink(p0);
  root->appendProperty(*src, "none");

  JFile dst(false);
  EXPECT_EQ(dst.root(), nullptr);
  JNode* copy = dst.duplicate(root, 1);
  src.reset();  // the copy owns its strings
  JProperty* name = copy->findProperty("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(str(name->value.string), u"arc \u00e9");
  EXPECT_EQ(copy->findProperty("r")->value.number, 2.5);
  EXPECT_TRUE(copy->findProperty("closed")->value.boolean);
  JNode* cpts = copy->findProperty("points")->value.node;
  EXPECT_TRUE(cpts->isArray);
  EXPECT_TRUE(cpts->isCompact);
  JNode* cp0 = cpts->first()->value.node;
  EXPECT_EQ(copy->findProperty("ref")->value.node, cp0);
  EXPECT_EQ(copy->findProperty("none")->type(), kNone);
  EXPECT_EQ(copy->indexOf(copy->findProperty("none")), 5);
}

TEST(JsonData, DuplicateErrors) {
  JFile src;
  JNode* inner = src.newObject();
  JNode* outside = src.newObject();
  src.root()->appendProperty(src, "in")->setObject(inner);
  inner->appendProperty(src, "l")->setLink(outside);
  JFile dst;
  try {
    dst.duplicate(inner, 1);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("JFile duplication: link goes outside"));
  }
  JNode* lenient = dst.duplicate(inner, 0);
  EXPECT_EQ(lenient->first()->type(), kLink);
  EXPECT_EQ(lenient->first()->value.node, nullptr);
  try {
    dst.duplicate(nullptr, 0);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_TRUE(e.description() == OdString("Null node"));
  }
  // A cycle made with setObject: refused instead of recursing for ever.
  inner->appendProperty(src, "up")->setObject(src.root());
  EXPECT_THROW(dst.duplicate(src.root(), 0), OdError);
  // An unknown type code.
  JNode* bad = src.newObject();
  bad->appendProperty(src, "t")->value.type = static_cast<JType>(42);
  try {
    dst.duplicate(bad, 0);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_TRUE(e.description() == OdString("Unknown JType"));
  }
}

TEST(JsonData, LargeTreesComeFromTheArena) {
  JFile file;
  JNode* arr = file.newArray();
  file.root()->appendProperty(file, "a")->setArray(arr);
  for (int i = 0; i < 20000; ++i) arr->appendProperty(file, nullptr)->setNumber(i);
  EXPECT_EQ(arr->indexOf(nullptr), 20000);
  EXPECT_EQ(arr->last()->value.number, 19999.0);
}

}  // namespace
