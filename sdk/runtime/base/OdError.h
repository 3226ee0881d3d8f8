// Exceptions of the SDK.
//
// OdError is thrown and caught by value; it holds a reference-counted error
// context that knows its code, produces its text when asked, and may link to
// the context of the error that caused it. The derived classes only fix the
// context they build; a handler for OdError catches them all.
#pragma once

#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

class OdErrorContext;
typedef OdSmartPtr<OdErrorContext> OdErrorContextPtr;

// Base of every error context.
class OdErrorContext : public OdRxObject {
public:
  // Operations after those of OdRxObject, in this order.
  // The text of this error alone.
  virtual OdString description() const = 0;
  virtual OdResult code() const = 0;

  OdErrorContext* getPreviousError() const { return m_pPreviousError.get(); }
  void setPreviousError(OdErrorContext* previous) { m_pPreviousError = previous; }

  // The context of the causing error, null when none.
  OdErrorContextPtr previousError() const { return m_pPreviousError; }

private:
  OdErrorContextPtr m_pPreviousError;
};

// An error known by its code: the message text of the code.
class OdDefaultErrorContext : public OdErrorContext {
public:
  OdDefaultErrorContext() = default;
  explicit OdDefaultErrorContext(OdResult code) : m_code(code) {}
  OdString description() const override;
  OdResult code() const override { return m_code; }
  void setCode(OdResult code) { m_code = code; }

protected:
  OdResult m_code = eOk;
};

// An error about a file: "<message>: \"<file name>\". <extra text>".
class OdFileExceptionContext : public OdDefaultErrorContext {
public:
  OdFileExceptionContext(OdResult code, const OdString& fileName, const OdString& extraText)
      : OdDefaultErrorContext(code), m_fileName(fileName), m_extraText(extraText) {}
  OdString description() const override;
  const OdString& fileName() const { return m_fileName; }
  const OdString& extraText() const { return m_extraText; }

private:
  OdString m_fileName;
  OdString m_extraText;
};

// An error with a text of its own; its code is always eExtendedError.
class OdUserErrorContext : public OdErrorContext {
public:
  explicit OdUserErrorContext(const OdString& description) : m_description(description) {}
  OdString description() const override { return m_description; }
  OdResult code() const override { return eExtendedError; }

private:
  OdString m_description;
};

// A failed cast: "Object of class <A> can't be cast to <B>.".
class OdError_NotThatKindOfClassContext : public OdErrorContext {
public:
  OdError_NotThatKindOfClassContext(const OdString& objectClassName, const OdString& wantedClassName)
      : m_objectClassName(objectClassName), m_wantedClassName(wantedClassName) {}
  OdString description() const override;
  OdResult code() const override { return eNotThatKindOfClass; }
  const OdString& objectClassName() const { return m_objectClassName; }
  const OdString& wantedClassName() const { return m_wantedClassName; }

private:
  OdString m_objectClassName;
  OdString m_wantedClassName;
};

class OdError {
public:
  // An error of a code (OdDefaultErrorContext).
  explicit OdError(OdResult code);
  // An error with its own text (OdUserErrorContext, code eExtendedError).
  explicit OdError(const OdString& description);
  explicit OdError(const OdChar* description) : OdError(OdString(description)) {}
  // The same, caused by a previous error.
  OdError(const OdString& description, const OdError& previousError);
  // Wraps an existing context (adds a reference).
  explicit OdError(OdErrorContext* context);
  OdError(const OdError& source) = default;
  OdError& operator=(const OdError& source) = default;
  virtual ~OdError();

  OdResult code() const;
  // The context's text, then "\n Previous error: " and the text of each
  // context along the chain of causing errors.
  OdString description() const;
  // Makes other's context the previous error of this error's context.
  void linkPreviousError(const OdError& other);
  void attachPreviousError(const OdError& other) { linkPreviousError(other); }

  OdErrorContext* context() const { return m_pContext.get(); }

protected:
  OdError() = default;
  void setContext(OdErrorContext* context) { m_pContext = context; }

private:
  OdErrorContextPtr m_pContext;
};

class OdError_InvalidIndex : public OdError {
public:
  OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};

class OdError_InvalidKey : public OdError {
public:
  OdError_InvalidKey() : OdError(eInvalidKey) {}
};

class OdError_NotThatKindOfClass : public OdError {
public:
  // Holds the registered names of the two classes ("uninitialized class" for
  // a null class).
  OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass);
};

class OdError_FileException : public OdError {
public:
  OdError_FileException(OdResult code, const OdString& fileName, const OdString& extraText = OdString());
};

class OdError_FileNotFound : public OdError_FileException {
public:
  explicit OdError_FileNotFound(const OdString& fileName) : OdError_FileException(eFileNotFound, fileName) {}
};

// Source of message texts for error descriptions: the system message table
// entry of an index (the system services install theirs; until then the
// runtime's own texts are used: the code messages 0..503 and message 857).
typedef OdString (*OdErrorMessageSourceFn)(unsigned int index);
void odSetErrorMessageSource(OdErrorMessageSourceFn source);
// The message text of an index through the installed source; an index of 908
// or more gives "Unknown message (code: <index>)".
OdString odErrorMessageText(unsigned int index);

// The runtime's own texts of the messages this file uses (0..503 and 857);
// other indexes give the unknown-message text.
OdString odDefaultErrorMessageText(unsigned int index);

// Number of entries in the system message table.
constexpr unsigned int kOdMessageTableSize = 908;
// Index of "Object of class %ls can't be cast to %ls.".
constexpr unsigned int kOdMsgNotThatKindOfClass = 857;
