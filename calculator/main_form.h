// TClassMainForm_145E0FC: the main container, with the main window, the hosts of the two groups
// and the calculation network between them, the menu bar, the web button and the help window
// hosts; and the start of the program's windows.
#pragma once

#include "elements/button.h"
#include "elements/form.h"
#include "elements/menu.h"
#include "elements/shell_open.h"
#include "formula/mathparse.h"
#include "network/container.h"
#include "network/globalvar.h"
#include "network/hub.h"
#include "network/indextochanel.h"
#include "network/multi.h"

class TClassMainForm_145E0FC : public TContainer {
 public:
  // Builds the whole network, dispatch off; the main window exists hidden afterwards.
  TClassMainForm_145E0FC();
  ~TClassMainForm_145E0FC() override;

  // The maker's web site, opened by the web button.
  static constexpr const char* maker_site = "https://ardonis.example/";

  THIMainForm& main_window;
  THIMultiElement* input_group_host = nullptr;   // builds TClassChildGroupBox_145E334
  THIMultiElement* result_group_host = nullptr;  // builds TClassChildGroupBox_14987AC
  THIGlobalVar* pressure_variable = nullptr;     // "Категория давления"
  THIGlobalVar* diameter_variable = nullptr;     // "Диаметр коллектора"
  THIHub* calculation_hub = nullptr;
  THIMathParse* length_formula = nullptr;
  THIGlobalVar* flow_variable = nullptr;    // "Расход газа"
  THIGlobalVar* length_variable = nullptr;  // "Длина коллектора"
  THIMultiElement* licence_host = nullptr;  // builds TClassChildForm_14A799C
  ThiMenuEx* menu = nullptr;
  THIWinExec* site_opener = nullptr;
  THIBitBtn* web_button = nullptr;
  THIMultiElement* about_host = nullptr;  // builds TClassChildForm_14B0A50
  THIIndexToChanel* entry_router = nullptr;
};

// The program's main container while it exists, or null.
TClassMainForm_145E0FC* MainContainer();

// Starts the built network: the application window takes the main window's `visible`, the
// dispatch switch goes on and the start list runs (the main window's `on_start`, then its
// showing). The shell then runs the message loop, destroys the application window and deletes
// the main container.
void StartMainForms();
