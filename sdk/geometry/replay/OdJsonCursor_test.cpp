#include "sdk/geometry/replay/internal/OdJsonCursor.h"

#include <gtest/gtest.h>

#include <string>

using namespace OdJsonData;

namespace {

std::string narrow(const OdString& s) {
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

template <class F>
std::string readerError(F&& f) {
  try {
    f();
  } catch (const OdDataReaderError& e) {
    return narrow(e.description());
  } catch (const OdError& e) {
    return "<other error " + std::to_string(e.code()) + ": " + narrow(e.description()) + ">";
  }
  return "<no error>";
}

const JEnumEntry kKinds[] = {{1, "line"}, {2, "arc"}, {0, nullptr}};
const JFlagEntry kFlags[] = {{1, "open", 3}, {2, "closed", 3}, {4, "periodic", 0}, {0, nullptr, 0}};

TEST(JsonCursor, WriteThenReadInAnyOrder) {
  EXPECT_EQ(readerError([&] {
              JFile file;
              JWriter w;
              w.setFile(&file);
              JCursorFrame& top = w.cursor().top();
              w.writeDouble(top, "r", 2.5);
              w.writeBool(top, "closed", true);
              w.writeString(top, "name", OdString(u"circle"));
              w.writeDouble(top, "count", 3.0);
              w.writeEnum(top, "kind", 2, kKinds);
              w.writeEnum(top, "kind2", 9, kKinds);
              w.writeFlags(top, "flags", 2 | 4, kFlags);
              w.beginArray("points", true);
              for (int i = 0; i < 3; ++i) w.writeDouble(w.cursor().top(), nullptr, i * 10.0);
              w.cursor().exit();
              w.finish();
              EXPECT_TRUE(file.root()->findProperty("points")->value.node->isCompact);
              EXPECT_EQ(std::u16string(file.root()->findProperty("kind2")->value.string), u"?unknown?");
              EXPECT_EQ(std::u16string(file.root()->findProperty("flags")->value.string), u"closed|periodic");

              JReader r;
              r.cursor().reset(file.root());
              JCursorFrame& f = r.cursor().top();
              // Reverse order: each read wraps around and leaves the frame after it.
              EXPECT_EQ(r.readEnum(f, "kind", kKinds), 2);
              EXPECT_EQ(r.readEnum(f, "kind2", kKinds), kJEnumNotFound);
              EXPECT_EQ(r.readInt(f, "count"), 3);
              EXPECT_EQ(f.current, file.root()->findProperty("kind"));
              EXPECT_TRUE(r.readString(f, "name") == OdString(u"circle"));
              EXPECT_TRUE(r.readBool(f, "closed"));
              EXPECT_EQ(r.readDouble(f, "r"), 2.5);
              EXPECT_EQ(r.optFlags("flags", kFlags, -1), 6);
              EXPECT_EQ(r.optInt("missing", 17), 17);
              EXPECT_EQ(r.optInt("name", 17), 17);  // a string is not an integer: the default
              EXPECT_EQ(r.optDouble("missing", 1.5), 1.5);
              EXPECT_TRUE(r.optBool("missing", true));
              EXPECT_EQ(r.enterArrayOpt("absent"), -1);
              EXPECT_EQ(r.cursor().depth(), 1u);
              ASSERT_EQ(r.enterArray("points"), 3);
              EXPECT_EQ(r.hasProperty("x", kNone), nullptr);  // arrays are not searched by name
              EXPECT_NE(r.hasProperty(nullptr, kNumber), nullptr);
              for (int i = 0; i < 3; ++i) EXPECT_EQ(r.readDouble(r.cursor().top(), nullptr), i * 10.0);
              r.cursor().exit();
              try {
                r.cursor().exit();
                ADD_FAILURE();
              } catch (const OdError& e) {
                EXPECT_EQ(e.code(), eInvalidInput);
                EXPECT_EQ(narrow(e.description()), "Trying to exit the root node in json cursor");
              }
            }),
            "<no error>");
}

TEST(JsonCursor, IntegerChecksAndPathQualifiedErrors) {
  JFile file;
  JNode* root = file.root();
  JNode* output = file.newObject();
  root->appendProperty(file, "output")->setObject(output);
  JNode* pts = file.newArray();
  output->appendProperty(file, "points")->setArray(pts);
  for (double v : {3.0, 3.5, 3e9, 1.0 / 0.0}) pts->appendProperty(file, nullptr)->setNumber(v);
  JReader r;
  r.cursor().reset(root);
  r.cursor().enter(r.readObjectNode(r.cursor().top(), "output"));
  ASSERT_EQ(r.enterArray("points"), 4);
  JCursorFrame& f = r.cursor().top();
  EXPECT_EQ(r.readInt(f, nullptr), 3);
  EXPECT_EQ(readerError([&] { r.readInt(f, nullptr); }), "output->points->[2]: expected integer, found real 3.5");
  EXPECT_EQ(readerError([&] { r.readInt(f, nullptr); }),
            "output->points->[3]: expected integer, found real 3000000000");
  EXPECT_NE(readerError([&] { r.readInt(f, nullptr); }), "<no error>");
  // At the end of the array: "(NULL)".
  EXPECT_EQ(narrow(r.cursor().path(false)), "output->points->(NULL)");
  EXPECT_EQ(readerError([&] { r.readDouble(f, nullptr); }), "output->points->(NULL): no property named \"\"");
  r.cursor().exit();
  EXPECT_EQ(readerError([&] { r.readBool(r.cursor().top(), "points"); }),
            "output->(NULL): property \"points\" has type 5 instead of 3");
}

TEST(JsonCursor, LinksThroughRegistrations) {
  JFile file;
  JWriter w;
  w.setFile(&file);
  int a = 1, b = 2;
  w.beginObject("first", false);
  JNode* firstNode = w.cursor().top().node;
  w.registerObject(5, &a, firstNode);
  w.cursor().exit();
  w.writeLink(w.cursor().top(), "ref", 5, &a);
  w.writeLink(w.cursor().top(), "dangling", 5, &b);
  w.finish();
  EXPECT_EQ(file.root()->findProperty("ref")->value.node, firstNode);
  EXPECT_EQ(file.root()->findProperty("dangling")->value.node, nullptr);

  JReader r;
  r.cursor().reset(file.root());
  JNode* target = r.readLink(r.cursor().top(), "ref");
  r.registerObject(5, &b, target);
  void* got = nullptr;
  r.resolveLink(target, &got, 5, false);
  r.finish();
  EXPECT_EQ(got, &b);
  // Expected tag 7, registered 5: the error has no path.
  r.resolveLink(target, &got, 7, false);
  EXPECT_EQ(readerError([&] { r.finish(); }), ": expected reference to type 7, found type 5");
  // Untyped registrations pass when allowed.
  JReader r2;
  r2.registerObject(0, &a, target);
  r2.resolveLink(target, &got, 7, true);
  r2.finish();
  EXPECT_EQ(got, &a);
}

TEST(JsonCursor, LinkTablesCarryRegistrationsOver) {
  JFile file;
  int a = 1, b = 2;
  JWriter w;
  w.setFile(&file);
  w.beginObject("a", false);
  JNode* na = w.cursor().top().node;
  w.registerObject(3, &a, na);
  w.cursor().exit();
  w.beginObject("b", false);
  JNode* nb = w.cursor().top().node;
  w.registerObject(4, &b, nb);
  w.cursor().exit();
  w.finish();
  JLinkTable table;
  table.takeFromWriter(w);
  ASSERT_EQ(table.readerEntries().size(), 2u);
  EXPECT_EQ(table.readerEntries()[1].node, nb);
  // A second writer links to the objects the first one wrote.
  JWriter w2;
  w2.setFile(&file);
  table.registerInWriter(w2);
  w2.writeLink(w2.cursor().top(), "toB", 4, &b);
  w2.finish();
  EXPECT_EQ(file.root()->findProperty("toB")->value.node, nb);
  // A reader resolves links to them without reading them again.
  JReader r;
  table.registerInReader(r);
  void* got = nullptr;
  r.resolveLink(na, &got, 3, false);
  r.finish();
  EXPECT_EQ(got, &a);
  JLinkTable fromReader;
  fromReader.takeFromReader(r);
  ASSERT_EQ(fromReader.writerEntries().size(), 2u);
  EXPECT_EQ(fromReader.writerEntries()[0].object, &a);
  EXPECT_EQ(fromReader.writerEntries()[0].tag, 3);
}

TEST(JsonCursor, FlagParsingAndLongFlagText) {
  JFile file;
  JWriter w;
  w.setFile(&file);
  JCursorFrame& top = w.cursor().top();
  w.writeString(top, "dup", OdString(u"open|closed"));
  w.writeString(top, "unknown", OdString(u"open|bogus"));
  w.writeString(top, "twice", OdString(u"periodic|periodic"));
  std::vector<std::string> names;
  std::vector<JFlagEntry> many;
  for (int i = 0; i < 30; ++i) names.push_back("a_rather_long_flag_name_number_" + std::to_string(i) + "_xxxxxxxx");
  for (int i = 0; i < 30; ++i) many.push_back(JFlagEntry{1 << i, names[i].c_str(), 0});
  many.push_back(JFlagEntry{0, nullptr, 0});
  w.writeFlags(top, "long", 0x3FFFFFFF, many.data());
  JReader r;
  r.cursor().reset(file.root());
  EXPECT_EQ(r.optFlags("dup", kFlags, 0), kJFlagsInvalid);  // masks overlap
  EXPECT_EQ(r.optFlags("unknown", kFlags, 0), kJFlagsInvalid);
  EXPECT_EQ(r.optFlags("twice", kFlags, 0), kJFlagsInvalid);
  EXPECT_EQ(std::u16string(file.root()->findProperty("long")->value.string), u"?invalid?");
}

}  // namespace

namespace {

// Records its run into a log and, once, adds a follow-up callback.
class LoggingCallback : public OdDelayedMappingCallback {
public:
  LoggingCallback(std::vector<std::string>& log, int& alive, std::string name, void** seen, JReader* chain)
      : m_log(log), m_alive(alive), m_name(std::move(name)), m_seen(seen), m_chain(chain) {
    ++m_alive;
  }
  ~LoggingCallback() override { --m_alive; }
  void run() override {
    // The link the callback depends on is already resolved when it runs.
    m_log.push_back(m_name + (m_seen && *m_seen ? ":linked" : ":unlinked"));
    if (m_chain) m_chain->addCallback(new LoggingCallback(m_log, m_alive, m_name + "+", nullptr, nullptr));
  }

private:
  std::vector<std::string>& m_log;
  int& m_alive;
  std::string m_name;
  void** m_seen;
  JReader* m_chain;
};

}  // namespace

TEST(JsonCursor, CallbacksRunOnceAfterLinksAtFinish) {
  std::vector<std::string> log;
  int alive = 0;
  int a = 1;
  JFile file;
  {
    JReader r;
    JNode* target = file.root();
    r.registerObject(3, &a, target);
    void* got = nullptr;
    r.resolveLink(target, &got, 3, false);
    r.addCallback(new LoggingCallback(log, alive, "first", &got, &r));
    r.addCallback(new LoggingCallback(log, alive, "second", &got, nullptr));
    EXPECT_TRUE(log.empty());  // nothing runs before finish
    r.finish();
    EXPECT_EQ(got, &a);
    const std::vector<std::string> expected = {"first:linked", "second:linked", "first+:unlinked"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(alive, 0);  // run callbacks are released
    r.finish();           // and never run twice
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(readerError([&] { r.addCallback(nullptr); }), "<other error " + std::to_string(eInvalidInput) + ": " +
                                                                narrow(OdError(eInvalidInput).description()) + ">");
  }
  // A reader that never finishes deletes its callbacks without running them.
  log.clear();
  {
    JReader r;
    r.addCallback(new LoggingCallback(log, alive, "lost", nullptr, nullptr));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.empty());
}
