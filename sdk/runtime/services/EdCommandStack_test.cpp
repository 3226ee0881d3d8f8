#include "sdk/runtime/services/EdCommandStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/services/RxInit.h"

namespace {
std::vector<std::string> g_log;

void logRun(OdEdCommandContext*) {
  g_log.push_back("run");
}

void throwError(OdEdCommandContext*) {
  throw OdError(eInvalidIndex);
}

void throwCancel(OdEdCommandContext*) {
  throw OdEdCancel();
}

void throwWideText(OdEdCommandContext*) {
  throw static_cast<const OdChar*>(u"wide failure");
}

void throwNarrowText(OdEdCommandContext*) {
  throw "narrow failure";
}

void throwInt(OdEdCommandContext*) {
  throw 42;
}

class LoggingReactor : public OdEdCommandStackReactor {
public:
  explicit LoggingReactor(const char* name) : m_name(name) {}

  void onCommandRegistered(OdEdCommand* c) override { log("registered", c); }
  void onCommandUnregistering(OdEdCommand* c) override { log("unregistering", c); }
  void onCommandStarting(OdEdCommand* c, OdEdCommandContext*) override { log("starting", c); }
  void onCommandFinished(OdEdCommand* c, OdEdCommandContext*) override { log("finished", c); }
  void onCommandCancelled(OdEdCommand* c, OdEdCommandContext*) override { log("cancelled", c); }
  void onCommandFailed(OdEdCommand* c, OdEdCommandContext*) override {
    log("failed", c);
    if (throwOnFailure) throw OdError(eNotApplicable);
  }
  OdEdCommandPtr onUnknownCommand(const OdString& name, OdEdCommandContext*) override {
    g_log.push_back(m_name + ":unknown");
    if (name == OdString(u"alias")) return answer;
    return OdEdCommandPtr();
  }

  bool throwOnFailure = false;
  OdEdCommandPtr answer;

private:
  void log(const char* what, OdEdCommand* c) {
    std::string name;
    const OdString primary = c->primaryName();
    for (int i = 0; i < primary.getLength(); ++i) name += char(primary.getAt(i));
    g_log.push_back(m_name + ":" + what + ":" + name);
  }
  std::string m_name;
};

class CommandStack : public ::testing::Test {
protected:
  CommandStack() {
    m_classes.add<OdEdCommandContext>()
        .add<OdEdCommand>()
        .add<OdEdCommandStackReactor>()
        .add<GroupHolder>()
        .add<OdEdCommandStack>();
    m_stack = OdEdCommandStack::createObject();
    g_log.clear();
  }

  OdEdCommand* define(const char16_t* group, const char16_t* primary, const char16_t* secondary, OdUInt32 flags = 0,
                      OdEdCommandFunction fn = logRun) {
    return m_stack->defineCommand(OdString(group), OdString(primary), OdString(secondary), flags, fn);
  }

  OdString primaryOf(const OdEdCommandPtr& c) { return c.isNull() ? OdString(u"<none>") : c->primaryName(); }

