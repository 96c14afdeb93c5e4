#pragma once

// One table of flows (tests/flows/flows.txt) that every front end runs
// through a small driver of its own.
#include <ostream>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/window_ops.h"

namespace quiz::test {

struct TFlowStep {
  std::string verb;
  std::vector<TControl> controls;
  std::string text;
  int line = 0;
};

struct TFlow {
  std::string name;
  std::vector<TFlowStep> steps;
};

// One record of the folder every flow starts on, in UTF-8.
struct TFlowRecord {
  std::string category;
  std::string question, a, b, c, key;
};

struct TFlowTable {
  std::vector<TFlowRecord> folder;
  std::vector<TFlow> flows;
};

// A flow by its name, in GoogleTest's messages.
inline void PrintTo(const TFlow& flow, std::ostream* out) { *out << flow.name; }

// The table at `path`; throws std::runtime_error naming the line that is
// not a step or a record.
TFlowTable ReadFlowTable(const std::string& path);

// The table every front end runs, and its flows.
const TFlowTable& TheFlowTable();
std::vector<TFlow> TheFlows();

// A flow's name as a test's name: letters and digits.
std::string TestName(const TFlow& flow);

// What a front end lets a flow do and see.
class TFlowDriver {
 public:
  struct TBox {
    std::string text;  // UTF-8
    bool stopIcon = false;
  };

  virtual ~TFlowDriver() = default;
  // A click with the pointer, handled (and every box it opened closed).
  virtual void Click(TControl control) = 0;
  // A click that ends the game; back once the game has ended.
  virtual void ClickToEnd(TControl control) { Click(control); }
  // Typed into the control that has the focus.
  virtual void Type(const std::string& utf8) = 0;
  virtual std::string Text(TControl control) = 0;
  virtual bool Shown(TControl control) = 0;
  virtual bool Focused(TControl control) = 0;
  // Every box so far, in order; each was closed with OK.
  virtual std::vector<TBox> Boxes() = 0;
  virtual bool Ended() = 0;
};

// Runs `flow` through `driver`, each step checked with GoogleTest.
void RunFlow(const TFlow& flow, TFlowDriver& driver);

// Writes the folder every flow starts on, as the table gives it.
void WriteFlowFolder(const TCategoryDir& dir);

}  // namespace quiz::test
