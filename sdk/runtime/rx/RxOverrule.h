// Overrules: objects a module registers on a class to replace behaviours of
// that class's objects (drawing, transforming, grips and so on) without
// deriving from it.
//
// Each class descriptor holds one overrule list per kind. Adding an overrule
// copies it into the lists of the class and of every registered class derived
// from it, so dispatch never walks up the class tree. Dispatch is off until
// odrxSetOverruling(true); lists are read without a lock.
#pragma once

#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxOverrule;

// One entry of an overrule list (the overrule is not referenced: it must
// outlive its registration).
struct OdRxOverruleNode {
  OdRxOverrule* overrule;
  OdRxOverruleNode* next;
};

class OdRxOverrule : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxOverrule);

  // Whether the overrule takes over for this object.
  virtual bool appliesTo(const OdRxObject* overruledSubject) const = 0;
  bool isApplicable(const OdRxObject* overruledSubject) const { return appliesTo(overruledSubject); }

  // The entry after this overrule's own entry in the list being dispatched;
  // written by the dispatcher just before it calls the overrule.
  OdRxOverruleNode* nextEntry() const { return m_pNext; }
  void setNextEntry(OdRxOverruleNode* next) { m_pNext = next; }

  // Adds an overrule to the class and every registered class derived from it
  // (at the end with addLast, else in front); eInvalidInput for null arguments.
  static OdResult addOverrule(OdRxClass* classObj, OdRxOverrule* overrule, bool addLast = false);
  // Removes the first entry of the overrule from the class and its registered
  // descendants; eKeyNotFound when no class held it.
  static OdResult removeOverrule(OdRxClass* classObj, OdRxOverrule* overrule);
  static void setIsOverruling(bool enabled);
  static bool isOverruling();

private:
  OdRxOverruleNode* m_pNext = nullptr;
};
typedef OdSmartPtr<OdRxOverrule> OdRxOverrulePtr;

// Overrule kinds, chosen by the name of the overrule class's ancestor directly
// below OdRxOverrule (-1 when none of the known names occurs).
enum OdRxOverruleKind {
  kOdGiDrawableOverrule = 0,
  kOdObjectOverrule = 1,
  kOdPropertiesOverrule = 2,
  kOdGeometryOverrule = 3,
  kOdHighlightOverrule = 4,
  kOdSubentityOverrule = 5,
  kOdGripOverrule = 6,
  kOdTransformOverrule = 7,
  kOdOsnapOverrule = 8,
  kOdVisibilityOverrule = 9
};
int odrxOverruleKind(const OdRxClass* overruleClass);

OdResult odrxAddOverrule(OdRxClass* classObj, OdRxOverrule* overrule, bool addLast = false);
OdResult odrxRemoveOverrule(OdRxClass* classObj, OdRxOverrule* overrule);
// Empties every overrule list of every registered class (runtime shut-down).
void odrxRemoveAllOverrules();
void odrxSetOverruling(bool enabled);
bool odrxOverrulingEnabled();

// Dispatch of an overrule-aware operation: the first overrule of the object's
// class list of that kind, from the given entry on, whose appliesTo holds, or
// null. Its next entry is set before it is returned.
template <class TOverrule>
TOverrule* odrxFindApplicableOverrule(OdRxOverruleNode* from, const OdRxObject* subject) {
  for (OdRxOverruleNode* node = from; node; node = node->next) {
    if (node->overrule->appliesTo(subject)) {
      node->overrule->setNextEntry(node->next);
      return static_cast<TOverrule*>(node->overrule);
    }
  }
  return nullptr;
}
// The first entry of the object's own class list of that kind (null when
// overruling is off or the list is empty).
OdRxOverruleNode* odrxOverruleListOf(const OdRxObject* subject, int kind);