  OdTestClassRegistrations m_classes;
  OdEdCommandStackPtr m_stack;
};

TEST_F(CommandStack, CreatedThroughItsClass) {
  ASSERT_FALSE(m_stack.isNull());
  EXPECT_EQ(m_stack->numRefs(), 1);
  EXPECT_EQ(m_stack->isA(), OdEdCommandStack::desc());
  EXPECT_EQ(odTestErrorCode([] { OdEdCommandStack::rxInit(); }), eExtendedError);
}

TEST_F(CommandStack, DuplicateNamesInAGroup) {
  define(u"IMPORTS", u"dwfIn", u"dwfIn");
  // Names ignore case within a group...
  EXPECT_EQ(odTestErrorCode([&] { define(u"IMPORTS", u"DWFIN", u"other"); }), eDuplicateKey);
  // ... but group names do not.
  EXPECT_EQ(odTestErrorCode([&] { define(u"imports", u"DWFIN", u"DWFIN"); }), eOk);

  // A taken second name: the primary entry made before is removed again.
  EXPECT_EQ(odTestErrorCode([&] { define(u"IMPORTS", u"pdfIn", u"DwfIn"); }), eDuplicateKey);
  EXPECT_TRUE(m_stack->findCommand(OdString(u"pdfIn"), OdEdCommandStack::kFindPrimary).isNull());
  EXPECT_EQ(primaryOf(m_stack->findCommand(OdString(u"dwfin"), OdEdCommandStack::kFindSecondary, OdString(u"IMPORTS"))),
            OdString(u"dwfIn"));
}

TEST_F(CommandStack, PrimaryAndSecondLookups) {
  define(u"G", u"first", u"premier");
  EXPECT_FALSE(m_stack->findCommand(OdString(u"FIRST"), OdEdCommandStack::kFindPrimary).isNull());
  EXPECT_TRUE(m_stack->findCommand(OdString(u"first"), OdEdCommandStack::kFindSecondary).isNull());
  EXPECT_TRUE(m_stack->findCommand(OdString(u"premier"), OdEdCommandStack::kFindPrimary).isNull());
  EXPECT_FALSE(m_stack->findCommand(OdString(u"premier"), OdEdCommandStack::kFindSecondary).isNull());
  EXPECT_TRUE(m_stack->findCommand(OdString(u"first"), OdEdCommandStack::kFindBoth, OdString(u"H")).isNull());

  OdEdCommand* hidden = define(u"G", u"secret", u"secret", OdEdCommand::kCmdHidden);
  EXPECT_TRUE(
      m_stack->findCommand(OdString(u"secret"), OdEdCommandStack::kFindBoth | OdEdCommandStack::kSkipHidden).isNull());
  EXPECT_FALSE(m_stack->findCommand(OdString(u"secret")).isNull());
  hidden->setHidden(false);
  EXPECT_FALSE(
      m_stack->findCommand(OdString(u"secret"), OdEdCommandStack::kFindBoth | OdEdCommandStack::kSkipHidden).isNull());
}

TEST_F(CommandStack, GroupOrderAndPriority) {
  define(u"A", u"cmd", u"cmd");
  define(u"B", u"cmd", u"cmd");
  // The group registered later is searched first.
  EXPECT_EQ(m_stack->findCommand(OdString(u"cmd"))->groupName(), OdString(u"B"));
  EXPECT_EQ(m_stack->moveGroupToFront(OdString(u"A")), eOk);
  EXPECT_EQ(m_stack->findCommand(OdString(u"cmd"))->groupName(), OdString(u"A"));
  EXPECT_EQ(m_stack->moveGroupToFront(OdString(u"none")), eKeyNotFound);

  // A low-priority match loses to a normal one in any group...
  define(u"C", u"low", u"low", OdEdCommand::kCmdLowPriority);
  define(u"D", u"low", u"low");
  m_stack->moveGroupToFront(OdString(u"C"));
  EXPECT_EQ(m_stack->findCommand(OdString(u"low"))->groupName(), OdString(u"D"));
  // ... and wins when it is the only match.
  define(u"C", u"lonely", u"lonely", OdEdCommand::kCmdLowPriority);
  EXPECT_EQ(m_stack->findCommand(OdString(u"lonely"))->groupName(), OdString(u"C"));
}

TEST_F(CommandStack, RunningAndReactors) {
  OdSmartPtr<LoggingReactor> r1 = OdRxObjectImpl<LoggingReactor>::createObject("r1");
  m_stack->attachReactor(r1);
  m_stack->attachReactor(r1);  // once only
  EXPECT_EQ(m_stack->reactors().size(), 1u);
  OdEdCommand* cmd = define(u"G", u"go", u"go");
  m_stack->runCommandByName(OdString(u"GO"), nullptr);
  const std::vector<std::string> expected = {"r1:registered:go", "r1:starting:go", "run", "r1:finished:go"};
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(cmd->ownerModule(), nullptr);

  // Unknown names: silent without kThrowIfUnknown, thrown with it.
  g_log.clear();
  m_stack->runCommandByName(OdString(u"missing"), nullptr);
  EXPECT_EQ(g_log, std::vector<std::string>{"r1:unknown"});
  EXPECT_THROW(m_stack->runCommandByName(OdString(u"missing"), nullptr,
                                         OdEdCommandStack::kFindBoth | OdEdCommandStack::kThrowIfUnknown),
               OdEdUnknownCommand);

  // A reactor may supply a command for an unknown name.
  g_log.clear();
  r1->answer = m_stack->findCommand(OdString(u"go"));
  m_stack->runCommandByName(OdString(u"alias"), nullptr);
  EXPECT_EQ(g_log.size(), 4u);
  EXPECT_EQ(g_log[2], "run");

  m_stack->detachReactor(r1);
  EXPECT_EQ(m_stack->reactors().size(), 0u);
  r1->answer.release();
}

TEST_F(CommandStack, RunningWithoutReactorsOrCommands) {
  m_stack->runCommandByName(OdString(u"nothing"), nullptr);
  OdSmartPtr<OdEdCommandImpl> empty = OdRxObjectImpl<OdEdCommandImpl>::createObject(
      OdString(u"G"), OdString(u"e"), OdString(u"e"), OdUInt32(0), OdEdCommandFunction(nullptr), nullptr);
  EXPECT_EQ(odTestErrorCode([&] { m_stack->runCommand(empty, nullptr); }), eNotApplicable);
}

TEST_F(CommandStack, FailuresReachTheReactors) {
  OdSmartPtr<LoggingReactor> r1 = OdRxObjectImpl<LoggingReactor>::createObject("r1");
  m_stack->attachReactor(r1);
  define(u"G", u"err", u"err", 0, throwError);
  define(u"G", u"cancel", u"cancel", 0, throwCancel);
  define(u"G", u"wide", u"wide", 0, throwWideText);
  define(u"G", u"narrow", u"narrow", 0, throwNarrowText);
  define(u"G", u"int", u"int", 0, throwInt);

  g_log.clear();
  EXPECT_EQ(odTestErrorCode([&] { m_stack->runCommandByName(OdString(u"err"), nullptr); }), eInvalidIndex);
  EXPECT_EQ(g_log.back(), "r1:failed:err");

  g_log.clear();
  EXPECT_THROW(m_stack->runCommandByName(OdString(u"cancel"), nullptr), OdEdCancel);
  EXPECT_EQ(g_log.back(), "r1:cancelled:cancel");

  try {
    m_stack->runCommandByName(OdString(u"wide"), nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.description(), OdString(u"wide failure"));
  }
  try {
    m_stack->runCommandByName(OdString(u"narrow"), nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.description(), OdString(u"narrow failure"));
  }
  g_log.clear();
  EXPECT_THROW(m_stack->runCommandByName(OdString(u"int"), nullptr), int);
  EXPECT_EQ(g_log.back(), "r1:failed:int");

  // A reactor's own error replaces the command's, which becomes its cause.
  r1->throwOnFailure = true;
  try {
    m_stack->runCommandByName(OdString(u"err"), nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
    ASSERT_NE(e.context(), nullptr);
    ASSERT_FALSE(e.context()->previousError().isNull());
    EXPECT_EQ(e.context()->previousError()->code(), eInvalidIndex);
  }
  m_stack->detachReactor(r1);
}

TEST_F(CommandStack, UnregisteringAndIterating) {
  define(u"G1", u"a", u"a1");
  define(u"G1", u"b", u"b1");
  define(u"G2", u"c", u"c1");

  std::vector<OdString> names;
  for (OdRxIteratorPtr it = m_stack->commandIterator(); !it->atEnd(); it->advance())
    names.push_back(OdEdCommand::cast(it->current().get())->primaryName());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], OdString(u"a"));
  EXPECT_EQ(names[2], OdString(u"c"));

