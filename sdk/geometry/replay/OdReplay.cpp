// Replay operators, records and the comparison of result trees.
#include "sdk/geometry/replay/internal/OdReplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"

using namespace OdJsonData;

bool OdReplayIsEnabled(const OdChar*) {
  return false;
}

namespace OdReplay {

// ------------------------------------------------------------------ operator

void Operator::readOutput(const JNode*) {
  odGeThrowCodedError(eNotImplementedYet, "Replay operator has not readOutput");
}

Result& Operator::validate(Result& result) const {
  result.ok = true;
  result.message = OdString(u"Validation not implemented");
  return result;
}

Result& Operator::compareOutput(Result& result, const JNode* first, const JNode* second) const {
  JFile scratch(true);
  const JNode* oldNode = first;
  const JNode* newNode = second ? first : nullptr;
  if (second) {
    oldNode = second;
  } else {
    newNode = writeOutput(scratch, false);
  }
  result.ok = false;
  result.message = OdString();
  JCursor oldCursor, newCursor;
  oldCursor.reset(const_cast<JNode*>(oldNode));
  newCursor.reset(const_cast<JNode*>(newNode));
  compareTrees(oldCursor, newCursor, result, 1e-10);
  return result;
}

Result& Operator::compareGeometry(Result& result, const JNode*) const {
  result.ok = true;
  result.message = OdString();
  return result;
}

JNode* Operator::augmentInput(JFile&, JNode* node) const {
  return node;
}
JNode* Operator::augmentOutput(JFile&, JNode* node) const {
  return node;
}

// ------------------------------------------------------------------ record

namespace {

const char* sectionName(int id) {
  switch (id) {
    case kInputSection:
      return "input";
    case kOutputSection:
      return "output";
    case kReferenceSection:
      return "reference";
    default:
      return nullptr;
  }
}

const char* verdictText(int code) {
  switch (code) {
    case kSuccess:
      return "success";
    case kNotInitialized:
      return "notinitialized";
    case kValidationFailed:
      return "validationfailed";
    case kRunFailed:
      return "runfailed";
    default:
      return "?";
  }
}

// Root properties in file order.
const char* const kOrder[] = {"operator", "verdict", "input", "reference", "output"};

int orderOf(const char* name) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(kOrder[i], name) == 0) return i;
  return -1;
}

JProperty* findRootProperty(JNode* root, const char* name) {
  for (JProperty* p = root->first(); p; p = root->after(p))
    if (p->name && std::strcmp(p->name, name) == 0) return p;
  return nullptr;
}

// A new root property placed after the nearest existing one that precedes it.
JProperty* insertInOrder(JFile& file, JNode* root, const char* name) {
  JProperty* after = nullptr;
  for (int i = orderOf(name) - 1; i >= 0 && !after; --i) after = findRootProperty(root, kOrder[i]);
  return root->insertPropertyAfter(file, name, after);
}

}  // namespace

OperatorRecord::OperatorRecord(Operator* op) : m_file(new JFile(true)), m_root(m_file->root()), m_operator(op) {
  m_name = op->getName();
  m_root->appendProperty(*m_file, "operator")->setString(m_name.c_str(), *m_file);
}

OperatorRecord::~OperatorRecord() {
  if (m_operatorOwned) delete m_operator;
  if (m_fileOwned) delete m_file;
}

JProperty* OperatorRecord::setSection(int sectionId, JNode* node) {
  const char* name = sectionName(sectionId);
  if (!name) {
    const std::string text = odFormatNarrow("Unknown section %d", sectionId);
    odGeThrowCodedError(eInvalidInput, utf8ToOdString(text));
  }
  JProperty* p = findRootProperty(m_root, name);
  if (!node) {
    if (p) m_root->unlinkProperty(p);
    return nullptr;
  }
  if (!p) p = insertInOrder(*m_file, m_root, name);
  p->setObject(node);
  return p;
}

void OperatorRecord::writeInputSection() {
  JNode* node = m_operator->writeInput(*m_file);
  if (!node) odGeThrowCodedError(eInvalidInput, "Input is empty");
  setSection(kInputSection, node);
}

void OperatorRecord::writeOutputSection(bool reference, bool skip) {
  const int id = reference ? kReferenceSection : kOutputSection;
  if (skip) {
    setSection(id, nullptr);
    return;
  }
  setSection(id, m_operator->writeOutput(*m_file, reference));
}

