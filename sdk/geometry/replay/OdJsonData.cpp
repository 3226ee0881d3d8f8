// JSON data tree.
#include "sdk/geometry/replay/internal/OdJsonData.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"

namespace OdJsonData {

// ------------------------------------------------------------------ values

void JProperty::setString(const OdChar* text, JFile& file) {
  value.type = kString;
  value.string = file.copyString(text);
}
void JProperty::setNumber(double x) {
  value.type = kNumber;
  value.number = x;
}
void JProperty::setBool(bool b) {
  value.type = kBool;
  value.number = 0.0;
  value.boolean = b;
}
void JProperty::setObject(JNode* node) {
  value.type = kObject;
  value.node = node;
}
void JProperty::setArray(JNode* node) {
  value.type = kArray;
  value.node = node;
}
void JProperty::setLink(JNode* target) {
  value.type = kLink;
  value.node = target;
}

// ------------------------------------------------------------------ nodes

namespace {

JProperty* newProperty(JFile& file, const char* name) {
  JProperty* p = static_cast<JProperty*>(file.alloc(sizeof(JProperty)));
  std::memset(static_cast<void*>(p), 0, sizeof(JProperty));
  p->name = name ? file.copyName(name) : nullptr;
  p->value.type = kNone;
  return p;
}

void linkBetween(JListLink* p, JListLink* before, JListLink* afterLink) {
  p->prev = before;
  p->next = afterLink;
  before->next = p;
  afterLink->prev = p;
}

}  // namespace

JProperty* JNode::appendProperty(JFile& file, const char* name, JProperty* before) {
  JProperty* p = newProperty(file, name);
  JListLink* at = before ? static_cast<JListLink*>(before) : static_cast<JListLink*>(this);
  linkBetween(p, at->prev, at);
  return p;
}

JProperty* JNode::insertPropertyAfter(JFile& file, const char* name, JProperty* after) {
  JProperty* p = newProperty(file, name);
  JListLink* at = after ? static_cast<JListLink*>(after) : static_cast<JListLink*>(this);
  linkBetween(p, at, at->next);
  return p;
}

void JNode::unlinkProperty(JProperty* property) {
  if (!property) return;
  property->prev->next = property->next;
  property->next->prev = property->prev;
  property->next = property->prev = property;
}

JProperty* JNode::findProperty(const char* name, JProperty* start) const {
  if (isEmpty()) return nullptr;
  JProperty* begin = start ? start : first();
  JProperty* p = begin;
  do {
    if (!name || (p->name && std::strcmp(p->name, name) == 0)) return p;
    p = p->next == this ? first() : static_cast<JProperty*>(p->next);
  } while (p != begin);
  return nullptr;
}

int JNode::indexOf(const JProperty* property) const {
  int i = 0;
  for (const JListLink* p = next; p != this; p = p->next, ++i) {
    if (p == property) return i;
  }
  return property ? -1 : i;
}

// ------------------------------------------------------------------ file

JFile::JFile(bool withRoot) {
  if (withRoot) m_root = newObject();
}

JFile::~JFile() = default;

JNode* JFile::newNode(bool isArray) {
  JNode* n = static_cast<JNode*>(alloc(sizeof(JNode)));
  n->next = n->prev = n;
  n->isArray = isArray;
  n->isCompact = false;
  return n;
}

JNode* JFile::newObject() {
  return newNode(false);
}
JNode* JFile::newArray() {
  return newNode(true);
}

const char* JFile::copyName(const char* name) {
  const size_t n = std::strlen(name) + 1;
  char* s = static_cast<char*>(alloc(n));
  std::memcpy(s, name, n);
  return s;
}

const OdChar* JFile::copyString(const OdChar* text) {
  if (!text) text = u"";
  size_t n = 0;
  while (text[n]) ++n;
  OdChar* s = static_cast<OdChar*>(alloc((n + 1) * sizeof(OdChar)));
  std::memcpy(s, text, (n + 1) * sizeof(OdChar));
  return s;
}

namespace {

struct CopyContext {
  JFile& dest;
  std::unordered_map<const JNode*, JNode*> map;
  std::vector<std::pair<JProperty*, const JNode*>> deferred;

  JNode* copy(const JNode* src) {
    if (!src) odGeThrowCodedError(eInvalidInput, "Null node");
    if (map.count(src)) odGeThrowCodedError(eInvalidInput, "JFile duplication: node reached twice");
    JNode* n = src->isArray ? dest.newArray() : dest.newObject();
    n->isCompact = src->isCompact;
    map.emplace(src, n);
    for (const JListLink* l = src->next; l != src; l = l->next) {
      const JProperty* sp = static_cast<const JProperty*>(l);
      JProperty* dp = n->appendProperty(dest, sp->name, nullptr);
      switch (sp->value.type) {
        case kNone:
          break;
        case kString:
          dp->setString(sp->value.string, dest);
          break;
        case kNumber:
          dp->setNumber(sp->value.number);
          break;
        case kBool:
          dp->setBool(sp->value.boolean);
          break;
        case kObject:
          dp->setObject(copy(sp->value.node));
          break;
        case kArray:
          dp->setArray(copy(sp->value.node));
          break;
        case kLink:
          dp->setLink(nullptr);
          if (sp->value.node) deferred.emplace_back(dp, sp->value.node);
          break;
        default:
          odGeThrowCodedError(eInvalidInput, "Unknown JType");
      }
    }
    return n;
  }
};

}  // namespace

JNode* JFile::duplicate(const JNode* source, int mode) {
  CopyContext ctx{*this, {}, {}};
  JNode* result = ctx.copy(source);
  for (auto& [prop, target] : ctx.deferred) {
    auto it = ctx.map.find(target);
    if (it != ctx.map.end()) {
      prop->setLink(it->second);
    } else if (mode == 1) {
      odGeThrowCodedError(eInvalidInput, "JFile duplication: link goes outside");
    } else {
      prop->setLink(nullptr);
    }
  }
  return result;
}

}  // namespace OdJsonData