  OdRxIteratorPtr groupCommands = m_stack->groupCommandIterator(OdString(u"G1"));
  EXPECT_FALSE(groupCommands->atEnd());
  groupCommands.release();
  EXPECT_EQ(odTestErrorCode([&] { m_stack->groupCommandIterator(OdString(u"g1")); }), eInvalidKey);

  int groups = 0;
  for (OdRxIteratorPtr it = m_stack->groupIterator(); !it->atEnd(); it->advance()) {
    ++groups;
    EXPECT_NE(dynamic_cast<OdRxDictionary*>(it->current().get()), nullptr);
  }
  EXPECT_EQ(groups, 2);

  OdSmartPtr<LoggingReactor> r1 = OdRxObjectImpl<LoggingReactor>::createObject("r1");
  m_stack->attachReactor(r1);
  g_log.clear();
  EXPECT_EQ(odTestErrorCode([&] { m_stack->unregisterCommandByName(OdString(u"G3"), OdString(u"a")); }), eInvalidInput);
  EXPECT_EQ(odTestErrorCode([&] { m_stack->unregisterCommandByName(OdString(u"G1"), OdString(u"zz")); }),
            eInvalidInput);
  m_stack->unregisterCommandByName(OdString(u"G2"), OdString(u"C"));
  EXPECT_EQ(g_log, std::vector<std::string>{"r1:unregistering:c"});
  EXPECT_TRUE(m_stack->findCommand(OdString(u"c1")).isNull());

