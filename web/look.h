#pragma once

#include <string>

#include "form/design.h"

// The form's colours and fonts as a page shows them.
namespace web {

// A named colour as it is; a system colour as the Windows desktop's
// standard scheme has it, so that the page looks alike everywhere.
std::string CssColour(const form::TColour& colour);

// A face by a stack that finds it or its nearest twin on each system:
// Andalus falls back to Times New Roman and its metric twins (Tinos on
// ChromeOS, Liberation Serif on Linux), MS Sans Serif to Arial's. Nothing
// is fetched.
std::string CssFont(const form::TFont& font);

}  // namespace web
