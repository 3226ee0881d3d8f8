// The in-memory JSON data tree of replay records and geometry data: a file
// owns an arena from which every node, property and string is allocated;
// nodes hold circular, doubly linked lists of named (object members) or
// unnamed (array elements) properties with typed values, links to other nodes
// of the same file among them.
#pragma once

#include <cstdint>

#include "sdk/runtime/base/OdString.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"

namespace OdJsonData {

enum JType : int32_t {
  kNone = 0,
  kString = 1,
  kNumber = 2,
  kBool = 3,
  kObject = 4,
  kArray = 5,
  kLink = 6,
};

class JFile;
struct JNode;
struct JProperty;

// The two links shared by nodes (the list sentinel) and properties.
struct JListLink {
  JListLink* next;
  JListLink* prev;
};

struct JValue {
  JType type;
  union {
    const OdChar* string;
    double number;
    bool boolean;
    JNode* node;
  };
};

struct JProperty : JListLink {
  const char* name;
  JValue value;

  JType type() const { return value.type; }
  void setString(const OdChar* text, JFile& file);
  void setNumber(double x);
  void setBool(bool b);
  void setObject(JNode* node);
  void setArray(JNode* node);
  void setLink(JNode* target);
};

struct JNode : JListLink {
  bool isArray;
  bool isCompact;

  bool isEmpty() const { return next == this; }
  JProperty* first() const { return isEmpty() ? nullptr : static_cast<JProperty*>(next); }
  JProperty* last() const { return isEmpty() ? nullptr : static_cast<JProperty*>(prev); }
  // The property after p in this node, or null at the end.
  JProperty* after(const JProperty* p) const { return p->next == this ? nullptr : static_cast<JProperty*>(p->next); }

  // A new property (named or not) inserted before `before`, or last when null.
  JProperty* appendProperty(JFile& file, const char* name, JProperty* before = nullptr);
  // A new property inserted after `after`, or first when null.
  JProperty* insertPropertyAfter(JFile& file, const char* name, JProperty* after);
  // Takes the property out of this node's list; its links then point to itself.
  void unlinkProperty(JProperty* property);
  // The first property named name, searching forward from start (or the first
  // property) and wrapping around once. A null name matches any property.
  JProperty* findProperty(const char* name, JProperty* start = nullptr) const;
  // Position of property; the count for null; -1 when not in this node.
  int indexOf(const JProperty* property) const;
};

class JFile {
public:
  explicit JFile(bool withRoot = true);
  ~JFile();
  JFile(const JFile&) = delete;
  JFile& operator=(const JFile&) = delete;

  JNode* root() const { return m_root; }
  JNode* newObject();
  JNode* newArray();
  // Deep copy of source and everything below it into this file. Links inside
  // the copied subtree point to the copies; a link leaving it throws
  // eInvalidInput "JFile duplication: link goes outside" in strict mode (1)
  // and becomes a null link otherwise. A null source throws "Null node"; a
  // node reached twice (a cycle made through setObject) throws
  // "JFile duplication: node reached twice".
  JNode* duplicate(const JNode* source, int mode);

  // Arena storage of the file.
  void* alloc(size_t n) { return m_arena.alloc(n); }
  const char* copyName(const char* name);
  const OdChar* copyString(const OdChar* text);

private:
  JNode* newNode(bool isArray);
  JNode* m_root = nullptr;
  OdGeStackAllocator m_arena;
};

}  // namespace OdJsonData
