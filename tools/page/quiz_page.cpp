/*
 * Decides whether a folder becomes a quiz page, cheapest question first: is there a game page to
 * fill, does the result fit, do the chosen categories load. Each refusal returns at once and
 * leaves the page empty. Findings are filled in before the last refusal, so they can accompany a
 * refusal as well as a page.
 */
#include "tools/page/quiz_page.h"

#include <vector>

#include "platform/paths.h"
#include "quiz/categories.h"
#include "tools/checks/category_check.h"
#include "tools/checks/report.h"
#include "tools/common/cli_dutch.h"
#include "tools/page/web_page.h"

namespace tools {

TQuizPage MakeQuizPage(const TQuizPageRequest& request) {
  TQuizPage made;
  // Measured before anything else, so that a folder far too large is
  // answered at once.
  std::optional<TPage> page =
      PageWithCategories(request.ownPage, request.folder, request.provenance, request.included);
  if (!page) {
    made.refusal =
        "deze tools zijn gebouwd zonder de spelpagina; er kan geen pagina gemaakt worden";
    return made;
  }
  if (const auto why = TooLarge(*page, platform::TextOf(request.shownFolder / page->largestFile))) {
    made.refusal = *why;
    return made;
  }
  // A category left out is not checked: the page does not carry it.
  std::vector<quiz_check::TCategoryCheck> checks;
  for (std::size_t i = 0; i < quiz::kCategories.size(); ++i) {
    if (!request.included[i]) continue;
    checks.push_back(
        quiz_check::CheckCategory(quiz::kCategories[i], platform::TextOf(request.folder)));
  }
  const int status = quiz_check::ExitStatus(checks);
  if (status != 0) made.findings = quiz_check::TextReport(checks);
  // With incomplete set the page is still made, and the contents below name the category that
  // failed.
  if (status == 2 && !request.incomplete) {
    made.refusal = "niet elke categorie kan geladen worden";
    return made;
  }
  // Three checks are joined as "A, B en C", two as "A en B". Testing for the first before the last
  // keeps a single category free of " en ".
  for (std::size_t i = 0; i < checks.size(); ++i) {
    made.contents += (i == 0                   ? ""
                      : i + 1 == checks.size() ? " en "
                                               : ", ") +
                     checks[i].caption + " (" +
                     (checks[i].error ? std::string("kan niet geladen worden")
                                      : QuestionCount(checks[i].records.size())) +
                     ")";
  }
  made.page = std::move(page->text);
  return made;
}

}  // namespace tools
