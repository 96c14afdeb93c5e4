#pragma once

#include <string>
#include <string_view>

// The form as the page's own markup and style, made from the design when
// the page is built: the first paint shows the menu as the program shows
// it, before the program has started, and the program then takes over the
// same elements (web::TForm1). Nothing here runs in the page.
namespace web {

// The controls in the reading order, each with its id, its kind, its text
// ("&" as in labels), what a screen reader needs and the number a click on
// it passes to the program (data-control); those the form hides when it is
// created are hidden.
std::string FormMarkup();

// Each control's place, size, font and colour, and the form's own, as
// rules by id: the page's policy lets a style element apply, not style
// attributes.
std::string FormStyle();

// `text` for HTML: &, <, > and " as entities.
std::string Escaped(std::string_view text);

}  // namespace web
