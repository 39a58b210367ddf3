#include "calculator/main_form.h"

#include "calculator/calculation_summary.h"
#include "calculator/facts.h"
#include "calculator/help_forms.h"
#include "calculator/input_group.h"
#include "calculator/result_group.h"
#include "calculator/rows.h"
#include "platform/resources.h"

namespace {
TClassMainForm_145E0FC* the_main_container = nullptr;
}  // namespace

TClassMainForm_145E0FC* MainContainer() {
  return the_main_container;
}

TClassMainForm_145E0FC::TClassMainForm_145E0FC()
    : TContainer(nullptr), main_window(Create<THIMainForm>(nullptr)) {
  the_main_container = this;

  // 1. The main window: white, with the common settings at their values at creation otherwise.
  TWinSettings window_row;
  window_row.back_colour = 0xFFFFFF;
  SetFontRec(window_row.font, "MS Sans Serif", 8, 0, 0, 1);
  Initialised(main_window, window_row.At(20, 105, 400, 327).Edge(thin_border),
              {.caption = "Велматор V1.0", .border_style = 1, .icon = "ICON0"});

  auto sub_network_host = [&](std::size_t outputs, std::size_t data_inputs) {
    THIMultiElement& host = Create<THIMultiElement>(main_window.control());
    host.SetCreateOnDemand(0);
    host.SetOwnerContainer(this);
    host.SetOutputCount(outputs);
    host.SetDataInputCount(data_inputs);
    return &host;
  };
  auto help_window_host = [&] { return sub_network_host(0, 0); };

  // 2. The hosts of the two groups; their factories come last.
  input_group_host = sub_network_host(1, 0);
  result_group_host = sub_network_host(2, 1);

  // 3. The calculation: the shared variables, the hub and the length formula.
  const TCalculatorFacts& facts = CalculatorFacts();
  pressure_variable =
      &Named(Create<THIGlobalVar>(), "Категория давления", facts.categories.front().value);
  diameter_variable =
      &Named(Create<THIGlobalVar>(), "Диаметр коллектора", IntToText(facts.diameter.start));
  calculation_hub = &Create<THIHub>();
  calculation_hub->SetInputCount(4);
  calculation_hub->SetOutputCount(3);
  length_formula = &Create<THIMathParse>();
  length_formula->SetArgumentCount(4);
  length_formula->SetFormula(LengthFormula(facts));
  length_formula->SetResultKind(THIMathParse::real_result);
  length_formula->SetDefaultValue(0);
  length_formula->SetAngleUnit(false);
  flow_variable = &Named(Create<THIGlobalVar>(), "Расход газа", facts.flow_start);
  length_variable =
      &Named(Create<THIGlobalVar>(), "Длина коллектора", IntToText(facts.length.start));

  // 4. The licence window host.
  licence_host = help_window_host();

  // 5. The menu bar: items build the entries, then their font, the colours, the pictures.
  menu = &Create<ThiMenuEx>(main_window);
  menu->SetItems("О программе\r\nЛицензионное соглашение");
  TFontRec font;
  SetFontRec(font, "MS Sans Serif", 4, 1, 0, 1);
  menu->SetFont(font);
  menu->SetHighlightColour(0xF0CAA6);
  menu->SetSelectionColour(clInactiveCaptionText);
  menu->SetSelectedTextColour(0);
  menu->SetFramedHighlight(1);
  menu->SetEmbossedText(1);
  menu->SetPictureSize(16);
  menu->picture_column_colour_from = 0xF0CAA6;
  menu->picture_column_colour_to = 0xF0CAA6;
  menu->entry_back_colour = 0xC0DCC0;
  menu->side_strip_colour = 0x800000;
  menu->check_colour = 0x8000;
  menu->check_box_colour = 0xF0CAA6;
  menu->picture_column_shown = 1;
  menu->separator_after_column = 1;
  menu->pictures_by_number = 0;
  menu->last_entry_right = 0;
  menu->first_picture_number = 0;
  menu->SetPictures({platform::LoadBitmapResource("BITMAP0")});

  // 6. The site opener.
  site_opener = &Create<THIWinExec>();
  site_opener->document = maker_site;
  site_opener->show_mode = THIWinExec::show_normal;

  // 7. The web button.
  TWinSettings button;
  button.back_colour = 0xF0FBFF;
  SetFontRec(button.font, "Palatino Linotype", 10, 0, 0x800000, 204);
  web_button = &Initialised(Create<THIBitBtn>(main_window.control()),
                            button.At(7, 92, 370, 25)
                                .Cursor(hand_cursor)
                                .Edge(thin_border)
                                .Flat(1)
                                .Hint("Нажав на кнопку вы попадете на наш сайт"),
                            {.caption = "Ардонис",
                             .picture = nullptr,
                             .outline_colour = 0xF0CAA6,
                             .no_outline = 0,
                             .data = {}});  // NULL

  // 8. The about window host.
  about_host = help_window_host();

  // 9. The entry router.
  entry_router = &Create<THIIndexToChanel>();
  entry_router->SetChannelCount(3);

  // 10. The links. The calculation hub's order is the calculator's: the formula stores the
  // length first, then the result group shows it.
  main_window.on_start = Link<&THIHub::Input>(*calculation_hub, 0);
  input_group_host->outputs[0] = Link<&THIHub::Input>(*calculation_hub, 3);
  result_group_host->outputs[0] = Link<&THIHub::Input>(*calculation_hub, 2);
  calculation_hub->outputs[0] = Link<&THIMathParse::Calculate>(*length_formula);
  calculation_hub->outputs[1] = Link<&THIMultiElement::Input>(*result_group_host, 1);
  length_formula->result = Link<&THIGlobalVar::Set>(*length_variable);
  length_formula->arguments[0] = Link<&THIGlobalVar::Value>(*flow_variable);
  length_formula->arguments[1] = Link<&THIGlobalVar::Value>(*pressure_variable);
  length_formula->arguments[2] = Link<&THIGlobalVar::Value>(*diameter_variable);
  menu->item_chosen = Link<&THIIndexToChanel::Do>(*entry_router);
  entry_router->channel[0] = Link<&THIMultiElement::Input>(*about_host, 0);
  entry_router->channel[1] = Link<&THIMultiElement::Input>(*licence_host, 0);
  web_button->click = Link<&THIWinExec::Open>(*site_opener);

  // 11. No hint manager for the main window or the web button.
  // 12. The factories: each sub-network is built at once, the help windows hidden.
  input_group_host->SetFactory(&MakeSubNetwork<TClassChildGroupBox_145E334>);
  result_group_host->SetFactory(&MakeSubNetwork<TClassChildGroupBox_14987AC>);
  licence_host->SetFactory(&MakeSubNetwork<TClassChildForm_14A799C>);
  about_host->SetFactory(&MakeSubNetwork<TClassChildForm_14B0A50>);

  // 13. The window's content is built: Tab moves the focus from control to control.
  main_window.EnableTabNavigation();
  // Ctrl+C copies the calculation's summary (see calculation_summary.h).
  main_window.SetCopySummary(
      [](void* self) { return CalculationSummary(*static_cast<TClassMainForm_145E0FC*>(self)); },
      this);
}

TClassMainForm_145E0FC::~TClassMainForm_145E0FC() {
  if (the_main_container == this) the_main_container = nullptr;
}

void StartMainForms() {
  TClassMainForm_145E0FC* main = MainContainer();
  if (main != nullptr) main->main_window.ShowApplicationAsSet();
  SetDispatch(true);
  RunStartList();
}
