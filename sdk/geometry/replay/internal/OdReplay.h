// Replay of geometry operations: the operator interface that records an
// operation's inputs and results in the JSON data tree, the record that lays
// out a replay file, and the comparison of two result trees.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/geometry/replay/internal/OdJsonCursor.h"
#include "sdk/geometry/replay/internal/OdJsonData.h"

// Whether operations of this name are recorded. No replay manager is
// installed, so nothing is recorded.
bool OdReplayIsEnabled(const OdChar* operatorName);

namespace OdReplay {

struct Result {
  bool ok = false;
  OdString message;
};

class Operator {
public:
  virtual ~Operator() = default;
  virtual OdString getName() const = 0;
  virtual void readInput(const OdJsonData::JNode* input) = 0;
  // Throws eNotImplementedYet "Replay operator has not readOutput".
  virtual void readOutput(const OdJsonData::JNode* output);
  virtual OdJsonData::JNode* writeInput(OdJsonData::JFile& file) const = 0;
  virtual OdJsonData::JNode* writeOutput(OdJsonData::JFile& file, bool reference) const = 0;
  virtual bool run() = 0;
  // Success with "Validation not implemented".
  virtual Result& validate(Result& result) const;
  // The exact tree comparison with the relative tolerance 1e-10; with a null
  // second node the first is the old result and the new one is written now.
  virtual Result& compareOutput(Result& result, const OdJsonData::JNode* first, const OdJsonData::JNode* second) const;
  virtual Result& compareGeometry(Result& result, const OdJsonData::JNode* reference) const;
  virtual OdJsonData::JNode* augmentInput(OdJsonData::JFile& file, OdJsonData::JNode* node) const;
  virtual OdJsonData::JNode* augmentOutput(OdJsonData::JFile& file, OdJsonData::JNode* node) const;
  virtual bool optionFlag() const { return false; }
};

enum Section { kInputSection = 1, kOutputSection = 2, kReferenceSection = 4 };
enum Verdict { kSuccess = 0, kNotInitialized = 1, kValidationFailed = 3, kRunFailed = 4 };

// The replay file of one operator: "operator", "verdict", "input",
// "reference", "output", always in this order.
class OperatorRecord {
public:
  explicit OperatorRecord(Operator* op);
  ~OperatorRecord();
  OperatorRecord(const OperatorRecord&) = delete;
  OperatorRecord& operator=(const OperatorRecord&) = delete;

  OdJsonData::JFile& file() { return *m_file; }
  OdJsonData::JNode* root() const { return m_root; }
  const OdString& name() const { return m_name; }

  // Sets (or, with a null node, removes) a section; eInvalidInput
  // "Unknown section %d" for other ids.
  OdJsonData::JProperty* setSection(int sectionId, OdJsonData::JNode* node);
  // eInvalidInput "Input is empty" when the operator writes no input.
  void writeInputSection();
  void writeOutputSection(bool reference, bool skip);
  void setVerdict(int code);
  Result& validate(Result& result) { return m_operator->validate(result); }

private:
  OdJsonData::JFile* m_file;
  bool m_fileOwned = true;
  OdJsonData::JNode* m_root;
  Operator* m_operator;
  bool m_operatorOwned = false;
  OdString m_name;
};

// Compares the trees under the two cursors' top frames (property names, types
// and values; numbers within tolerance × max(1, |old|, |new|); NaN equals only
// NaN and an infinity only the same infinity). ok is set true, then false at
// the first difference, which appends one line with its path to the message.
void compareTrees(OdJsonData::JCursor& oldCursor, OdJsonData::JCursor& newCursor, Result& result, double tolerance);

}  // namespace OdReplay
