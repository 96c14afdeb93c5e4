/*
 * Parses a line-based script into a folder of question records and a list of flows, then plays a
 * flow step by step against a TFlowDriver, checking the outcome with GoogleTest. Records must come
 * before the first flow, and each later step joins the flow opened last. The table is read once
 * and shared: WriteFlowFolder turns its records into category files, which have to be on disk
 * before the driver under test loads them, and RunFlow then plays one of its flows.
 */
#include "flow_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "form/design.h"
#include "quiz/categories.h"
#include "tools/common/text.h"

namespace quiz::test {

namespace {

// Resolving names while reading makes a misspelt control fail with its line number before any flow
// runs.
TControl ControlNamed(const std::string& name, int line) {
  for (const form::TControlDesign& design : form::kControls) {
    if (name == ControlName(design.control)) return design.control;
  }
  throw std::runtime_error("flows.txt:" + std::to_string(line) + ": no control " + name);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

TFlowTable ReadFlowTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  TFlowTable table;
  std::vector<TFlow>& flows = table.flows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A file with CRLF line ends may leave a carriage return here, which would otherwise become
    // part of the step's text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    // A verb with nothing after it has no space, so npos is cut down to the line's length and the
    // rest is empty. Just one space is dropped after the verb; further ones stay in the text.
    const std::size_t space = std::min(line.find(' ', start), line.size());
    TFlowStep step;
    step.verb = line.substr(start, space - start);
    step.line = number;
    const std::string rest = space < line.size() ? line.substr(space + 1) : std::string();
    if (step.verb == "flow") {
      flows.push_back({rest, {}});
      continue;
    }
    // Once a flow has begun, a question no longer matches here and ends up in the "no step" error
    // below.
    if (step.verb == "question" && flows.empty()) {
      std::vector<std::string> fields;
      for (std::size_t from = 0;;) {
        // Empty fields are kept: "a||b" gives "a", "" and "b". Six fields therefore take exactly
        // five bars.
        const std::size_t bar = rest.find('|', from);
        fields.push_back(rest.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      if (fields.size() != 6) {
        throw std::runtime_error("flows.txt:" + std::to_string(number) +
                                 ": a question has six fields");
      }
      table.folder.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
      continue;
    }
    if (flows.empty()) throw std::runtime_error("flows.txt: a step before the first flow");
    if (step.verb == "click" || step.verb == "focus" || step.verb == "shown" ||
        step.verb == "hidden") {
      for (const std::string& name : Words(rest))
        step.controls.push_back(ControlNamed(name, number));
    } else if (step.verb == "text") {
      // For "Button1 Volgende vraag" the gap is 7: the name is "Button1" and the expected text
      // "Volgende vraag". A name alone expects an empty text.
      const std::size_t gap = std::min(rest.find(' '), rest.size());
      step.controls.push_back(ControlNamed(rest.substr(0, gap), number));
      step.text = gap < rest.size() ? rest.substr(gap + 1) : std::string();
    } else if (step.verb == "answer" || step.verb == "box" || step.verb == "error" ||
               step.verb == "ended") {
      step.text = rest;
    } else {
      throw std::runtime_error("flows.txt:" + std::to_string(number) + ": no step " + step.verb);
    }
    flows.back().steps.push_back(step);
  }
  return table;
}

const TFlowTable& TheFlowTable() {
  // Built on the first call and kept; if reading throws, the next call tries again.
  static const TFlowTable table = ReadFlowTable(QUIZ_FLOWS);
  return table;
}

std::vector<TFlow> TheFlows() { return TheFlowTable().flows; }

// Drops other characters and capitalises what follows them: "stop & ga 2x" becomes "StopGa2x".
// Flows differing only in punctuation would get the same name, which GoogleTest does not accept
// twice within a suite.
std::string TestName(const TFlow& flow) {
  std::string name;
  bool upper = true;
  for (char c : flow.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

void RunFlow(const TFlow& flow, TFlowDriver& driver) {
  std::size_t boxesSeen = 0;
  for (std::size_t i = 0; i < flow.steps.size(); ++i) {
    const TFlowStep& step = flow.steps[i];
    SCOPED_TRACE("flows.txt:" + std::to_string(step.line) + ": " + step.verb + " " + step.text);
    // The last click before "ended" (its boxes between) ends the game.
    std::size_t next = i + 1;
    // With click, box, ended, the click at 0 looks past the box to 2 and so goes to ClickToEnd.
    while (next < flow.steps.size() &&
           (flow.steps[next].verb == "box" || flow.steps[next].verb == "error")) {
      ++next;
    }
    const bool endsTheGame = next < flow.steps.size() && flow.steps[next].verb == "ended";
    if (step.verb == "click") {
      endsTheGame ? driver.ClickToEnd(step.controls[0]) : driver.Click(step.controls[0]);
    } else if (step.verb == "answer") {
      // The click puts the focus in the entry box, where Type then writes.
      driver.Click(TControl::Edit1);
      driver.Type(step.text);
      driver.Click(TControl::Button1);
    } else if (step.verb == "text") {
      EXPECT_EQ(driver.Text(step.controls[0]), step.text);
    } else if (step.verb == "shown" || step.verb == "hidden") {
      for (TControl control : step.controls) {
        EXPECT_EQ(driver.Shown(control), step.verb == "shown") << ControlName(control);
      }
    } else if (step.verb == "focus") {
      EXPECT_TRUE(driver.Focused(step.controls[0])) << ControlName(step.controls[0]);
    } else if (step.verb == "box" || step.verb == "error") {
      const std::vector<TFlowDriver::TBox> boxes = driver.Boxes();
      // Boxes() returns the whole history, so boxesSeen marks the first one not yet checked. A
      // missing box leaves RunFlow at once, as indexing it would run past the end.
      ASSERT_LT(boxesSeen, boxes.size()) << "no box came";
      EXPECT_EQ(boxes[boxesSeen].text, step.text);
      EXPECT_EQ(boxes[boxesSeen].stopIcon, step.verb == "error");
      ++boxesSeen;
    } else if (step.verb == "ended") {
      EXPECT_TRUE(driver.Ended());
    }
  }
  const std::vector<TFlowDriver::TBox> boxes = driver.Boxes();
  // Boxes left unclaimed by a step fail the flow too.
  for (std::size_t i = boxesSeen; i < boxes.size(); ++i) {
    ADD_FAILURE() << "a box the flow did not expect: " << boxes[i].text;
  }
}

void WriteFlowFolder(const TCategoryDir& dir) {
  for (const quiz::TCategory& category : quiz::kCategories) {
    std::string vragen, antwoorden, sleutel;
    bool any = false;
    for (const TFlowRecord& record : TheFlowTable().folder) {
      if (record.category != category.caption) continue;
      any = true;
      const auto bytes = [](const std::string& utf8) {
        // Converted before AnswersLine joins the answers, so that it handles Windows-1252 bytes,
        // where "é" is one byte and not two.
        return tools::Utf8ToWindows1252Lossy(utf8);
      };
      // Each record adds one line to all three texts, which keeps question, answers and key on the
      // same line number.
      vragen += bytes(record.question) + "\r\n";
      antwoorden += AnswersLine(bytes(record.a), bytes(record.b), bytes(record.c)) + "\r\n";
      sleutel += bytes(record.key) + "\r\n";
    }
    // A category without records gets no files at all, rather than three empty ones.
    if (!any) continue;
    dir.Write(category.vragen, vragen);
    dir.Write(category.antwoorden, antwoorden);
    dir.Write(category.antwoordsleutel, sleutel);
  }
}

}  // namespace quiz::test
