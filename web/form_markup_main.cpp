// Writes the form's markup and style for the page's template, when the page
// is built (run by Node.js): form_markup MARKUP-FILE STYLE-FILE.
#include <fstream>
#include <iostream>

#include "web/form_markup.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: form_markup MARKUP-FILE STYLE-FILE\n";
    return 2;
  }
  std::ofstream(argv[1], std::ios::binary) << web::FormMarkup();
  std::ofstream(argv[2], std::ios::binary) << web::FormStyle();
  return std::ofstream(argv[1], std::ios::app) && std::ofstream(argv[2], std::ios::app) ? 0 : 1;
}
