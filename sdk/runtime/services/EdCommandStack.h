// The command stack: the process-wide registry of named commands that modules
// contribute, grouped by name, looked up by primary or second name and run
// with a command context; reactors are told about registration and execution.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/base/RxObject.h"

// What a command is run with; the stack only passes it on.
class OdEdCommandContext : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdCommandContext);
};

class OdEdCommand;
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

// The function a command defined from data runs.
typedef void (*OdEdCommandFunction)(OdEdCommandContext* pCmdCtx);

class OdEdCommand : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdCommand);

  // Command flags the stack reads; other bits are kept unchanged.
  enum {
    kCmdHidden = 0x200,      // skipped by lookups with kSkipHidden
    kCmdLowPriority = 0x800  // in a search of all groups, taken only without another match
  };

  // Operations after those of OdRxObject, in this order.
  virtual const OdString groupName() const = 0;
  virtual const OdString primaryName() const = 0;
  // Default: the primary name.
  virtual const OdString secondaryName() const;
  virtual void run(OdEdCommandContext* pCmdCtx) = 0;
  // The module that defined the command; default null.
  virtual OdRxModule* ownerModule() const;
  // Sets or clears kCmdHidden; the default does nothing.
  virtual void setHidden(bool hidden);
  // Default 0.
  virtual OdUInt32 commandFlags() const;

  // The usual short names.
  const OdString globalName() const { return primaryName(); }
  const OdString localName() const { return secondaryName(); }
  OdUInt32 flags() const { return commandFlags(); }
  OdRxModule* module() const { return ownerModule(); }
};

// A command made of data: names, flags, a function and the owner module.
class OdEdCommandImpl : public OdEdCommand {
public:
  OdEdCommandImpl(const OdString& groupName, const OdString& primaryName, const OdString& secondaryName,
                  OdUInt32 commandFlags, OdEdCommandFunction function, OdRxModule* pModule);

  const OdString groupName() const override { return m_groupName; }
  const OdString primaryName() const override { return m_primaryName; }
  const OdString secondaryName() const override { return m_secondaryName; }
  // Calls the function with the context; no function: eNotApplicable.
  void run(OdEdCommandContext* pCmdCtx) override;
  OdRxModule* ownerModule() const override { return m_pModule; }
  void setHidden(bool hidden) override;
  OdUInt32 commandFlags() const override { return m_flags; }

private:
  OdString m_groupName;
  OdString m_primaryName;
  OdString m_secondaryName;
  OdUInt32 m_flags;
  OdEdCommandFunction m_function;
  OdRxModule* m_pModule;
};

// Told about command registration and execution; every notification does
// nothing by default.
class OdEdCommandStackReactor : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdCommandStackReactor);

  virtual void onCommandRegistered(OdEdCommand* pCommand);
  virtual void onCommandUnregistering(OdEdCommand* pCommand);
  virtual void onCommandStarting(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void onCommandFinished(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void onCommandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void onCommandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  // A command to run for an unknown name; default null.
  virtual OdEdCommandPtr onUnknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx);
};
typedef OdSmartPtr<OdEdCommandStackReactor> OdEdCommandStackReactorPtr;
typedef OdArray<OdEdCommandStackReactorPtr> OdEdCommandStackReactorArray;

// Exceptions of the command layer.
class OdEdException : public OdError {
public:
  explicit OdEdException(OdResult code = eExtendedError) : OdError(code) {}
  explicit OdEdException(const OdString& description) : OdError(description) {}
};

// Thrown to cancel a running command.
class OdEdCancel : public OdEdException {
public:
  OdEdCancel() : OdEdException(OdString(u"Command cancelled")) {}
};

// Thrown by runCommandByName for a name nothing answers to (with
// kThrowIfUnknown).
class OdEdUnknownCommand {};

class OdEdCommandStack;
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

class OdEdCommandStack : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdEdCommandStack);

  // Lookup flags of findCommand and runCommandByName.
  enum LookupFlags { kFindPrimary = 1, kFindSecondary = 2, kFindBoth = 3, kSkipHidden = 8, kThrowIfUnknown = 0x10 };

  // Operations after those of OdRxObject, in this order.
  virtual void attachReactor(OdEdCommandStackReactor* pReactor) = 0;
  virtual void detachReactor(OdEdCommandStackReactor* pReactor) = 0;
  // A shared copy of the reactor list.
  virtual OdEdCommandStackReactorArray reactors() const = 0;
  // Creates and registers a command; the stack owns it (no reference is
  // added for the caller). A null module means the module being initialised.
  virtual OdEdCommand* defineCommand(const OdString& groupName, const OdString& primaryName,
                                     const OdString& secondaryName, OdUInt32 commandFlags, OdEdCommandFunction function,
                                     OdRxModule* pModule = nullptr) = 0;
  // Duplicate names in the group: eDuplicateKey, the earlier command kept.
  virtual void registerCommand(OdEdCommand* pCommand) = 0;
  // The commands of a group in id order; unknown group: eInvalidKey.
  virtual OdRxIteratorPtr groupCommandIterator(const OdString& groupName) = 0;
  // Every command, group by group.
  virtual OdRxIteratorPtr commandIterator() = 0;
  // The groups in search order; current() is a group's dictionary of commands.
  virtual OdRxIteratorPtr groupIterator() = 0;
  // An empty group name searches every group, from the front.
  virtual OdEdCommandPtr findCommand(const OdString& commandName, OdUInt32 lookupFlags = kFindBoth,
                                     const OdString& groupName = OdString::kEmpty) = 0;
  virtual void runCommandByName(const OdString& commandName, OdEdCommandContext* pCmdCtx,
                                OdUInt32 lookupFlags = kFindBoth, const OdString& groupName = OdString::kEmpty) = 0;
  virtual void runCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) = 0;
  virtual void unregisterCommand(OdEdCommand* pCommand) = 0;
  // Unknown group or name: eInvalidInput.
  virtual void unregisterCommandByName(const OdString& groupName, const OdString& primaryName) = 0;
  virtual void unregisterGroup(const OdString& groupName) = 0;
  // Unknown group: eKeyNotFound.
  virtual OdResult moveGroupToFront(const OdString& groupName) = 0;

  // The usual short names.
  OdEdCommandPtr lookupCmd(const OdString& commandName, OdUInt32 lookupFlags = kFindBoth,
                           const OdString& groupName = OdString::kEmpty) {
    return findCommand(commandName, lookupFlags, groupName);
  }
  void executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) { runCommand(pCommand, pCmdCtx); }
  void removeCmd(const OdString& groupName, const OdString& primaryName) {
    unregisterCommandByName(groupName, primaryName);
  }
  void removeGroup(const OdString& groupName) { unregisterGroup(groupName); }
  void addCommand(OdEdCommand* pCommand) { registerCommand(pCommand); }
};

// One command group: its commands by primary and by second name (ignoring
// case), and its place in the stack's search order.
class GroupHolder : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(GroupHolder);

  GroupHolder();

  OdRxDictionaryPtr m_primaryNames;
  OdRxDictionaryPtr m_secondaryNames;
  GroupHolder* m_pPrev = nullptr;
  GroupHolder* m_pNext = nullptr;
};
typedef OdSmartPtr<GroupHolder> GroupHolderPtr;

// The command stack of the process: the root registry's entry
// "ODRX_REGISTERED_COMMANDS"; null when it is absent or of another class.
OdEdCommandStackPtr odrxCommandStack();
