// TClassMultiElementEx_14A01B0: the colouring network of the result group. With the length
// slider's position p it stores the colour of the length (red above the limit, one below the top
// of the length's range, else black), clears the length display, writes p into it and adds the
// display's text again in that colour.
#pragma once

#include "network/container.h"
#include "network/multi.h"

class TClassMultiElementEx_14A01B0 : public TContainer {
 public:
  TClassMultiElementEx_14A01B0(THIMultiElementEx& element, TParentControl parent,
                               TContainer* owner);
  THIEditMultiEx* point_set() { return points_; }

 private:
  THIEditMultiEx* points_;
};
