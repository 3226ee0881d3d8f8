// JSON cursor, typed reader and writer.
#include "sdk/geometry/replay/internal/OdJsonCursor.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/DvText.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"

namespace OdJsonData {

OdString utf8ToOdString(const std::string& s) {
  return OdString(dv::utf8ToUtf16(s).c_str());
}

namespace {

// The ASCII form of a wide string, or false when it holds anything else
// (table names are ASCII).
bool asciiOf(const OdChar* s, std::string& out) {
  out.clear();
  for (; s && *s; ++s) {
    if (*s >= 0x80) return false;
    out.push_back(static_cast<char>(*s));
  }
  return true;
}

JProperty* stepForward(const JNode* node, JProperty* p) {
  if (!p) return node->first();
  return node->after(p);
}

JProperty* stepBack(const JNode* node, JProperty* p) {
  if (!p) return node->last();
  return p->prev == node ? nullptr : static_cast<JProperty*>(p->prev);
}

const char* nameOf(const char* name) {
  return name ? name : "";
}

}  // namespace

// ------------------------------------------------------------------ frames

JProperty* JCursorFrame::find(const char* name) const {
  return node->findProperty(name, current);
}

JProperty* JCursorFrame::take(const char* name) {
  JProperty* p = name ? node->findProperty(name, current) : current;
  if (p) current = node->after(p);
  return p;
}

void JCursorFrame::advance() {
  current = stepForward(node, current);
}

JProperty* JCursorFrame::insertProperty(JFile& file, const char* name) {
  return node->appendProperty(file, name, current);
}

// ------------------------------------------------------------------ cursor

void JCursor::reset(JNode* node, JProperty* current) {
  m_frames.clear();
  m_frames.push_back(JCursorFrame{node, current});
}

JCursorFrame& JCursor::top() {
  if (m_frames.empty()) throw OdError(eInvalidIndex);
  return m_frames.back();
}

void JCursor::enter(JNode* child) {
  JCursorFrame& t = top();
  t.current = stepBack(t.node, t.current);
  m_frames.push_back(JCursorFrame{child, nullptr});
}

void JCursor::exit() {
  if (m_frames.size() < 2) odGeThrowCodedError(eInvalidInput, "Trying to exit the root node in json cursor");
  m_frames.pop_back();
  m_frames.back().advance();
}

OdString JCursor::path(bool previous) const {
  std::string text;
  for (size_t i = 0; i < m_frames.size(); ++i) {
    const JCursorFrame& f = m_frames[i];
    const JProperty* p = f.current;
    if (previous && i + 1 == m_frames.size()) p = stepBack(f.node, f.current);
    if (i) text += "->";
    if (!p)
      text += "(NULL)";
    else if (p->name)
      text += p->name;
    else
      text += odFormatNarrow("[%d]", f.node->indexOf(p));
  }
  return utf8ToOdString(text);
}

// ------------------------------------------------------------------ errors

OdDataReaderError::OdDataReaderError(const OdString& message) {
  setContext(odGeCodedErrorContext(eInvalidInput, message).get());
}

void raiseReadError(const JCursor* cursor, const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  odFormatNarrowV(text, format, args);
  va_end(args);
  if (text.size() > 4095) text.resize(4095);
  OdString full = cursor ? cursor->path(false) : OdString();
  full += utf8ToOdString(": " + text);
  throw OdDataReaderError(full);
}

// ------------------------------------------------------------------ reader

JProperty* JReader::takeTyped(JCursorFrame& frame, const char* name, JType type) {
  JProperty* p = frame.take(name);
  if (!p) raiseReadError(&m_cursor, "no property named \"%s\"", nameOf(name));
  if (p->type() != type)
    raiseReadError(&m_cursor, "property \"%s\" has type %d instead of %d", nameOf(name), static_cast<int>(p->type()),
                   static_cast<int>(type));
  return p;
}

bool JReader::readBool(JCursorFrame& frame, const char* name) {
  return takeTyped(frame, name, kBool)->value.boolean;
}

double JReader::readDouble(JCursorFrame& frame, const char* name) {
  return takeTyped(frame, name, kNumber)->value.number;
}

int32_t JReader::readInt(JCursorFrame& frame, const char* name) {
  const double x = takeTyped(frame, name, kNumber)->value.number;
  // An integer that fits 32 bits; anything else (fractions, 3e9, infinities,
  // NaN) is refused rather than converted.
  if (!(x == std::floor(x)) || !(x >= -2147483648.0 && x <= 2147483647.0))
    raiseReadError(&m_cursor, "expected integer, found real %0.15g", x);
  return static_cast<int32_t>(x);
}

OdString JReader::readString(JCursorFrame& frame, const char* name) {
  return OdString(takeTyped(frame, name, kString)->value.string);
}

int32_t JReader::readEnum(JCursorFrame& frame, const char* name, const JEnumEntry* table) {
  const OdChar* s = takeTyped(frame, name, kString)->value.string;
  std::string narrow;
  if (!asciiOf(s, narrow)) return kJEnumNotFound;
  for (const JEnumEntry* e = table; e && e->name; ++e)
    if (narrow == e->name) return e->value;
  return kJEnumNotFound;
}

JNode* JReader::readObjectNode(JCursorFrame& frame, const char* name) {
  return takeTyped(frame, name, kObject)->value.node;
}

JNode* JReader::readLink(JCursorFrame& frame, const char* name) {
  return takeTyped(frame, name, kLink)->value.node;
}

JValue* JReader::findTyped(JCursorFrame& frame, const char* name, JType type) {
  JProperty* p = frame.find(name);
  if (!p) raiseReadError(&m_cursor, "no property named \"%s\"", nameOf(name));
  if (type != kNone && p->type() != type)
    raiseReadError(&m_cursor, "property \"%s\" has type %d instead of %d", nameOf(name), static_cast<int>(p->type()),
                   static_cast<int>(type));
  return &p->value;
}

bool JReader::optBool(const char* name, bool def) {
  JCursorFrame& f = m_cursor.top();
  JProperty* p = f.find(name);
  if (!p || p->type() != kBool) return def;
  return readBool(f, name);
}

double JReader::optDouble(const char* name, double def) {
  JCursorFrame& f = m_cursor.top();
  JProperty* p = f.find(name);
  if (!p || p->type() != kNumber) return def;
  return readDouble(f, name);
}

int32_t JReader::optInt(const char* name, int32_t def) {
  JCursorFrame& f = m_cursor.top();
  JProperty* p = f.find(name);
  if (!p || p->type() != kNumber) return def;
  return readInt(f, name);
}

int32_t JReader::optFlags(const char* name, const JFlagEntry* table, int32_t def) {
  JCursorFrame& f = m_cursor.top();
  JProperty* p = f.find(name);
  if (!p || p->type() != kString) return def;
  std::string text;
  if (!asciiOf(readString(f, name).c_str(), text)) return kJFlagsInvalid;
  int32_t result = 0;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    const std::string token = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    const JFlagEntry* hit = nullptr;
    int hits = 0;
    for (const JFlagEntry* e = table; e && e->name; ++e) {
      if (token == e->name) {
        hit = e;
        ++hits;
      }
    }
    if (hits != 1) return kJFlagsInvalid;
    if ((hit->value | hit->mask) & result) return kJFlagsInvalid;
    result |= hit->value;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return result;
}

int JReader::enterArray(const char* name) {
  JNode* node = takeTyped(m_cursor.top(), name, kArray)->value.node;
  m_cursor.enter(node);
  // Elements are read without names, each read taking the one the frame
  // stands on: start at the first.
  m_cursor.top().current = node->first();
  return node->indexOf(nullptr);
}

int JReader::enterArrayOpt(const char* name) {
  JProperty* p = m_cursor.top().find(name);
  if (!p || p->type() != kArray) return -1;
  return enterArray(name);
}

JValue* JReader::hasProperty(const char* name, JType type) {
  return hasProperty(m_cursor.top(), name, type);
}

JValue* JReader::hasProperty(JCursorFrame& frame, const char* name, JType type) {
  // Objects are searched by name and arrays without one.
  if ((name != nullptr) == frame.node->isArray) return nullptr;
  JProperty* p = frame.find(name);
  if (!p || (type != kNone && p->type() != type)) return nullptr;
  return &p->value;
}

void JReader::registerObject(int32_t typeTag, void* object, const JNode* node) {
  auto it = m_registered.find(node);
  const size_t order = it == m_registered.end() ? m_registered.size() : it->second.order;
  m_registered[node] = Registered{typeTag, object, order};
}

std::vector<JReader::Registration> JReader::registrations() const {
  std::vector<Registration> out(m_registered.size());
  for (const auto& [node, r] : m_registered) out[r.order] = Registration{node, r.tag, r.object};
  return out;
}

void JReader::resolveLink(const JNode* target, void** destination, int32_t expectedTag, bool allowUntyped) {
  m_requests.push_back(Request{target, destination, expectedTag, allowUntyped});
}

void JReader::finish() {
  for (const Request& r : m_requests) {
    auto it = m_registered.find(r.target);
    if (it == m_registered.end()) {
      if (r.destination) *r.destination = nullptr;
      continue;
    }
    const int32_t found = it->second.tag;
    if (found != r.expected && !(r.allowUntyped && found == 0))
      raiseReadError(nullptr, "expected reference to type %d, found type %d", r.expected, found);
    if (r.destination) *r.destination = it->second.object;
  }
  m_requests.clear();
  // A callback may add further callbacks; those run in the same finish.
  while (!m_callbacks.empty()) {
    std::vector<std::unique_ptr<OdDelayedMappingCallback>> batch;
    batch.swap(m_callbacks);
    for (auto& c : batch) c->run();
  }
}

void JReader::addCallback(OdDelayedMappingCallback* callback) {
  if (!callback) throw OdError(eInvalidInput);
  std::unique_ptr<OdDelayedMappingCallback> owned(callback);
  m_callbacks.push_back(std::move(owned));
}

// ------------------------------------------------------------------ writer

void JWriter::setFile(JFile* file) {
  m_file = file;
  if (file && file->root()) m_cursor.reset(file->root());
}

JFile& JWriter::checkedFile() {
  if (!m_file) throw OdError(eInvalidInput);
  return *m_file;
}

void JWriter::writeBool(JCursorFrame& frame, const char* name, bool b) {
  frame.insertProperty(checkedFile(), name)->setBool(b);
}

void JWriter::writeDouble(JCursorFrame& frame, const char* name, double x) {
  frame.insertProperty(checkedFile(), name)->setNumber(x);
}

void JWriter::writeString(JCursorFrame& frame, const char* name, const OdString& text) {
  JFile& f = checkedFile();
  frame.insertProperty(f, name)->setString(text.c_str(), f);
}

void JWriter::writeEnum(JCursorFrame& frame, const char* name, int32_t value, const JEnumEntry* table) {
  const char* text = "?unknown?";
  for (const JEnumEntry* e = table; e && e->name; ++e) {
    if (e->value == value) {
      text = e->name;
      break;
    }
  }
  writeString(frame, name, utf8ToOdString(text));
}

void JWriter::writeFlags(JCursorFrame& frame, const char* name, int32_t value, const JFlagEntry* table) {
  std::string text;
  for (const JFlagEntry* e = table; e && e->name; ++e) {
    if ((value & (e->mask | e->value)) == e->value) {
      if (!text.empty()) text += "|";
      text += e->name;
    }
  }
  if (text.size() + 1 > 1024) text = "?invalid?";
  writeString(frame, name, utf8ToOdString(text));
}

void JWriter::writeLink(JCursorFrame& frame, const char* name, int32_t, const void* object) {
  JProperty* p = frame.insertProperty(checkedFile(), name);
  p->setLink(nullptr);
  m_pending.emplace_back(p, object);
}

void JWriter::beginArray(const char* name, bool compact) {
  JFile& f = checkedFile();
  JNode* node = f.newArray();
  node->isCompact = compact;
  m_cursor.top().insertProperty(f, name)->setArray(node);
  m_cursor.enter(node);
}

void JWriter::beginObject(const char* name, bool compact) {
  JFile& f = checkedFile();
  JNode* node = f.newObject();
  node->isCompact = compact;
  m_cursor.top().insertProperty(f, name)->setObject(node);
  m_cursor.enter(node);
}

void JWriter::registerObject(int32_t typeTag, const void* object, JNode* node) {
  m_registered[object] = node;
  m_registrations.push_back(Registration{typeTag, object, node});
}

void JWriter::finish() {
  for (auto& [prop, object] : m_pending) {
    auto it = m_registered.find(object);
    prop->setLink(it == m_registered.end() ? nullptr : it->second);
  }
  m_pending.clear();
}

// ------------------------------------------------------------------ link tables

void JLinkTable::takeFromReader(const JReader& reader) {
  m_reader.clear();
  m_writer.clear();
  for (const JReader::Registration& r : reader.registrations()) {
    m_reader.push_back(ReaderEntry{r.node, r.tag, r.object});
    m_writer.push_back(WriterEntry{r.tag, r.object, const_cast<JNode*>(r.node)});
  }
}

void JLinkTable::takeFromWriter(const JWriter& writer) {
  m_reader.clear();
  m_writer.clear();
  for (const JWriter::Registration& r : writer.registrations()) {
    m_writer.push_back(WriterEntry{r.tag, r.object, r.node});
    m_reader.push_back(ReaderEntry{r.node, r.tag, const_cast<void*>(r.object)});
  }
}

void JLinkTable::registerInReader(JReader& reader) const {
  for (const ReaderEntry& e : m_reader) reader.registerObject(e.tag, e.object, e.node);
}

void JLinkTable::registerInWriter(JWriter& writer) const {
  for (const WriterEntry& e : m_writer) writer.registerObject(e.tag, e.object, e.node);
}

}  // namespace OdJsonData
