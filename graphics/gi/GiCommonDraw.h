// Drawing contexts and draw objects of the graphics interface, and the dummy
// forms used when an object is drawn only to collect or test something.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "graphics/gi/GiDrawableTraits.h"
#include "graphics/gi/GiGeometry.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

// Selection highlighting: four entries, each with an edge and a face part.
struct OdGiSelectionStyleEdge {
  OdUInt32 flags = 0;
  OdCmEntityColor color;
  OdInt32 value = 0;
  OdInt32 spare = 0;
};

struct OdGiSelectionStyleFace {
  OdUInt32 flags = 0;
  OdCmEntityColor color;
  OdInt32 value = 0;
};

struct OdGiSelectionStyleEntry {
  OdGiSelectionStyleEdge edge;
  OdGiSelectionStyleFace face;
};

struct OdGiSelectionStyle {
  OdGiSelectionStyleEntry entries[4];
};

// The default selection style: entries 0 and 2 with flags 3, entries 1 and 3
// with flags 0 (entry 3 keeps the bit of value 8 it had); every part the true
// colour black, value 255, spare 0.
void odgiFillDefaultSelectionStyle(OdGiSelectionStyle& style);

// The context in which drawing runs.
class OdGiContext : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiContext);

  // Bit of drawingFlags set while plot output is generated.
  enum { kPlotGeneration = 2 };

  // Flags of the drawing in progress.
  virtual OdUInt32 drawingFlags() const = 0;
  // Fading (percent) of a kind of faded geometry.
  virtual OdUInt32 fadingPercentage(OdUInt32 fadingKind) const = 0;
  virtual OdUInt32 kindSizeDefault(OdUInt32 kind) const = 0;
  virtual OdUInt32 lineStyleSetting(OdUInt32 kind) const = 0;
  // Fills the style record; returns the number of styles filled.
  virtual OdUInt32 selectionStyle(OdUInt32 styleNumber, OdGiSelectionStyle& style) const = 0;
  virtual OdRxObjectPtr objectByHandle(OdUInt64 handle) const = 0;
  virtual OdUInt64 handleOfObject(const OdRxObject* object) const = 0;
  virtual OdRxObjectPtr objectByHandleAndOwner(const OdRxObject* owner, OdUInt64 handle) const = 0;
};
typedef OdSmartPtr<OdGiContext> OdGiContextPtr;

// The default answers of a context that stands for no drawing.
template <class T = OdGiContext>
class OdGiDummyContext : public T {
public:
  OdUInt32 drawingFlags() const override { return 0; }
  // 70 for kind 2, 50 for every other kind.
  OdUInt32 fadingPercentage(OdUInt32 fadingKind) const override { return fadingKind == 2 ? 70 : 50; }
  // 50 for kind 1, 0 otherwise.
  OdUInt32 kindSizeDefault(OdUInt32 kind) const override { return kind == 1 ? 50 : 0; }
  // 1 for kind 0, 2 otherwise.
  OdUInt32 lineStyleSetting(OdUInt32 kind) const override { return kind == 0 ? 1 : 2; }
  OdUInt32 selectionStyle(OdUInt32, OdGiSelectionStyle& style) const override {
    odgiFillDefaultSelectionStyle(style);
    return 1;
  }
  OdRxObjectPtr objectByHandle(OdUInt64) const override { return OdRxObjectPtr(); }
  OdUInt64 handleOfObject(const OdRxObject*) const override { return 0; }
  OdRxObjectPtr objectByHandleAndOwner(const OdRxObject*, OdUInt64 handle) const override {
    return this->objectByHandle(handle);
  }
};

// Base of draw objects.
class OdGiCommonDraw : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiCommonDraw);

  virtual OdGiGeometry& rawGeometry() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  virtual OdGiContext* context() const = 0;
  // True while plot output is generated.
  virtual bool isPlotGeneration() const = 0;
};

class OdGiWorldDraw : public OdGiCommonDraw {
public:
  DV_RX_DECLARE_CLASS(OdGiWorldDraw);

  virtual OdGiWorldGeometry& geometry() const = 0;
};

class OdGiViewportDraw : public OdGiCommonDraw {
public:
  DV_RX_DECLARE_CLASS(OdGiViewportDraw);

  virtual OdGiViewportGeometry& geometry() const = 0;
};

class OdGiViewport : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiViewport);
};

// An object that draws itself into a platform device context.
class OdGiSelfGdiDrawable : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiSelfGdiDrawable);
};

// Protocol extension of objects that draw themselves through the graphics
// interface.
class OdGiSelfGiDrawablePE : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiSelfGiDrawablePE);
};

// ---------------------------------------------------------------------------
// Dummy draw objects: every drawing call does nothing.

template <class T = OdGiGeometry>
class OdGiDummyGeometry : public T {
public:
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d* = nullptr, OdGsMarker = -1) override {}
  void polygonNoNormal(OdInt32, const OdGePoint3d*) override {}
};

template <class T = OdGiWorldGeometry>
class OdGiDummyWorldGeometry : public OdGiDummyGeometry<T> {};

template <class T = OdGiViewportGeometry>
class OdGiDummyViewportGeometry : public OdGiDummyGeometry<T> {};

template <class T = OdGiSubEntityTraits>
class OdGiDummySubEntityTraits : public T {};

// A draw object without drawing: isPlotGeneration is false without a
// context, else the plot-generation bit of the context's drawing flags.
template <class T = OdGiCommonDraw>
class OdGiDummyCommonDraw : public T {
public:
  bool isPlotGeneration() const override {
    const OdGiContext* pContext = this->context();
    return pContext && (pContext->drawingFlags() & OdGiContext::kPlotGeneration) != 0;
  }
};

template <class T = OdGiWorldDraw>
class OdGiDummyWorldDraw : public OdGiDummyCommonDraw<T> {};

// A world draw object made of dummy geometry and traits, bound to an optional
// context.
class OdGiWorldDraw_Dummy : public OdGiDummyWorldDraw<OdGiWorldDraw> {
public:
  explicit OdGiWorldDraw_Dummy(OdGiContext* pContext = nullptr) : m_pContext(pContext) {}

  OdGiGeometry& rawGeometry() const override { return m_geometry; }
  OdGiWorldGeometry& geometry() const override { return m_geometry; }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
  OdGiContext* context() const override { return m_pContext; }
  void setContext(OdGiContext* pContext) { m_pContext = pContext; }

private:
  mutable OdStaticRxObject<OdGiDummyWorldGeometry<>> m_geometry;
  mutable OdStaticRxObject<OdGiDummySubEntityTraits<>> m_traits;
  OdGiContext* m_pContext;
};
