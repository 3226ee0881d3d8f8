#include "sdk/geometry/replay/internal/OdReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"

using namespace OdJsonData;

namespace {

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

// Compares two one-number trees {"v": a} and {"v": b}.
OdReplay::Result compareNumbers(double a, double b) {
  JFile f1, f2;
  f1.root()->appendProperty(f1, "v")->setNumber(a);
  f2.root()->appendProperty(f2, "v")->setNumber(b);
  JCursor c1, c2;
  c1.reset(f1.root());
  c2.reset(f2.root());
  OdReplay::Result r;
  OdReplay::compareTrees(c1, c2, r, 1e-10);
  return r;
}

TEST(ReplayCompare, NumbersWithRelativeToleranceAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b;
    bool equal;
  } cases[] = {
      {1.0, 1.0 + 5e-11, true}, {1000.0, 1000.00000005, true},
      {0.0, 2e-10, false},      {nan, 1.0, false},
      {1.0, nan, false},        {inf, 5.0, false},
      {nan, nan, true},         {inf, inf, true},
      {-inf, inf, false},       {-0.0, 0.0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(compareNumbers(c.a, c.b).ok, c.equal) << c.a << " " << c.b;
  const OdReplay::Result r = compareNumbers(0.0, 2e-10);
  const std::string m = narrow(r.message);
  EXPECT_EQ(m.rfind("v: different value [0 != 2e-", 0), 0u) << m;
  EXPECT_NE(m.find("(diff = 2e-"), std::string::npos) << m;
  EXPECT_NE(m.find(" < 1e-"), std::string::npos) << m;
  EXPECT_EQ(m.substr(m.size() - 3), "].\n");
}

struct TreePair {
  JFile f1, f2;
  JNode* arr(JFile& f, const std::vector<double>& values) {
    JNode* out = f.newObject();
    f.root()->appendProperty(f, "output")->setObject(out);
    JNode* a = f.newArray();
    out->appendProperty(f, "points")->setArray(a);
    for (double v : values) {
      JNode* p = f.newObject();
      a->appendProperty(f, nullptr)->setObject(p);
      p->appendProperty(f, "x")->setNumber(v);
    }
    return out;
  }
  OdReplay::Result compare() {
    JCursor c1, c2;
    c1.reset(f1.root());
    c2.reset(f2.root());
    OdReplay::Result r;
    OdReplay::compareTrees(c1, c2, r, 1e-10);
    return r;
  }
};

TEST(ReplayCompare, PathsOfDifferencesAndLengthMismatch) {
  {
    TreePair t;
    t.arr(t.f1, {1, 2, 3});
    t.arr(t.f2, {1, 2, 3});
    const OdReplay::Result r = t.compare();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
  }
  {
    TreePair t;
    t.arr(t.f1, {1, 2, 3});
    t.arr(t.f2, {1, 2, 4});
    const OdReplay::Result r = t.compare();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(narrow(r.message), "output->points->[2]->x: different value [3 != 4 (diff = 1 < 4e-010)].\n");
  }
  {
    TreePair t;
    t.arr(t.f1, {1, 2, 3});
    t.arr(t.f2, {1, 2});
    EXPECT_EQ(narrow(t.compare().message), "output->points->[2]: old result contains more data.\n");
  }
  {
    TreePair t;
    t.arr(t.f1, {1, 2});
    t.arr(t.f2, {1, 2, 3});
    EXPECT_EQ(narrow(t.compare().message), "output->points->[2]: new result contains more data.\n");
  }
}

TEST(ReplayCompare, NamesTypesNoneAndLinks) {
  JFile f1, f2;
  JNode* r1 = f1.root();
  JNode* r2 = f2.root();
  r1->appendProperty(f1, "l")->setLink(r1);
  r2->appendProperty(f2, "l")->setLink(nullptr);  // links are not compared
  r1->appendProperty(f1, "a")->setNumber(1);
  r2->appendProperty(f2, "b")->setNumber(1);
  r1->appendProperty(f1, "c")->setBool(true);
  r2->appendProperty(f2, "c")->setBool(false);
  JCursor c1, c2;
  c1.reset(r1);
  c2.reset(r2);
  OdReplay::Result r;
  OdReplay::compareTrees(c1, c2, r, 1e-10);
  EXPECT_FALSE(r.ok);
  // Only the first difference is reported.
  EXPECT_EQ(narrow(r.message), "a: different property names \"a\" != \"b\".\n");

  JFile g1, g2;
  g1.root()->appendProperty(g1, "n");
  g2.root()->appendProperty(g2, "n");
  g1.root()->appendProperty(g1, "t")->setNumber(1);
  c1.reset(g1.root());
  c2.reset(g2.root());
  OdReplay::compareTrees(c1, c2, r, 1e-10);
  EXPECT_EQ(narrow(r.message), "a: different property names \"a\" != \"b\".\nn: different value [none type].\n");
  JFile h1, h2;
  h1.root()->appendProperty(h1, "t")->setNumber(1);
  h2.root()->appendProperty(h2, "t")->setString(u"1", h2);
  h1.root()->appendProperty(h1, "s")->setString(u"x", h1);
  c1.reset(h1.root());
  c2.reset(h2.root());
  OdReplay::Result res2;
  OdReplay::compareTrees(c1, c2, res2, 1e-10);
  EXPECT_EQ(narrow(res2.message), "t: different property types 2 != 1.\n");
}

// An operator with one input number and one output array.
class SquareOperator : public OdReplay::Operator {
public:
  double input = 3;
  std::vector<double> results;
  bool writeNoInput = false;
  OdString getName() const override { return OdString(u"Square"); }
  void readInput(const JNode* node) override { input = node->findProperty("x")->value.number; }
  JNode* writeInput(JFile& file) const override {
    if (writeNoInput) return nullptr;
    JNode* n = file.newObject();
    n->appendProperty(file, "x")->setNumber(input);
    return n;
  }
  JNode* writeOutput(JFile& file, bool) const override {
    JNode* n = file.newObject();
    JNode* a = file.newArray();
    n->appendProperty(file, "values")->setArray(a);
    for (double v : results) a->appendProperty(file, nullptr)->setNumber(v);
    return n;
  }
  bool run() override {
    results = {input * input};
    return true;
  }
};

std::vector<std::string> rootNames(const JNode* root) {
  std::vector<std::string> names;
  for (JProperty* p = root->first(); p; p = root->after(p)) names.push_back(p->name);
  return names;
}

TEST(ReplayRecord, SectionsStayInFileOrder) {
  SquareOperator op;
  op.run();
  OdReplay::OperatorRecord rec(&op);
  EXPECT_TRUE(rec.name() == OdString(u"Square"));
  rec.writeOutputSection(false, false);
  rec.writeInputSection();
  EXPECT_EQ(rootNames(rec.root()), (std::vector<std::string>{"operator", "input", "output"}));
  rec.setVerdict(OdReplay::kNotInitialized);
  EXPECT_EQ(rootNames(rec.root()), (std::vector<std::string>{"operator", "verdict", "input", "output"}));
  rec.writeOutputSection(true, false);
  rec.writeOutputSection(false, false);  // replaced, not added
  EXPECT_EQ(rootNames(rec.root()), (std::vector<std::string>{"operator", "verdict", "input", "reference", "output"}));
  rec.writeOutputSection(true, true);
  rec.writeOutputSection(true, true);  // removing a missing section changes nothing
  EXPECT_EQ(rootNames(rec.root()), (std::vector<std::string>{"operator", "verdict", "input", "output"}));
  rec.setVerdict(OdReplay::kSuccess);
  EXPECT_EQ(std::u16string(rec.root()->findProperty("verdict")->value.string), u"success");
  try {
    rec.setSection(3, rec.root());
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_EQ(narrow(e.description()), "Unknown section 3");
  }
  SquareOperator empty;
  empty.writeNoInput = true;
  OdReplay::OperatorRecord rec2(&empty);
  try {
    rec2.writeInputSection();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(narrow(e.description()), "Input is empty");
  }
  OdReplay::Result v;
  EXPECT_TRUE(rec2.validate(v).ok);
  EXPECT_EQ(narrow(v.message), "Validation not implemented");
  try {
    empty.readOutput(nullptr);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  EXPECT_FALSE(OdReplayIsEnabled(u"CurveCurveInt3d"));
}

TEST(ReplayRecord, CompareOutputAgainstARecordedResult) {
  SquareOperator op;
  op.run();
  JFile recorded;
  JNode* old = op.writeOutput(recorded, false);
  op.input = 3.0 + 1e-12;
  op.run();
  OdReplay::Result r;
  EXPECT_TRUE(op.compareOutput(r, old, nullptr).ok);
  op.input = 4;
  op.run();
  EXPECT_FALSE(op.compareOutput(r, old, nullptr).ok);
  EXPECT_EQ(narrow(r.message).rfind("values->[0]: different value [9 != 16", 0), 0u) << narrow(r.message);
}

}  // namespace