void OperatorRecord::setVerdict(int code) {
  JProperty* p = findRootProperty(m_root, "verdict");
  if (!p) p = insertInOrder(*m_file, m_root, "verdict");
  p->setString(utf8ToOdString(verdictText(code)).c_str(), *m_file);
}

// ------------------------------------------------------------------ comparison

namespace {

void appendLine(Result& result, const OdString& path, const OdString& text) {
  result.message += path;
  result.message += text;
}

OdString wide(const std::u16string& s) {
  return OdString(s.c_str());
}

bool numbersEqual(double a, double b, double tolerance, double& d, double& t) {
  d = std::fabs(a - b);
  t = tolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return !(d > t);
}

}  // namespace

void compareTrees(JCursor& oldCursor, JCursor& newCursor, Result& result, double tolerance) {
  result.ok = true;
  // A level is compared from its first property: a frame standing nowhere
  // (current null) at the start stands before the first property.
  JCursorFrame& of0 = oldCursor.top();
  JCursorFrame& nf0 = newCursor.top();
  if (!of0.current) of0.current = of0.node->first();
  if (!nf0.current) nf0.current = nf0.node->first();
  for (;;) {
    JCursorFrame& of = oldCursor.top();
    JCursorFrame& nf = newCursor.top();
    JProperty* o = of.current;
    JProperty* n = nf.current;
    if (o) of.current = of.node->after(o);
    if (n) nf.current = nf.node->after(n);
    if (!o) {
      if (!n) return;
      appendLine(result, newCursor.path(true), OdString(u": new result contains more data.\n"));
      result.ok = false;
      return;
    }
    if (!n) {
      appendLine(result, oldCursor.path(true), OdString(u": old result contains more data.\n"));
      result.ok = false;
      return;
    }
    const bool sameName = (!o->name && !n->name) || (o->name && n->name && std::strcmp(o->name, n->name) == 0);
    if (!sameName) {
      const OdString on = utf8ToOdString(o->name ? o->name : ""), nn = utf8ToOdString(n->name ? n->name : "");
      appendLine(result, oldCursor.path(true),
                 wide(odFormatWide(u": different property names \"%ls\" != \"%ls\".\n", on.c_str(), nn.c_str())));
      result.ok = false;
      return;
    }
    if (o->type() != n->type()) {
      appendLine(result, oldCursor.path(true),
                 wide(odFormatWide(u": different property types %d != %d.\n", static_cast<int>(o->type()),
                                   static_cast<int>(n->type()))));
      result.ok = false;
      return;
    }
    OdString detail;
    switch (o->type()) {
      case kNone:
        detail = OdString(u"none type");
        break;
      case kString:
        if (std::u16string(o->value.string) != std::u16string(n->value.string)) {
          detail = OdString(o->value.string);
          detail += OdString(u" != ");
          detail += OdString(n->value.string);
        }
        break;
      case kNumber: {
        double d = 0, t = 0;
        if (!numbersEqual(o->value.number, n->value.number, tolerance, d, t))
          detail = wide(odFormatWide(u"%.12g != %.12g (diff = %.6g < %.6g)", o->value.number, n->value.number, d, t));
        break;
      }
      case kBool:
        if (o->value.boolean != n->value.boolean) {
          detail = OdString(o->value.boolean ? u"true" : u"false");
          detail += OdString(u" != ");
          detail += OdString(n->value.boolean ? u"true" : u"false");
        }
        break;
      case kObject:
      case kArray: {
        Result nested;
        oldCursor.enter(o->value.node);
        newCursor.enter(n->value.node);
        compareTrees(oldCursor, newCursor, nested, tolerance);
        oldCursor.exit();
        newCursor.exit();
        result.message += nested.message;
        if (!nested.ok) {
          result.ok = false;
          return;
        }
        break;
      }
      case kLink:
        break;
      default:
        detail = OdString(u"unknown type");
        break;
    }
    if (!detail.isEmpty()) {
      OdString line(u": different value [");
      line += detail;
      line += OdString(u"].\n");
      appendLine(result, oldCursor.path(true), line);
      result.ok = false;
      return;
    }
  }
}

}  // namespace OdReplay
