// The thunks of every point the calculator's containers link, instantiated here, where they get
// unwind tables: the containers are built without them and see the thunks' declaration only
// (network/link.h). A fault raised by a data output that a formula element pulls passes through
// its thunk on its way to the formula's catch.
#include "elements/combo_box.h"
#include "elements/form.h"
#include "elements/label.h"
#include "elements/rich_edit.h"
#include "elements/shell_open.h"
#include "elements/track_bar.h"
#include "formula/mathparse.h"
#include "network/dodata.h"
#include "network/globalvar.h"
#include "network/hub.h"
#include "network/if_else.h"
#include "network/indextochanel.h"
#include "network/link.h"
#include "network/memory.h"
#include "network/multi.h"

namespace detail {

// Event inputs.
template void Thunk<&THIComboBox::SelectIndex>(void*, TData&, std::uint16_t);
template void Thunk<&THIDoData::Do>(void*, TData&, std::uint16_t);
template void Thunk<&THIEditMulti::Exit>(void*, TData&, std::uint16_t);
template void Thunk<&THIEditMultiEx::Exit>(void*, TData&, std::uint16_t);
template void Thunk<&THIGlobalVar::Set>(void*, TData&, std::uint16_t);
template void Thunk<&THIHub::Input>(void*, TData&, std::uint16_t);
template void Thunk<&THIIf_else::Compare>(void*, TData&, std::uint16_t);
template void Thunk<&THIIndexToChanel::Do>(void*, TData&, std::uint16_t);
template void Thunk<&THILabel::SetCaption>(void*, TData&, std::uint16_t);
template void Thunk<&THIMainForm::Show>(void*, TData&, std::uint16_t);
template void Thunk<&THIMathParse::Calculate>(void*, TData&, std::uint16_t);
template void Thunk<&THIMemory::Store>(void*, TData&, std::uint16_t);
template void Thunk<&THIMultiElement::Input>(void*, TData&, std::uint16_t);
template void Thunk<&THIMultiElementEx::Input>(void*, TData&, std::uint16_t);
template void Thunk<&THIRichEdit::Add>(void*, TData&, std::uint16_t);
template void Thunk<&THIRichEdit::Clear>(void*, TData&, std::uint16_t);
template void Thunk<&THIRichEdit::SetText>(void*, TData&, std::uint16_t);
template void Thunk<&THITrackBar::SetPosition>(void*, TData&, std::uint16_t);
template void Thunk<&THIWinExec::Open>(void*, TData&, std::uint16_t);

// Data outputs.
template void Thunk<&THIComboBox::SelectedIndex>(void*, TData&, std::uint16_t);
template void Thunk<&THIComboBox::SelectedText>(void*, TData&, std::uint16_t);
template void Thunk<&THIEditMultiEx::Read>(void*, TData&, std::uint16_t);
template void Thunk<&THIGlobalVar::Value>(void*, TData&, std::uint16_t);
template void Thunk<&THIMemory::MemoryValue>(void*, TData&, std::uint16_t);
template void Thunk<&THIMultiElementEx::Output>(void*, TData&, std::uint16_t);
template void Thunk<&THIRichEdit::Text>(void*, TData&, std::uint16_t);

}  // namespace detail
