// The drawable interface: what the graphics system asks of anything it draws.
// Five of its operations are overrule-aware: with overruling on, the first
// applicable drawable overrule of the object's class replaces them.
#pragma once

#include "sdk/runtime/rx/RxOverrule.h"

class OdGiDrawableTraits;
class OdGiWorldDraw;
class OdGiViewportDraw;
class OdGsCache;
class OdGeExtents3d;
class OdDbStub;

class OdGiDrawable : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiDrawable);

  enum DrawableType { kGeometry = 0 };

  // Virtual operations after those of OdRxObject, in this order.
  virtual DrawableType drawableType() const;
  virtual OdUInt32 setAttributes(OdGiDrawableTraits* traits) const;
  virtual bool worldDraw(OdGiWorldDraw* worldDraw) const;
  virtual void drawForViewport(OdGiViewportDraw* viewportDraw) const;
  virtual bool isPersistent() const = 0;
  virtual OdDbStub* id() const = 0;
  virtual void setGsNode(OdGsCache* gsNode) = 0;
  virtual OdGsCache* gsNode() const = 0;
  virtual OdUInt32 viewportDrawLogicalFlags(OdGiViewportDraw* viewportDraw) const;
  // eInvalidExtents unless the class overrides it.
  virtual OdResult bounds(OdGeExtents3d& extents) const;
  virtual OdUInt32 drawableFlagsQuery() const;
  // The object's own behaviours, used when no overrule takes over.
  virtual OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const = 0;
  virtual bool worldDrawImpl(OdGiWorldDraw* worldDraw) const = 0;
  virtual void subViewportDraw(OdGiViewportDraw* viewportDraw) const = 0;
  virtual OdUInt32 subViewportDrawLogicalFlags(OdGiViewportDraw* viewportDraw) const;
  // The low four bits of the custom flags of the object's class.
  virtual OdUInt32 subDrawableFlagsQuery() const;

  void viewportDraw(OdGiViewportDraw* vd) const { drawForViewport(vd); }
};
typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;

// Overrule of the drawable operations (kind 0). Each replacement's base
// implementation hands the call on to the next applicable overrule of the
// list, and finally to the drawable's own operation.
class OdGiDrawableOverrule : public OdRxOverrule {
public:
  DV_RX_DECLARE_CLASS(OdGiDrawableOverrule);

  virtual OdUInt32 setAttributes(const OdGiDrawable* subject, OdGiDrawableTraits* traits);
  virtual bool worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* worldDraw);
  virtual void drawForViewport(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw);
  virtual OdUInt32 viewportDrawLogicalFlags(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw);
  virtual OdUInt32 drawableFlagsQuery(const OdGiDrawable* subject);
};
typedef OdSmartPtr<OdGiDrawableOverrule> OdGiDrawableOverrulePtr;
