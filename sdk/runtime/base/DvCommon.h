// Basic types and helper macros shared by every part of the SDK.
//
// Widths are fixed: the SDK was designed with a 32-bit "long", so OdInt32 /
// OdUInt32 are used wherever the design speaks of long or DWORD. OdChar is a
// UTF-16 code unit (char16_t) on every platform.
#pragma once

#include <cstddef>
#include <cstdint>

typedef char16_t OdChar;
typedef char OdAnsiChar;

typedef int8_t OdInt8;
typedef int16_t OdInt16;
typedef int32_t OdInt32;
typedef int64_t OdInt64;
typedef uint8_t OdUInt8;
typedef uint16_t OdUInt16;
typedef uint32_t OdUInt32;
typedef uint64_t OdUInt64;

typedef OdUInt8 OdUChar;
typedef OdInt32 OdLong;    // "long" of the design: 32 bits
typedef OdUInt32 OdULong;  // "unsigned long" / DWORD of the design: 32 bits
typedef OdUInt32 OdDWORD;
typedef OdUInt16 OdWORD;
typedef OdUInt8 OdBYTE;

// Boolean of the design's C interfaces (a 32-bit int); C++ code uses bool.
typedef int OdBool;

typedef intptr_t OdIntPtr;
typedef uintptr_t OdUIntPtr;
typedef size_t OdSize;

typedef double OdDouble;
typedef float OdFloat;

#define DV_UNUSED(x) (void)(x)
#define DV_UNREFERENCED(x) (void)(x)

// Size of a fixed array.
#define odCountOf(a) (sizeof(a) / sizeof((a)[0]))

#define odmax(a, b) (((a) < (b)) ? (b) : (a))
#define odmin(a, b) (((a) < (b)) ? (a) : (b))

// Internal consistency checks. In release builds (NDEBUG) DV_ASSERT compiles to
// nothing; DV_VERIFY always evaluates its argument and reports only in debug
// builds. A report writes the expression and place to stderr and continues.
void OdAssert(const char* expression, const char* fileName, int lineNumber);
// The group-aware form (the group name is written in front of the expression).
void OdAssertGroup(const char* group, const char* expression, const char* fileName, int lineNumber);

#ifdef NDEBUG
#define DV_ASSERT(exp) ((void)0)
#define DV_ASSERT_ONCE(exp) ((void)0)
#define DV_VERIFY(exp) ((void)(exp))
#define DV_FAIL() ((void)0)
#define DV_FAIL_ONCE() ((void)0)
#define DV_ASSERT_X(grp, exp) ((void)0)
#else
#define DV_ASSERT(exp) ((!(exp)) ? OdAssert(#exp, __FILE__, __LINE__) : (void)0)
#define DV_ASSERT_ONCE(exp)               \
  do {                                    \
    static bool dvAssertedOnce_ = false;  \
    if (!dvAssertedOnce_ && !(exp)) {     \
      dvAssertedOnce_ = true;             \
      OdAssert(#exp, __FILE__, __LINE__); \
    }                                     \
  } while (0)
#define DV_VERIFY(exp) ((!(exp)) ? OdAssert(#exp, __FILE__, __LINE__) : (void)0)
#define DV_FAIL() OdAssert("Invalid Execution.", __FILE__, __LINE__)
#define DV_FAIL_ONCE() DV_ASSERT_ONCE(false)
#define DV_ASSERT_X(grp, exp) ((!(exp)) ? OdAssertGroup(#grp, #exp, __FILE__, __LINE__) : (void)0)
#endif

// Compile-time check.
#define DV_ASSUME(exp) static_assert(exp, #exp)
