// The base of every control, and a control over a plain system window class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/handles.h"
#include "platform/held_changes.h"
#include "platform/observer.h"

struct tagRECT;

namespace platform {

class TControl;
class TForm;
class TMenuBar;
// One window message (platform/message.h): the library's own, and its tests'.
struct TMessage;

// Owner drawing: a rectangle in device pixels, as drawing routines and tests share it.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// What a window is made with from the start, so that it is made once, at its final place, size,
// style and font: the common settings as its element gives them, handed to the kind's
// constructor.
struct TMaking {
  int design[4] = {};  // left, top, width, height at 96 dots per inch; a size of 0: the kind's
  std::uint32_t style_add = 0, style_remove = 0, ex_add = 0, ex_remove = 0;
  TFont font;
  int pixel_width = 0, pixel_height = 0;  // nonzero: the outer size as measured by the kind
};

// The base of every control: one window, its geometry, colour, font, border, tab place and the
// side it docks to. The object outlives its window: when the system destroys the window the
// handle becomes null and the destroyed notice runs, and the destructor destroys only a window
// that still exists.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  TWindowHandle handle() const { return handle_; }
  TControl* parent() const { return parent_; }
  const std::vector<TControl*>& children() const { return children_; }
  // The control whose window this is, or null.
  static TControl* FromHandle(TWindowHandle window);
  // The form this control lies on (itself for a form), or null.
  TForm* ParentForm();
  // This control as a form, or null when it is none.
  virtual TForm* AsForm() { return nullptr; }

