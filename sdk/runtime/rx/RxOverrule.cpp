#include "sdk/runtime/rx/RxOverrule.h"

#include <atomic>
#include <cstring>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxDictionary.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxOverrule, OdRxObject)

namespace {
// Read by every overrule-aware operation without a lock.
std::atomic<bool> g_overrulingEnabled{false};

struct KindName {
  const char16_t* name;
  int kind;
};

// Compared exactly, in this order.
const KindName kKindNames[] = {
    {u"OdGiDrawableOverrule", kOdGiDrawableOverrule},
    {u"OdDbObjectOverrule", kOdObjectOverrule},
    {u"OdDgElementOverrule", kOdObjectOverrule},
    {u"OdDbPropertiesOverrule", kOdPropertiesOverrule},
    {u"OdDgPropertiesOverrule", kOdPropertiesOverrule},
    {u"OdDbGeometryOverrule", kOdGeometryOverrule},
    {u"OdDgGeometryOverrule", kOdGeometryOverrule},
    {u"OdDbHighlightOverrule", kOdHighlightOverrule},
    {u"OdDgHighlightOverrule", kOdHighlightOverrule},
    {u"OdDbVisibilityOverrule", kOdVisibilityOverrule},
    {u"OdDbSubentityOverrule", kOdSubentityOverrule},
    {u"OdDgSubentityOverrule", kOdSubentityOverrule},
    {u"OdDbGripOverrule", kOdGripOverrule},
    {u"OdDgGripOverrule", kOdGripOverrule},
    {u"OdDbTransformOverrule", kOdTransformOverrule},
    {u"OdDgTransformOverrule", kOdTransformOverrule},
    {u"OdDbOsnapOverrule", kOdOsnapOverrule},
    {u"OdDgOsnapOverrule", kOdOsnapOverrule},
};

// Calls visit for the class and every registered class derived from it, in
// id order of the class dictionary.
template <class TVisit>
void forDerivedClasses(OdRxClass* base, TVisit visit) {
  OdRxDictionary* classes = odrxClassDictionaryCache();
  if (!classes) {
    visit(base);
    return;
  }
  bool baseVisited = false;
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(OdRx::kDictById); !it->atEnd(); it->advance()) {
    OdRxClass* cls = dynamic_cast<OdRxClass*>(it->current().get());
    if (cls && cls->derivesFrom(base)) {
      baseVisited = baseVisited || cls == base;
      visit(cls);
    }
  }
  // A class registered before the dictionary existed is not in it.
  if (!baseVisited) visit(base);
}
}  // namespace

int odrxOverruleKind(const OdRxClass* overruleClass) {
  const OdRxClass* root = OdRxOverrule::desc();
  if (!root) return -1;
  const OdRxClass* cls = overruleClass;
  while (cls && cls->myParent() && cls->myParent() != root) cls = cls->myParent();
  if (!cls || cls->myParent() != root) return -1;
  std::u16string_view name = cls->name().view();
  for (const KindName& entry : kKindNames) {
    if (name == std::u16string_view(entry.name)) return entry.kind;
  }
  return -1;
}

OdResult odrxAddOverrule(OdRxClass* classObj, OdRxOverrule* overrule, bool addLast) {
  if (!classObj || !overrule) return eInvalidInput;
  int kind = odrxOverruleKind(overrule->isA());
  if (kind < 0) return eNotApplicable;  // no list exists for an overrule of no known kind
  forDerivedClasses(classObj, [&](OdRxClass* cls) {
    OdRxOverruleNode*& head = cls->overruleList(kind);
    OdRxOverruleNode* node = new OdRxOverruleNode{overrule, nullptr};
    if (!head)
      head = node;
    else if (addLast) {
      OdRxOverruleNode* tail = head;
      while (tail->next) tail = tail->next;
      tail->next = node;
    } else {
      node->next = head;
      head = node;
    }
  });
  return eOk;
}

OdResult odrxRemoveOverrule(OdRxClass* classObj, OdRxOverrule* overrule) {
  if (!classObj || !overrule) return eInvalidInput;
  int kind = odrxOverruleKind(overrule->isA());
  if (kind < 0) return eKeyNotFound;
  bool removed = false;
  forDerivedClasses(classObj, [&](OdRxClass* cls) {
    for (OdRxOverruleNode** link = &cls->overruleList(kind); *link; link = &(*link)->next) {
      if ((*link)->overrule == overrule) {
        OdRxOverruleNode* node = *link;
        *link = node->next;
        delete node;
        removed = true;
        break;
      }
    }
  });
  return removed ? eOk : eKeyNotFound;
}

void odrxRemoveAllOverrules() {
  OdRxDictionary* classes = odrxClassDictionaryCache();
  if (!classes) return;
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(OdRx::kDictById); !it->atEnd(); it->advance()) {
    OdRxClass* cls = dynamic_cast<OdRxClass*>(it->current().get());
    if (!cls) continue;
    for (int kind = 0; kind < kOdRxOverruleKindCount; ++kind) {
      OdRxOverruleNode*& head = cls->overruleList(kind);
      while (head) {
        OdRxOverruleNode* node = head;
        head = node->next;
        delete node;
      }
    }
  }
}

void odrxSetOverruling(bool enabled) {
  g_overrulingEnabled.store(enabled, std::memory_order_relaxed);
}

bool odrxOverrulingEnabled() {
  return g_overrulingEnabled.load(std::memory_order_relaxed);
}

OdRxOverruleNode* odrxOverruleListOf(const OdRxObject* subject, int kind) {
  if (!g_overrulingEnabled.load(std::memory_order_relaxed) || !subject) return nullptr;
  OdRxClass* cls = subject->isA();
  return cls ? cls->overruleList(kind) : nullptr;
}

OdResult OdRxOverrule::addOverrule(OdRxClass* classObj, OdRxOverrule* overrule, bool addLast) {
  return odrxAddOverrule(classObj, overrule, addLast);
}

OdResult OdRxOverrule::removeOverrule(OdRxClass* classObj, OdRxOverrule* overrule) {
  return odrxRemoveOverrule(classObj, overrule);
}

void OdRxOverrule::setIsOverruling(bool enabled) {
  odrxSetOverruling(enabled);
}

bool OdRxOverrule::isOverruling() {
  return odrxOverrulingEnabled();
}
