#include "graphics/gi/GiDrawable.h"

#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_ABSTRACT_CLASS_NAMED(OdGiDrawable, OdRxObject, u"AcGiDrawable")
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDrawableOverrule, OdRxOverrule)

namespace {
OdGiDrawableOverrule* firstOverrule(const OdGiDrawable* subject) {
  return odrxFindApplicableOverrule<OdGiDrawableOverrule>(odrxOverruleListOf(subject, kOdGiDrawableOverrule), subject);
}

OdGiDrawableOverrule* nextOverrule(const OdGiDrawableOverrule* current, const OdGiDrawable* subject) {
  return odrxFindApplicableOverrule<OdGiDrawableOverrule>(current->nextEntry(), subject);
}
}  // namespace

OdGiDrawable::DrawableType OdGiDrawable::drawableType() const {
  return kGeometry;
}

OdUInt32 OdGiDrawable::setAttributes(OdGiDrawableTraits* traits) const {
  if (OdGiDrawableOverrule* overrule = firstOverrule(this)) return overrule->setAttributes(this, traits);
  return subSetAttributes(traits);
}

bool OdGiDrawable::worldDraw(OdGiWorldDraw* wd) const {
  if (OdGiDrawableOverrule* overrule = firstOverrule(this)) return overrule->worldDraw(this, wd);
  return worldDrawImpl(wd);
}

void OdGiDrawable::drawForViewport(OdGiViewportDraw* vd) const {
  if (OdGiDrawableOverrule* overrule = firstOverrule(this))
    overrule->drawForViewport(this, vd);
  else
    subViewportDraw(vd);
}

OdUInt32 OdGiDrawable::viewportDrawLogicalFlags(OdGiViewportDraw* vd) const {
  if (OdGiDrawableOverrule* overrule = firstOverrule(this)) return overrule->viewportDrawLogicalFlags(this, vd);
  return subViewportDrawLogicalFlags(vd);
}

OdResult OdGiDrawable::bounds(OdGeExtents3d&) const {
  return eInvalidExtents;
}

OdUInt32 OdGiDrawable::drawableFlagsQuery() const {
  if (OdGiDrawableOverrule* overrule = firstOverrule(this)) return overrule->drawableFlagsQuery(this);
  return subDrawableFlagsQuery();
}

OdUInt32 OdGiDrawable::subViewportDrawLogicalFlags(OdGiViewportDraw*) const {
  return 0;
}

OdUInt32 OdGiDrawable::subDrawableFlagsQuery() const {
  OdRxClass* cls = isA();
  return cls ? (cls->customFlags() & 0xF) : 0;
}

OdUInt32 OdGiDrawableOverrule::setAttributes(const OdGiDrawable* subject, OdGiDrawableTraits* traits) {
  if (OdGiDrawableOverrule* next = nextOverrule(this, subject)) return next->setAttributes(subject, traits);
  return subject->subSetAttributes(traits);
}

bool OdGiDrawableOverrule::worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* wd) {
  if (OdGiDrawableOverrule* next = nextOverrule(this, subject)) return next->worldDraw(subject, wd);
  return subject->worldDrawImpl(wd);
}

void OdGiDrawableOverrule::drawForViewport(const OdGiDrawable* subject, OdGiViewportDraw* vd) {
  if (OdGiDrawableOverrule* next = nextOverrule(this, subject))
    next->drawForViewport(subject, vd);
  else
    subject->subViewportDraw(vd);
}

OdUInt32 OdGiDrawableOverrule::viewportDrawLogicalFlags(const OdGiDrawable* subject, OdGiViewportDraw* vd) {
  if (OdGiDrawableOverrule* next = nextOverrule(this, subject)) return next->viewportDrawLogicalFlags(subject, vd);
  return subject->subViewportDrawLogicalFlags(vd);
}

OdUInt32 OdGiDrawableOverrule::drawableFlagsQuery(const OdGiDrawable* subject) {
  if (OdGiDrawableOverrule* next = nextOverrule(this, subject)) return next->drawableFlagsQuery(subject);
  return subject->subDrawableFlagsQuery();
}