  // Position relative to the parent's client area (the screen for a top-level window) and
  // outer size.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void SetPosition(int left, int top);
  // Position and outer size in one move; nothing happens when the window is there already.
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);
  // Sizes the window so that its client area is width x height.
  void SetClientSize(int width, int height);
  // Place and outer size as given at 96 dots per inch, kept and scaled to the window's dots per
  // inch now and whenever they change; a size of 0 keeps the current one.
  void SetDesignBounds(int left, int top, int width, int height);
  int client_width() const;
  int client_height() const;

  // The window's text (a form's title), cp1251; `exact` as for ToCp1251.
  void SetCaption(std::string_view cp1251);
  std::string caption(bool* exact = nullptr) const;

  std::uint32_t style() const;
  std::uint32_t ex_style() const;
  // Clears `remove`, sets `add` and redraws the frame when the style changed.
  void ChangeStyle(std::uint32_t remove, std::uint32_t add);
  void ChangeExStyle(std::uint32_t remove, std::uint32_t add);
  // Both at once, with one redraw of the frame.
  void ChangeStyles(std::uint32_t remove, std::uint32_t add, std::uint32_t ex_remove,
                    std::uint32_t ex_add);

  // The background (a colour value, resolved when it is set).
  void SetBackColor(std::uint32_t colour_value);
  std::uint32_t back_rgb() const { return back_rgb_; }
  // 0 sunken client edge, 1 thin flat border; 2 and above change nothing.
  void SetEdge(int edge);
  void SetTransparent(bool transparent);
  bool transparent() const { return transparent_; }
  void SetEnabled(bool enabled);
  bool enabled() const;
  // 0: the window class's pointer; any other number picks one pointer shape.
  void SetCursorNumber(int number) { cursor_number_ = number; }
  int cursor_number() const { return cursor_number_; }
  // Adds the flat look of buttons (BS_FLAT).
  void MakeFlat();

  const TFont& font() const { return font_; }
  // A size in points is taken at the window's dots per inch.
  void SetFont(const TFont& font);

  // The dots per inch the window is made and drawn at, and a length given at 96 at that scale.
  int dpi() const { return dpi_; }
  int Scaled(int length) const;
  // The window has come to a screen of another scale: this control and those lying in it
  // (forms they own are windows of their own and follow their own screens) take their places,
  // sizes and fonts at `dpi`.
  void ChangeDpi(int dpi);

  // > 0: a tab stop at that place of the parent's sequence; 0: as the kind has it; < 0: the
  // control never takes the focus.
  void SetTabOrder(int order);
  int tab_order() const { return tab_order_; }
  // The children in their tab sequence.
  const std::vector<TControl*>& tab_sequence() const { return tab_sequence_; }
  // Gives the control the keyboard focus; false when it refuses it.
  bool Focus();

  // 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 client: docked in the parent's free client area
  // (platform/docking.h).
  void SetAlign(int align);
  int align() const { return align_; }

  // Puts the window on top of its siblings, without moving, sizing, activating, showing or
  // hiding it.
  void PlaceOnTop();
  void SetVisible(bool visible);
  bool visible() const;

  // Captures the mouse from a button press until the release.
  void SetCaptureMouse(bool capture) { capture_mouse_ = capture; }

  // Whether the control shows text of which a part is selected (what Ctrl+C would copy).
  virtual bool HasSelectedText() const { return false; }

  // The one told of the control's input and changes (the element that owns it); null: nobody.
  // Told after the tests' hooks, before the control's own handling.
  void SetObserver(TControlObserver* observer) { observer_ = observer; }

  // Whatever the user of the control wants to find it by (the element that owns it).
  void* tag = nullptr;

  // The route of a message that reached the control's window: the guard against records from
  // elsewhere, its held changes, the tests' hooks, the observer, the kind's handling, the base's,
  // the system's (platform/message_route.cpp). Only the window procedure sends messages here.
  std::intptr_t Dispatch(TMessage& message);

  // Ends the hold: the changes the control holds (see HoldChanges), if any, go to its window
  // now, through the kind's WriteHeldChanges.
  void EndHolding();

 protected:
  // `default_width` and `default_height` are the kind's size, kept where a size is 0.
  TControl(TControl* parent, int default_width, int default_height);
  // Creates the window. `base_class` is a system class to build on, or null for a window of
  // our own; `owner` is the owner of a top-level window (ignored for child windows). With a
  // `making`, the window is made once at its place, size, style and font (see TMaking); without
  // one, at the kind's size and the base's font.
  void CreateHandle(const wchar_t* base_class, std::uint32_t style, std::uint32_t ex_style,
                    TWindowHandle owner, std::wstring_view text = {},
                    const TMaking* making = nullptr);
  // The kind's own handling, after the observer; true stops the message there.
  virtual bool HandleMessage(TMessage&) { return false; }
  // A notification this control sent to its parent (WM_COMMAND, WM_NOTIFY, scrolling, owner
  // drawing) handed back to it; true when handled.
  virtual bool HandleNotification(TMessage&) { return false; }
  // The system's handling of the message.
  std::intptr_t DefaultHandling(TMessage& message);
  // The control's own colours, answered to a request for them (WM_CTLCOLOR*, which its window
  // sends to its parent and the parent hands back): the text colour and background set in the
  // request's device context, and the background's brush as the result. True.
  bool AnswerColours(TMessage& message);
  // One rule for the changes a control holds back. A change asked of the control while the
  // program answers a message, or while the control's form is hidden, is kept by the kind, which
  // calls HoldChanges; the window gets all that is kept as one change, in WriteHeldChanges,
  // once: when the answer it was asked in ends, or, asked outside any answer with the form
  // hidden, as the form is about to show (asked outside any answer with the form shown: with
  // the next message). Whatever reaches the control before then (a paint, a reading from
  // outside) finds the change carried out; of a control waiting for its form to show, only the
  // messages the kind says need it.
  void HoldChanges();
  bool holds_changes() const { return held_changes_.holds(); }
  virtual void WriteHeldChanges() {}
  // Whether the message must find the changes held for the form's showing carried out.
  virtual bool NeedsHeldChanges(const TMessage&) const { return true; }
  // The kind's own lengths at the new scale, after place, size and font.
  virtual void ScaleChanged() {}
  // The design place and size at `dpi` (left, top, width, height); a size of 0 takes the one
  // given, a window placed by no design is at (0, 0). A top-level window's outer size is that of
  // its client area at 96 dpi scaled, in its frame (title bar, menu bar) at `dpi`.
  ::tagRECT DesignRect(int current_width, int current_height, std::uint32_t style,
                       std::uint32_t ex_style, bool menu, int dpi) const;
  // At the design place and size scaled (see DesignRect); a size of 0 takes the one given here.
  // Nothing for a window placed by no design.
  void PlaceAtDesign(int current_width, int current_height);
  // The top of the design place, at 96 dots per inch.
  int design_top() const { return design_[1]; }

  // Asks for a mouse-leave message when the pointer leaves the window.
  void TrackPointerLeave();

  int default_width_;
  int default_height_;

 private:
  friend void Attach(TControl* control, TWindowHandle window);
  // The steps of Dispatch's route: the observer's typed calls (true: the observer stops the
  // message there, a close request it keeps open), the base's handling, and the end of the
  // window (WM_NCDESTROY).
  bool TellObserver(TMessage& message);
  bool BaseHandling(TMessage& message);
  void Detach();
  void Redraw();

  TWindowHandle handle_ = nullptr;
  void* base_procedure_ = nullptr;
  TControl* parent_;
  std::vector<TControl*> children_;
  std::vector<TControl*> tab_sequence_;
  TControlObserver* observer_ = nullptr;
  HBRUSH__* back_brush_ = nullptr;
  HFONT__* font_handle_ = nullptr;
  TFont font_;
  std::uint32_t back_rgb_;
  int cursor_number_ = 0;
  int tab_order_ = 0;
  int align_ = 0;
  bool transparent_ = false;
  bool capture_mouse_ = false;
  bool pointer_inside_ = false;  // told entered, not yet left
  THeldChanges held_changes_{*this};
  int dpi_;
  bool designed_ = false;  // placed by SetDesignBounds
  int design_[4] = {};     // left, top, width, height at 96 dots per inch
};

// A control over a system window class ("EDIT", "STATIC", "BUTTON", ...), for kinds that need
// nothing beyond the base.
class TSystemControl : public TControl {
 public:
  TSystemControl(TControl* parent, const wchar_t* class_name, std::uint32_t style,
                 std::uint32_t ex_style, int default_width, int default_height,
                 std::wstring_view text = {}, const TMaking* making = nullptr);
};

}  // namespace platform
