// Walking the JSON data tree level by level, and reading or writing typed
// values on it with strict checks, path-qualified errors and links between
// nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/geometry/replay/internal/OdJsonData.h"

namespace OdJsonData {

struct JCursorFrame {
  JNode* node = nullptr;
  JProperty* current = nullptr;

  // The circular search from the current property; the frame does not move.
  JProperty* find(const char* name) const;
  // The same search; on a hit the frame moves past it. A null name takes the
  // property the frame stands on.
  JProperty* take(const char* name);
  void advance();
  // A new property before the current one (appended when current is null).
  JProperty* insertProperty(JFile& file, const char* name);
};

class JCursor {
public:
  void reset(JNode* node, JProperty* current = nullptr);
  // Steps the top frame back onto the property being entered and pushes the child.
  void enter(JNode* child);
  // Pops the top frame and moves the parent past the child's property. Throws
  // eInvalidInput "Trying to exit the root node in json cursor" at the root.
  void exit();
  // The top frame; eInvalidIndex on an empty cursor.
  JCursorFrame& top();
  size_t depth() const { return m_frames.size(); }
  // "a->b->[2]": one segment per frame; previous names the property most
  // recently taken on the top frame.
  OdString path(bool previous) const;

private:
  std::vector<JCursorFrame> m_frames;
};

// An error of a data reader; its description holds the path and the message.
class OdDataReaderError : public OdError {
public:
  explicit OdDataReaderError(const OdString& message);
};

// UTF-8 text (property names, messages) as an OdString; each malformed sequence
// becomes U+FFFD.
OdString utf8ToOdString(const std::string& text);

// Formats the message, prefixes the cursor path (previous false) and ": ", and
// throws OdDataReaderError. A text longer than 4096 bytes is cut.
[[noreturn]] void raiseReadError(const JCursor* cursor, const char* format, ...);

struct JEnumEntry {
  int32_t value;
  const char* name;
};
struct JFlagEntry {
  int32_t value;
  const char* name;
  int32_t mask;
};

constexpr int32_t kJEnumNotFound = static_cast<int32_t>(0xbaadd00cu);
constexpr int32_t kJFlagsInvalid = static_cast<int32_t>(0xbaadd0dau);

// Work a reader leaves for its end: objects that depend on other objects are
// completed once every link of the read has been resolved.
class OdDelayedMappingCallback {
public:
  virtual ~OdDelayedMappingCallback() = default;
  virtual void run() = 0;
};

class JReader {
public:
  JCursor& cursor() { return m_cursor; }

  bool readBool(JCursorFrame& frame, const char* name);
  double readDouble(JCursorFrame& frame, const char* name);
  // A number that is an integer within the 32-bit range.
  int32_t readInt(JCursorFrame& frame, const char* name);
  OdString readString(JCursorFrame& frame, const char* name);
  int32_t readEnum(JCursorFrame& frame, const char* name, const JEnumEntry* table);
  JNode* readObjectNode(JCursorFrame& frame, const char* name);
  JNode* readLink(JCursorFrame& frame, const char* name);
  JValue* findTyped(JCursorFrame& frame, const char* name, JType type);

  bool optBool(const char* name, bool def);
  double optDouble(const char* name, double def);
  int32_t optInt(const char* name, int32_t def);
  int32_t optFlags(const char* name, const JFlagEntry* table, int32_t def);
  int enterArrayOpt(const char* name);
  int enterArray(const char* name);
  JValue* hasProperty(const char* name, JType type);
  JValue* hasProperty(JCursorFrame& frame, const char* name, JType type);

  void registerObject(int32_t typeTag, void* object, const JNode* node);
  // The registrations made so far, in the order they were made.
  struct Registration {
    const JNode* node;
    int32_t tag;
    void* object;
  };
  std::vector<Registration> registrations() const;
  void resolveLink(const JNode* target, void** destination, int32_t expectedTag, bool allowUntyped);
  // The reader takes the callback over; finish runs it after the links are
  // resolved (callbacks added meanwhile run too). Callbacks of a reader that
  // is never finished are only deleted. A null callback is eInvalidInput.
  void addCallback(OdDelayedMappingCallback* callback);
  // Resolves the link requests, then runs the callbacks in the order added.
  void finish();

private:
  JProperty* takeTyped(JCursorFrame& frame, const char* name, JType type);
  struct Registered {
    int32_t tag;
    void* object;
    size_t order;
  };
  struct Request {
    const JNode* target;
    void** destination;
    int32_t expected;
    bool allowUntyped;
  };
  std::unordered_map<const JNode*, Registered> m_registered;
  std::vector<Request> m_requests;
  std::vector<std::unique_ptr<OdDelayedMappingCallback>> m_callbacks;
  JCursor m_cursor;
};

class JWriter {
public:
  void setFile(JFile* file);
  JFile* file() const { return m_file; }
  JCursor& cursor() { return m_cursor; }

  void writeBool(JCursorFrame& frame, const char* name, bool b);
  void writeDouble(JCursorFrame& frame, const char* name, double x);
  void writeString(JCursorFrame& frame, const char* name, const OdString& text);
  void writeEnum(JCursorFrame& frame, const char* name, int32_t value, const JEnumEntry* table);
  void writeFlags(JCursorFrame& frame, const char* name, int32_t value, const JFlagEntry* table);
  void writeLink(JCursorFrame& frame, const char* name, int32_t typeTag, const void* object);
  void beginArray(const char* name, bool compact);
  void beginObject(const char* name, bool compact);
  void registerObject(int32_t typeTag, const void* object, JNode* node);
  struct Registration {
    int32_t tag;
    const void* object;
    JNode* node;
  };
  std::vector<Registration> registrations() const { return m_registrations; }
  void finish();

private:
  JFile& checkedFile();
  JFile* m_file = nullptr;
  std::unordered_map<const void*, JNode*> m_registered;
  std::vector<Registration> m_registrations;
  std::vector<std::pair<JProperty*, const void*>> m_pending;
  JCursor m_cursor;
};

// The registrations of a finished reader or writer, kept so that a later
// reader or writer over the same objects can reuse them.
class JLinkTable {
public:
  struct ReaderEntry {
    const JNode* node;
    int32_t tag;
    void* object;
  };
  struct WriterEntry {
    int32_t tag;
    const void* object;
    JNode* node;
  };
  void takeFromReader(const JReader& reader);
  void takeFromWriter(const JWriter& writer);
  void registerInReader(JReader& reader) const;
  void registerInWriter(JWriter& writer) const;
  const std::vector<ReaderEntry>& readerEntries() const { return m_reader; }
  const std::vector<WriterEntry>& writerEntries() const { return m_writer; }

private:
  std::vector<ReaderEntry> m_reader;
  std::vector<WriterEntry> m_writer;
};

}  // namespace OdJsonData
