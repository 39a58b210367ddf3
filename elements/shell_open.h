// THIWinExec: hands a document or web address to the shell's "open" (the main window's site
// opener).
#pragma once

#include <cstdint>
#include <string>

#include "network/link.h"

class THIWinExec : public TElement {
 public:
  // The show command handed to the shell, one of the system's: the normal window's is
  // SW_SHOWNORMAL.
  static constexpr std::int32_t show_normal = 1;

  std::string document;                  // cp1251; the file or address to open
  std::int32_t show_mode = show_normal;  // the show command handed to the shell

  // `open`: the document from the `document` data input when it is linked and answers, else
  // the `document` setting when it is not empty, else the arriving value's text.
  void Open(TData& value, std::uint16_t);

  TLinkRec document_input;  // data input `document`
};