  // The last command of a group takes the group with it.
  groups = 0;
  for (OdRxIteratorPtr it = m_stack->groupIterator(); !it->atEnd(); it->advance()) ++groups;
  EXPECT_EQ(groups, 1);

  g_log.clear();
  m_stack->unregisterGroup(OdString(u"G1"));
  EXPECT_EQ(g_log.size(), 2u);
  EXPECT_TRUE(m_stack->commandIterator()->atEnd());
  EXPECT_TRUE(m_stack->groupIterator()->atEnd());
  m_stack->unregisterGroup(OdString(u"G1"));  // unknown: nothing
  m_stack->detachReactor(r1);

  // Commands registered by object and removed by object.
  OdEdCommandPtr command = OdRxObjectImpl<OdEdCommandImpl>::createObject(OdString(u"G"), OdString(u"x"), OdString(u"x"),
                                                                         OdUInt32(0), &logRun, nullptr);
  m_stack->registerCommand(command);
  EXPECT_EQ(command->numRefs(), 3);  // ours and the two name tables
  m_stack->unregisterCommand(command);
  EXPECT_EQ(command->numRefs(), 1);
}
}  // namespace

namespace {
TEST(CommandStackRegistry, ProcessStackInTheRootRegistry) {
  EXPECT_TRUE(odrxCommandStack().isNull());  // no runtime
  OdStaticRxObject<ExSystemServices> services;
  ASSERT_TRUE(odrxInitRuntime(&services));
  {
    OdTestClassRegistrations classes;
    classes.add<OdEdCommandContext>()
        .add<OdEdCommand>()
        .add<OdEdCommandStackReactor>()
        .add<GroupHolder>()
        .add<OdEdCommandStack>();
    OdRxDictionary* registry = odrxGetRootRegistry();
    const OdString key(u"ODRX_REGISTERED_COMMANDS");
    OdRxObjectPtr previous = registry->removeByKey(key);  // whatever initialisation stored

    EXPECT_TRUE(odrxCommandStack().isNull());
    OdEdCommandStackPtr stack = OdEdCommandStack::createObject();
    registry->storeByKey(key, stack);
    EXPECT_EQ(odrxCommandStack().get(), stack.get());
    OdSmartPtr<LoggingReactor> notAStack = OdRxObjectImpl<LoggingReactor>::createObject("x");
    registry->storeByKey(key, notAStack);
    EXPECT_TRUE(odrxCommandStack().isNull());

    registry->removeByKey(key);
    if (!previous.isNull()) registry->storeByKey(key, previous);
  }
  odrxUninitRuntime();
}
}  // namespace
