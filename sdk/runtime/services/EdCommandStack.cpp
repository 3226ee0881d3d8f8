#include "sdk/runtime/services/EdCommandStack.h"

#include "sdk/runtime/base/OdMutex.h"
#include "sdk/runtime/services/RxDynamicLinker.h"

namespace {
class OdEdCommandStackImpl;
}

#define ODED_NEW_COMMAND_STACK(ClassName) OdRxObjectImpl<OdEdCommandStackImpl, OdEdCommandStack>::createObject()

DV_RX_DEFINE_ABSTRACT_CLASS(OdEdCommandContext, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdEdCommand, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdEdCommandStackReactor, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(GroupHolder, OdRxObject)

// --- command -----------------------------------------------------------------

const OdString OdEdCommand::secondaryName() const {
  return primaryName();
}

OdRxModule* OdEdCommand::ownerModule() const {
  return nullptr;
}

void OdEdCommand::setHidden(bool) {}

OdUInt32 OdEdCommand::commandFlags() const {
  return 0;
}

OdEdCommandImpl::OdEdCommandImpl(const OdString& groupName, const OdString& primaryName, const OdString& secondaryName,
                                 OdUInt32 commandFlags, OdEdCommandFunction function, OdRxModule* pModule)
    : m_groupName(groupName),
      m_primaryName(primaryName),
      m_secondaryName(secondaryName),
      m_flags(commandFlags),
      m_function(function),
      m_pModule(pModule) {}

void OdEdCommandImpl::run(OdEdCommandContext* pCmdCtx) {
  if (!m_function) throw OdError(eNotApplicable);
  m_function(pCmdCtx);
}

void OdEdCommandImpl::setHidden(bool hidden) {
  if (hidden)
    m_flags |= kCmdHidden;
  else
    m_flags &= ~OdUInt32(kCmdHidden);
}

// --- reactor -----------------------------------------------------------------

void OdEdCommandStackReactor::onCommandRegistered(OdEdCommand*) {}
void OdEdCommandStackReactor::onCommandUnregistering(OdEdCommand*) {}
void OdEdCommandStackReactor::onCommandStarting(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::onCommandFinished(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::onCommandCancelled(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::onCommandFailed(OdEdCommand*, OdEdCommandContext*) {}

OdEdCommandPtr OdEdCommandStackReactor::onUnknownCommand(const OdString&, OdEdCommandContext*) {
  return OdEdCommandPtr();
}

// --- group -------------------------------------------------------------------

GroupHolder::GroupHolder()
    : m_primaryNames(odrxCreateNoCaseAuxRxDictionary()), m_secondaryNames(odrxCreateNoCaseAuxRxDictionary()) {}

namespace {
GroupHolder* groupOf(const OdRxObjectPtr& object) {
  return static_cast<GroupHolder*>(object.get());
}

// Walks every command: the groups in id order of the group table, and in each
// group its commands in id order.
class CmdRxIterator : public OdRxIterator {
public:
  explicit CmdRxIterator(OdRxDictionary* groups) : m_groups(groups->createIterator(OdRx::kDictById)) {
    startGroup();
    // Skip groups without commands so that current() is a command.
    while (atGroupEnd() && !m_groups->atEnd()) {
      m_groups->advance();
      startGroup();
    }
  }

  bool atEnd() const override { return m_groups->atEnd() && atGroupEnd(); }

  bool advance() override {
    if (!m_commands.isNull() && !m_commands->atEnd() && m_commands->advance()) return true;
    while (!m_groups->atEnd()) {
      m_groups->advance();
      startGroup();
      if (!atGroupEnd()) return true;
    }
    return false;
  }

  OdRxObjectPtr current() const override {
    if (m_commands.isNull()) throw OdError(eInvalidIndex);
    return m_commands->current();
  }

private:
  bool atGroupEnd() const { return m_commands.isNull() || m_commands->atEnd(); }

  void startGroup() {
    m_commands.release();
    if (!m_groups->atEnd()) {
      GroupHolderPtr group(groupOf(m_groups->current()));
      m_commands = group->m_primaryNames->createIterator(OdRx::kDictById);
    }
  }

  OdRxDictionaryIteratorPtr m_groups;
  OdRxDictionaryIteratorPtr m_commands;
};

// Walks the groups in search order; current() is a group's commands.
class CmdGroupIterator : public OdRxIterator {
public:
  explicit CmdGroupIterator(GroupHolder* first) : m_group(first) {}

  bool atEnd() const override { return m_group.isNull(); }

  bool advance() override {
    if (m_group.isNull()) return false;
    m_group = m_group->m_pNext;
    return !m_group.isNull();
  }

  OdRxObjectPtr current() const override {
    if (m_group.isNull()) throw OdError(eInvalidIndex);
    return OdRxObjectPtr(m_group->m_primaryNames);
  }

private:
  GroupHolderPtr m_group;
};

class OdEdCommandStackImpl : public OdEdCommandStack {
public:
  OdEdCommandStackImpl() : m_groups(odrxCreateOrdinalRxDictionary()) {}

  ~OdEdCommandStackImpl() override {
    m_reactors.clear();
    m_groups.release();
  }

  void attachReactor(OdEdCommandStackReactor* pReactor) override {
    OdMutexAutoLock lock(m_mutex);
    if (pReactor && findReactor(pReactor) < 0) m_reactors.append(OdEdCommandStackReactorPtr(pReactor));
  }

  void detachReactor(OdEdCommandStackReactor* pReactor) override {
    OdMutexAutoLock lock(m_mutex);
    const int index = findReactor(pReactor);
    if (index >= 0) m_reactors.removeAt(OdUInt32(index));
  }

  OdEdCommandStackReactorArray reactors() const override {
    OdMutexAutoLock lock(m_mutex);
    return m_reactors;
  }

  OdEdCommand* defineCommand(const OdString& groupName, const OdString& primaryName, const OdString& secondaryName,
                             OdUInt32 commandFlags, OdEdCommandFunction function, OdRxModule* pModule) override {
    if (!pModule) pModule = odrxCurrentModule();
    OdEdCommandPtr command = OdRxObjectImpl<OdEdCommandImpl>::createObject(groupName, primaryName, secondaryName,
                                                                           commandFlags, function, pModule);
    registerCommand(command);
    // The group dictionaries hold the command now.
    return command.get();
  }

  void registerCommand(OdEdCommand* pCommand) override {
    if (!pCommand) throw OdError(eInvalidInput);
    OdEdCommandPtr command(pCommand);
    OdMutexAutoLock lock(m_mutex);

    const OdString group = pCommand->groupName();
    GroupHolderPtr holder(groupOf(m_groups->lookupByKey(group)));
    if (holder.isNull()) {
      holder = OdRxObjectImpl<GroupHolder>::createObject();
      m_groups->storeByKey(group, holder);
      linkAtFront(holder);
    }

    const OdString primary = pCommand->primaryName();
    OdRxObjectPtr previous = holder->m_primaryNames->storeByKey(primary, pCommand);
    if (!previous.isNull()) {
      holder->m_primaryNames->storeByKey(primary, previous);
      throw OdError(eDuplicateKey);
    }
    const OdString secondary = pCommand->secondaryName();
    previous = holder->m_secondaryNames->storeByKey(secondary, pCommand);
    if (!previous.isNull()) {
      holder->m_secondaryNames->storeByKey(secondary, previous);
      holder->m_primaryNames->removeByKey(primary);
      throw OdError(eDuplicateKey);
    }
    notify(&OdEdCommandStackReactor::onCommandRegistered, pCommand);
  }

  OdRxIteratorPtr groupCommandIterator(const OdString& groupName) override {
    OdMutexAutoLock lock(m_mutex);
    GroupHolderPtr holder(groupOf(m_groups->lookupByKey(groupName)));
    if (holder.isNull()) throw OdError(eInvalidKey);
    return OdRxIteratorPtr(holder->m_primaryNames->createIterator(OdRx::kDictById));
  }

  OdRxIteratorPtr commandIterator() override {
    OdMutexAutoLock lock(m_mutex);
    return OdRxIteratorPtr(OdRxObjectImpl<CmdRxIterator, OdRxIterator>::createObject(m_groups.get()));
  }

  OdRxIteratorPtr groupIterator() override {
    OdMutexAutoLock lock(m_mutex);
    return OdRxIteratorPtr(OdRxObjectImpl<CmdGroupIterator, OdRxIterator>::createObject(m_pFirstGroup));
  }

  OdEdCommandPtr findCommand(const OdString& commandName, OdUInt32 lookupFlags, const OdString& groupName) override {
    OdMutexAutoLock lock(m_mutex);
    if (!groupName.isEmpty()) {
      GroupHolderPtr holder(groupOf(m_groups->lookupByKey(groupName)));
      if (holder.isNull()) return OdEdCommandPtr();
      return searchGroup(holder, commandName, lookupFlags);
    }
    OdEdCommandPtr lowPriority;
    for (GroupHolder* holder = m_pFirstGroup; holder; holder = holder->m_pNext) {
      OdEdCommandPtr found = searchGroup(holder, commandName, lookupFlags);
      if (found.isNull()) continue;
      if (!(found->commandFlags() & OdEdCommand::kCmdLowPriority)) return found;
      if (lowPriority.isNull()) lowPriority = found;
    }
    return lowPriority;
  }

  void runCommandByName(const OdString& commandName, OdEdCommandContext* pCmdCtx, OdUInt32 lookupFlags,
                        const OdString& groupName) override {
    OdEdCommandPtr command = findCommand(commandName, lookupFlags, groupName);
    if (command.isNull()) command = askReactorsForUnknown(commandName, pCmdCtx);
    if (!command.isNull()) {
      runCommand(command, pCmdCtx);
      return;
    }
    if (lookupFlags & kThrowIfUnknown) throw OdEdUnknownCommand();
  }

  void runCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override {
    OdEdCommandPtr command(pCommand);
    try {
      notify(&OdEdCommandStackReactor::onCommandStarting, pCommand, pCmdCtx);
      pCommand->run(pCmdCtx);  // without the stack lock
      notify(&OdEdCommandStackReactor::onCommandFinished, pCommand, pCmdCtx);
    } catch (const OdEdCancel& cancel) {
      OdEdCancel copy(cancel);
      notifyFailure(&OdEdCommandStackReactor::onCommandCancelled, pCommand, pCmdCtx, copy);
      throw copy;
    } catch (const OdError& error) {
      notifyFailure(&OdEdCommandStackReactor::onCommandFailed, pCommand, pCmdCtx, error);
      throw;
    } catch (const OdChar* message) {
      OdError error{OdString(message ? message : u"")};
      notifyFailure(&OdEdCommandStackReactor::onCommandFailed, pCommand, pCmdCtx, error);
      throw error;
    } catch (const char* message) {
      OdError error{OdString(message ? message : "", kOdDefaultCodePage)};
      notifyFailure(&OdEdCommandStackReactor::onCommandFailed, pCommand, pCmdCtx, error);
      throw error;
    } catch (...) {
      notify(&OdEdCommandStackReactor::onCommandFailed, pCommand, pCmdCtx);
      throw;
    }
  }

  void unregisterCommand(OdEdCommand* pCommand) override {
    if (!pCommand) throw OdError(eInvalidInput);
    unregisterCommandByName(pCommand->groupName(), pCommand->primaryName());
  }

  void unregisterCommandByName(const OdString& groupName, const OdString& primaryName) override {
    OdMutexAutoLock lock(m_mutex);
    GroupHolderPtr holder(groupOf(m_groups->lookupByKey(groupName)));
    if (holder.isNull()) throw OdError(eInvalidInput);
    const OdUInt32 primaryId = holder->m_primaryNames->idOfKey(primaryName);
    if (primaryId == 0xFFFFFFFFu) throw OdError(eInvalidInput);
    OdEdCommandPtr command(static_cast<OdEdCommand*>(holder->m_primaryNames->lookupById(primaryId).get()));
    if (command.isNull()) throw OdError(eInvalidInput);
    const OdUInt32 secondaryId = holder->m_secondaryNames->idOfKey(command->secondaryName());
    if (secondaryId == 0xFFFFFFFFu) throw OdError(eInvalidInput);

    notify(&OdEdCommandStackReactor::onCommandUnregistering, command.get());
    holder->m_primaryNames->removeById(primaryId);
    holder->m_secondaryNames->removeById(secondaryId);
    if (holder->m_primaryNames->entryCount() == 0) unregisterGroup(groupName);
  }

  void unregisterGroup(const OdString& groupName) override {
    OdMutexAutoLock lock(m_mutex);
    GroupHolderPtr holder(groupOf(m_groups->lookupByKey(groupName)));
    if (holder.isNull()) return;
    if (!m_reactors.isEmpty() && holder->m_primaryNames->entryCount() != 0) {
      // Collected first: the reactors may change the group meanwhile.
      OdArray<OdEdCommandPtr> commands;
      OdRxDictionaryIteratorPtr it = holder->m_primaryNames->createIterator(OdRx::kDictById);
      for (; !it->atEnd(); it->advance())
        commands.append(OdEdCommandPtr(static_cast<OdEdCommand*>(it->current().get())));
      it.release();
      for (unsigned i = 0; i < commands.size(); ++i)
        notify(&OdEdCommandStackReactor::onCommandUnregistering, commands[i].get());
    }
    m_groups->removeByKey(groupName);
    unlink(holder);
  }

  OdResult moveGroupToFront(const OdString& groupName) override {
    GroupHolderPtr holder;
    {
      OdMutexAutoLock lock(m_mutex);
      holder = GroupHolderPtr(groupOf(m_groups->lookupByKey(groupName)));
    }
    if (holder.isNull()) return eKeyNotFound;
    OdMutexAutoLock lock(m_mutex);
    if (m_pFirstGroup != holder.get()) {
      unlink(holder);
      linkAtFront(holder);
    }
    return eOk;
  }

private:
  typedef void (OdEdCommandStackReactor::*CommandNotification)(OdEdCommand*);
  typedef void (OdEdCommandStackReactor::*RunNotification)(OdEdCommand*, OdEdCommandContext*);

  int findReactor(const OdEdCommandStackReactor* pReactor) const {
    for (unsigned i = 0; i < m_reactors.size(); ++i) {
      if (m_reactors[i].get() == pReactor) return int(i);
    }
    return -1;
  }

  // Calls each reactor of a snapshot of the list, skipping reactors detached
  // meanwhile; reactors attached meanwhile are not called this time.
  void notify(CommandNotification notification, OdEdCommand* pCommand) {
    OdMutexAutoLock lock(m_mutex);
    const OdEdCommandStackReactorArray snapshot = m_reactors;
    for (unsigned i = 0; i < snapshot.size(); ++i) {
      if (findReactor(snapshot[i].get()) >= 0) (snapshot[i].get()->*notification)(pCommand);
    }
  }

  void notify(RunNotification notification, OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) {
    OdMutexAutoLock lock(m_mutex);
    const OdEdCommandStackReactorArray snapshot = m_reactors;
    for (unsigned i = 0; i < snapshot.size(); ++i) {
      if (findReactor(snapshot[i].get()) >= 0) (snapshot[i].get()->*notification)(pCommand, pCmdCtx);
    }
  }

  // Tells the reactors about a failed command; an error a reactor throws
  // meanwhile gets the command's error as its previous error and replaces it.
  void notifyFailure(RunNotification notification, OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx,
                     const OdError& caught) {
    try {
      notify(notification, pCommand, pCmdCtx);
    } catch (OdError& reactorError) {
      reactorError.linkPreviousError(caught);
      throw;
    }
  }

  OdEdCommandPtr askReactorsForUnknown(const OdString& commandName, OdEdCommandContext* pCmdCtx) {
    OdMutexAutoLock lock(m_mutex);
    for (unsigned i = 0; i < m_reactors.size(); ++i) {
      OdEdCommandStackReactorPtr reactor = m_reactors[i];
      OdEdCommandPtr command = reactor->onUnknownCommand(commandName, pCmdCtx);
      if (!command.isNull()) return command;
    }
    return OdEdCommandPtr();
  }

  static OdEdCommandPtr searchGroup(GroupHolder* holder, const OdString& commandName, OdUInt32 lookupFlags) {
    OdRxObjectPtr found;
    if (lookupFlags & kFindSecondary) found = holder->m_secondaryNames->lookupByKey(commandName);
    if (found.isNull()) {
      if (!(lookupFlags & kFindPrimary)) return OdEdCommandPtr();
      found = holder->m_primaryNames->lookupByKey(commandName);
    }
    OdEdCommandPtr command(static_cast<OdEdCommand*>(found.get()));
    if (!command.isNull() && (lookupFlags & kSkipHidden) && (command->commandFlags() & OdEdCommand::kCmdHidden))
      return OdEdCommandPtr();
    return command;
  }

  void linkAtFront(GroupHolder* holder) {
    holder->m_pPrev = nullptr;
    holder->m_pNext = m_pFirstGroup;
    if (m_pFirstGroup) m_pFirstGroup->m_pPrev = holder;
    m_pFirstGroup = holder;
  }

  void unlink(GroupHolder* holder) {
    if (holder->m_pPrev)
      holder->m_pPrev->m_pNext = holder->m_pNext;
    else if (m_pFirstGroup == holder)
      m_pFirstGroup = holder->m_pNext;
    if (holder->m_pNext) holder->m_pNext->m_pPrev = holder->m_pPrev;
    holder->m_pPrev = nullptr;
    holder->m_pNext = nullptr;
  }

  mutable OdMutex m_mutex;
  OdRxDictionaryPtr m_groups;
  OdEdCommandStackReactorArray m_reactors;
  GroupHolder* m_pFirstGroup = nullptr;
};
}  // namespace

DV_RX_DEFINE_RTTI(OdEdCommandStack, OdRxObject)
DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(OdEdCommandStack, ODED_NEW_COMMAND_STACK)
DV_RX_DEFINE_CLASS_INIT(OdEdCommandStack, u"OdEdCommandStack", OdRxObject, OdEdCommandStack::pseudoConstructor, 0, 0, 0,
                        u"", u"", 0)

OdEdCommandStackPtr odrxCommandStack() {
  OdRxDynamicLinker* linker = ::odrxDynamicLinker();
  if (!linker) return OdEdCommandStackPtr();
  OdRxDictionaryPtr registry = linker->rootRegistry();
  if (registry.isNull()) return OdEdCommandStackPtr();
  return OdEdCommandStack::cast(registry->lookupByKey(u"ODRX_REGISTERED_COMMANDS").get());
}
