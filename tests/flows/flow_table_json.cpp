// The table of flows as the one parser reads it, as JSON, for the page's
// test (tests/web/page_test.py), which runs it in three engines.
#include <iostream>
#include <nlohmann/json.hpp>

#include "flow_table.h"

int main() {
  using nlohmann::json;
  const quiz::test::TFlowTable& table = quiz::test::TheFlowTable();
  json folder = json::array();
  for (const quiz::test::TFlowRecord& record : table.folder) {
    folder.push_back({{"category", record.category},
                      {"question", record.question},
                      {"a", record.a},
                      {"b", record.b},
                      {"c", record.c},
                      {"key", record.key}});
  }
  json flows = json::array();
  for (const quiz::test::TFlow& flow : table.flows) {
    json steps = json::array();
    for (const quiz::test::TFlowStep& step : flow.steps) {
      json controls = json::array();
      for (quiz::TControl control : step.controls) controls.push_back(quiz::ControlName(control));
      steps.push_back(
          {{"line", step.line}, {"verb", step.verb}, {"controls", controls}, {"text", step.text}});
    }
    flows.push_back({{"name", flow.name}, {"steps", steps}});
  }
  std::cout << json{{"folder", folder}, {"flows", flows}}.dump(1) << "\n";
  return 0;
}
