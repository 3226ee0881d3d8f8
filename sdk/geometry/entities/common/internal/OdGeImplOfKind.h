// Helpers of the public handles: reaching their implementation of the right
// kind, and assigning in place when both sides have that kind.
#pragma once

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

// The implementation of the given kind; another kind (after a generic
// assignment through a base class) gets the not-implemented report.
template <class Impl>
Impl& odGeImplOfKind(OdGeEntity3dImpl* impl, OdGe::EntityKind kind, const char* operation) {
  if (!impl) throw OdError(eNullPtr);
  if (impl->type() != kind) {
    odGeReportNotImplemented(operation, impl->type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<Impl&>(*impl);
}

// Same-kind assignment copies the fields in place; otherwise the left side
// gets a copy of the right side's implementation.
template <class Impl>
void odGeAssignImpl(OdGeEntity3d& self, const OdGeEntity3d& other, OdGe::EntityKind kind) {
  if (&self == &other) return;
  OdGeEntity3dImpl* mine = self.impl();
  const OdGeEntity3dImpl* theirs = other.impl();
  if (mine && theirs && mine->type() == kind && theirs->type() == kind)
    static_cast<Impl&>(*mine) = static_cast<const Impl&>(*theirs);
  else
    self.OdGeEntity3d::operator=(other);
}
