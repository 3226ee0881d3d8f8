// Interfaces through which an interactive command reads user input and shows
// live feedback while the user picks (trackers).
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdGePoint3d;
class OdGsView;
class OdDbStub;
class OdDbBaseFullSubentPath;
class OdDbSelectionMethod;

typedef OdArray<OdDbStub*> OdDbStubPtrArray;

class OdEdUserIO : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdUserIO);
};

class OdEdBaseUserIO : public OdEdUserIO {
public:
  DV_RX_DECLARE_CLASS(OdEdBaseUserIO);
};

class OdEdInputTracker : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdInputTracker);

  // Puts the tracker's feedback drawables into the view; returns their count.
  virtual int addDrawables(OdGsView* pView) = 0;
  // Takes them out again.
  virtual void removeDrawables(OdGsView* pView) = 0;
};
typedef OdSmartPtr<OdEdInputTracker> OdEdInputTrackerPtr;

class OdEdIntegerTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdIntegerTracker);
};

class OdEdRealTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdRealTracker);
};

class OdEdStringTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdStringTracker);
};

class OdEdPointTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdPointTracker);

  // The current point; updates the feedback.
  virtual void setValue(const OdGePoint3d& value) = 0;
};
typedef OdSmartPtr<OdEdPointTracker> OdEdPointTrackerPtr;

class OdEdPointDefTracker : public OdEdPointTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdPointDefTracker);
};

class OdEdColorTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdEdColorTracker);
};

// Filters what may be added to or removed from a selection.
class OdSSetTracker : public OdEdInputTracker {
public:
  DV_RX_DECLARE_CLASS(OdSSetTracker);

  // Whether the objects may be added to the selection.
  virtual bool append(const OdDbStubPtrArray& objects, const OdDbSelectionMethod* pMethod) = 0;
  // Whether the objects may be removed from the selection.
  virtual bool remove(const OdDbStubPtrArray& objects, const OdDbSelectionMethod* pMethod) = 0;
  // The same for objects given by full sub-entity paths.
  virtual bool appendSubent(const OdDbBaseFullSubentPath& path, const OdDbSelectionMethod* pMethod) = 0;
  virtual bool removeSubent(const OdDbBaseFullSubentPath& path, const OdDbSelectionMethod* pMethod) = 0;
};
typedef OdSmartPtr<OdSSetTracker> OdSSetTrackerPtr;
