// Our window class library over Win32: the control base, forms, the application window and the
// fonts and colours they use. Includes no Windows header; handles are the Windows handle types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct HFONT__;
struct HBRUSH__;
struct HICON__;
using TIconHandle = HICON__*;
struct HBITMAP__;
using TBitmapHandle = HBITMAP__*;
struct HDC__;
struct HMENU__;
struct HINSTANCE__;

namespace platform {

// One window message as the hooks and handlers see it. `result` is what the window procedure
// returns when a handler reports the message handled.
struct TMessage {
  unsigned id = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

// The window messages the elements look at, with the values Windows gives them.
namespace msg {
constexpr unsigned move = 0x0003, size = 0x0005, activate = 0x0006, set_focus = 0x0007,
                   kill_focus = 0x0008, close = 0x0010, end_session = 0x0016, show_window = 0x0018,
                   key_down = 0x0100, key_up = 0x0101, character = 0x0102, mouse_move = 0x0200,
                   left_down = 0x0201, left_up = 0x0202, left_double = 0x0203, right_down = 0x0204,
                   right_up = 0x0205, right_double = 0x0206, middle_down = 0x0207,
                   middle_up = 0x0208, middle_double = 0x0209, mouse_wheel = 0x020A,
                   mouse_leave = 0x02A3;
constexpr std::uintptr_t activate_active = 1;  // WA_ACTIVE
}  // namespace msg

// Puts a text on the clipboard as Unicode text; false when the clipboard cannot be had.
bool CopyToClipboard(std::string_view cp1251, TWindowHandle owner);

// Posts a message to a window's queue; false when the system refuses it.
bool PostWindowMessage(TWindowHandle window, unsigned id, std::uintptr_t wparam,
                       std::intptr_t lparam);

// Where a window keeps its position and outer size between runs. A text containing ".ini\"
// names a file in the program's folder (up to and including ".ini") and its section (the rest);
// any other text names the key "Software\<text>" under HKEY_CURRENT_USER. Missing files, keys
// and values leave the current figures.
struct TPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
void SavePlacement(std::string_view store, const TPlacement& placement);
TPlacement LoadPlacement(std::string_view store, TPlacement current);

// A message hook: sees a message before the control's own handling; true stops it there.
using TMessageHook = bool (*)(void* target, TMessage& message);
// Told once, when the control's window has been destroyed by the system.
using TDestroyedNotice = void (*)(void* target);

// A colour value: 0x00BBGGRR, or negative with a system colour index in the low byte.
std::uint32_t ResolveColor(std::uint32_t colour_value);

// Vertical pixels per inch of the screen, read once and kept.
int ScreenDpi();
// The character height (negative) for a size in points: -((size * dpi + 36) div 72), at the
// screen's dpi or at a given one.
int CharacterHeight(int size_points);
int CharacterHeightAt(int size_points, int dpi);

// The icon resource of the program with this name, or null when there is none.
TIconHandle LoadIconResource(std::string_view name);

// A font description; a control turns it into a system font when it is given one.
class TFont {
 public:
  static constexpr std::size_t max_name_length = 31;

  void SetColor(std::uint32_t colour_value) { color_ = colour_value; }
  // Bit 1 bold (raises the weight to 700; without it a weight of 700 or more falls to 0),
  // 2 italic, 4 underline, 8 strike-out; other bits are ignored. An equal style changes nothing.
  void SetStyle(std::uint8_t style);
  // cp1251; at most 31 characters are kept.
  void SetName(std::string_view name);
  void SetHeight(int height) { height_ = height; }
  void SetWeight(int weight) { weight_ = weight; }
  void SetCharset(std::uint8_t charset) { charset_ = charset; }

  std::uint32_t color() const { return color_; }
  std::uint8_t style() const { return style_; }
  const std::wstring& name() const { return name_; }
  int height() const { return height_; }
  int weight() const { return weight_; }
  std::uint8_t charset() const { return charset_; }
  bool operator==(const TFont&) const = default;

 private:
  std::uint32_t color_ = 0x80000008;  // window text: a font never given a colour
  std::uint8_t style_ = 0;
  std::wstring name_ = L"MS Sans Serif";
  int height_ = -11;
  int weight_ = 0;
  std::uint8_t charset_ = 1;
};

class TForm;
class TMenuBar;

// The base of every control: one window, the hooks in front of its own handling, its geometry,
// colour, font, border, tab place and docking. The object outlives its window: when the system
// destroys the window the handle becomes null and the destroyed notice runs, and the destructor
// destroys only a window that still exists.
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
  int client_width() const;
  int client_height() const;

  // The window's text (a form's title), cp1251.
  void SetCaption(std::string_view cp1251);
  std::string caption() const;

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

  const TFont& font() const { return font_; }
  void SetFont(const TFont& font);

  // > 0: a tab stop at that place of the parent's sequence; 0: as the kind has it; < 0: the
  // control never takes the focus.
  void SetTabOrder(int order);
  int tab_order() const { return tab_order_; }
  // The children in their tab sequence.
  const std::vector<TControl*>& tab_sequence() const { return tab_sequence_; }
  // Gives the control the keyboard focus; false when it refuses it.
  bool Focus();

  // 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 client: docked in the parent's free client area.
  void SetAlign(int align);
  int align() const { return align_; }
  // Lays out the docked children.
  void Realign();

  // Puts the window on top of its siblings and hides it, without moving, sizing or activating.
  void PlaceOnTopHidden();
  void SetVisible(bool visible);
  bool visible() const;

  // Asks for a mouse-leave message when the pointer leaves the window.
  void TrackPointerLeave();

  // Captures the mouse from a button press until the release.
  void SetCaptureMouse(bool capture) { capture_mouse_ = capture; }

  // Hooks added later run first; each sees every message before the control's own handling.
  void AddMessageHook(TMessageHook hook, void* target);
  void SetDestroyedNotice(TDestroyedNotice notice, void* target);

  // Whatever the user of the control wants to find it by (the element that owns it).
  void* tag = nullptr;

  // The hidden form this control lies on is about to show: work held back while nobody could
  // see it is done now.
  virtual void FormAboutToShow() {}
  // Carries out the changes the control holds (see HoldChanges), if it holds any.
  void CarryOutHeld();
  // An answer has ended with `depth` answers still going on.
  static void CarryOutHeldAfterAnswer(int depth);

 protected:
  // `default_width` and `default_height` are the kind's size, kept where a size is 0.
  TControl(TControl* parent, int default_width, int default_height);
  // Creates the window. `base_class` is a system class to build on, or null for a window of
  // our own; `owner` is the owner of a top-level window (ignored for child windows).
  void CreateHandle(const wchar_t* base_class, std::uint32_t style, std::uint32_t ex_style,
                    TWindowHandle owner, std::wstring_view text = {});
  // The kind's own handling, after the hooks; true stops the message there.
  virtual bool HandleMessage(TMessage&) { return false; }
  // A notification this control sent to its parent (WM_COMMAND, WM_NOTIFY, scrolling, owner
  // drawing) handed back to it; true when handled.
  virtual bool HandleNotification(TMessage&) { return false; }
  // The system's handling of the message.
  std::intptr_t DefaultHandling(TMessage& message);
  // Several changes asked of a control while the program answers one message reach the window
  // as one: the control holds them and they are carried out when the answer they were asked in
  // is done, or before anything else reaches the control, whichever comes first. Asked outside
  // any answer, they are carried out with the next message.
  void HoldChanges();
  // The kind's own held changes.
  virtual void CarryOutHeldChanges() {}

  int default_width_;
  int default_height_;

 private:
  friend std::intptr_t Dispatch(TControl* control, TMessage& message);
  friend void Attach(TControl* control, TWindowHandle window);
  bool BaseHandling(TMessage& message);
  void Detach();

  struct THookRec {
    TMessageHook hook;
    void* target;
  };

  TWindowHandle handle_ = nullptr;
  void* base_procedure_ = nullptr;
  TControl* parent_;
  std::vector<TControl*> children_;
  std::vector<TControl*> tab_sequence_;
  std::vector<THookRec> hooks_;
  TDestroyedNotice destroyed_notice_ = nullptr;
  void* destroyed_target_ = nullptr;
  HBRUSH__* back_brush_ = nullptr;
  HFONT__* font_handle_ = nullptr;
  TFont font_;
  std::uint32_t back_rgb_;
  int cursor_number_ = 0;
  int tab_order_ = 0;
  int align_ = 0;
  bool transparent_ = false;
  bool capture_mouse_ = false;
  int held_depth_ = -1;  // the depth of answers its changes were first held at; -1: none held
};

// A control over a system window class ("EDIT", "STATIC", "BUTTON", ...), for kinds that need
// nothing beyond the base.
class TSystemControl : public TControl {
 public:
  TSystemControl(TControl* parent, const wchar_t* class_name, std::uint32_t style,
                 std::uint32_t ex_style, int default_width, int default_height,
                 std::wstring_view text = {});
};

// A top-level window: owned by its parent control's window, or by the application window when
// it has no parent. Starts hidden. A close request goes through the hooks; unhandled, the main
// form ends the message loop and any other form hides. Active again, a form gives the focus
// back to the control that had it when the form was left.
class TForm : public TControl {
 public:
  explicit TForm(TControl* parent);
  TForm* AsForm() override { return this; }

  // 0..7 as the border style table has it; above 7 nothing changes.
  void SetBorderStyle(std::uint8_t border_style);
  // Large icon of the window; null takes the parent window's icon, or the application's.
  void SetIcon(TIconHandle icon);
  TIconHandle icon() const { return icon_; }
  // 255: an ordinary window; other values: layered with that constant alpha, where the system
  // offers layered windows.
  void SetOpacity(std::uint8_t opacity);

  // Tab and Shift+Tab move the focus among the tab stops of this form.
  void EnableTabNavigation() { tab_navigation_ = true; }
  bool tab_navigation() const { return tab_navigation_; }
  // Ctrl+C in this form, when the focused control has no selected text, copies the text that
  // `summary` gives (cp1251) to the clipboard as Unicode text. Null: Ctrl+C is the controls'.
  using TCopySummary = std::string (*)(void* target);
  void SetCopySummary(TCopySummary summary, void* target) {
    copy_summary_ = summary;
    copy_target_ = target;
  }
  // Copies the summary when there is one; false when Ctrl+C is left to the focused control.
  bool CopySummary(TWindowHandle focused);

  // Moves the focus to the next (or previous) tab stop after the focused control.
  void MoveFocus(bool backwards);
  // The tab stops of the form in sequence order, for Tab to walk.
  std::vector<TControl*> TabStops() const;

  // Sends a close request; `from_parent` marks one that a parent form passes on.
  void Close(bool from_parent = false);
  bool close_from_parent() const { return close_from_parent_; }
  // The forms owned by this one, in creation order.
  std::vector<TForm*> OwnedForms() const;

  // Shows and activates the window (restored when it is minimised) and brings it to the
  // foreground. Unless a control of the window has the focus back, its first tab stop that takes
  // the focus gets it.
  void ShowAndActivate();
  // Shows with the given ShowWindow command (SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, ...).
  void ShowWithCommand(int command);
  // Starts moving the window with the mouse, as a press on its title bar does.
  void BeginDrag();

  // A picture drawn at the client area's top left corner in place of the erased background;
  // null: none, the background colour is painted. The caller keeps the bitmap alive.
  void SetBackgroundPicture(TBitmapHandle picture);

  // The menu bar that the form hands its menu's measuring, drawing and command messages to.
  void SetMenuBar(TMenuBar* menu_bar) { menu_bar_ = menu_bar; }
  TMenuBar* menu_bar() const { return menu_bar_; }

 protected:
  bool HandleMessage(TMessage& message) override;

 private:
  TMenuBar* menu_bar_ = nullptr;
  TIconHandle icon_ = nullptr;
  TBitmapHandle background_picture_ = nullptr;
  TWindowHandle focused_ = nullptr;  // the control that had the focus when the form was left
  TCopySummary copy_summary_ = nullptr;
  void* copy_target_ = nullptr;
  bool tab_navigation_ = false;
  bool close_from_parent_ = false;
};

// The application window: hidden, the owner of the top-level forms and the program's task-bar
// entry. It takes the main form's caption, icon and visibility, its position and its width.
// Activated itself, it passes the activation on to the form that was active last; minimised, it
// hides every form it owns (also through another form) until it is restored.
class TApplication : public TControl {
 public:
  TApplication();
  ~TApplication() override;

  void SetMainForm(TForm* form) { main_form_ = form; }
  TForm* main_form() const { return main_form_; }
  void SetIcon(TIconHandle icon);
  TIconHandle icon() const { return icon_; }
  // A tool window has no task-bar button.
  void SetToolWindow(bool tool_window);
  // The control that was focused last in an active form of the program, or null.
  TControl* current_control() const;
  void SetCurrentControl(TWindowHandle window) { current_window_ = window; }

 protected:
  bool HandleMessage(TMessage& message) override;

 private:
  void HideOwnedForms();
  void ShowHiddenForms();

  TForm* main_form_ = nullptr;
  TIconHandle icon_ = nullptr;
  TWindowHandle current_window_ = nullptr;
  std::vector<TWindowHandle> hidden_while_minimised_;
};

// The application window, or null while there is none.
TApplication* Application();
// Makes the application window (hidden, empty caption) if there is none; true when this call
// made it.
bool EnsureApplication();

// Track bar: the common controls' slider.
struct TTrackBarArgs {
  bool vertical = false;
  std::uint8_t tick_marks = 0;  // 0 bottom (right), 1 top (left), 2 both sides, 3 none
  bool value_tips = false;
};
// Told on every scroll notification of the slider, with the position it stands at and whether
// the notification ends a move.
using TTrackBarNotice = void (*)(void* target, int position, bool move_ended);
// Ticks come every `tick frequency` positions by themselves; with ticks on both sides the thumb
// takes what the thickness leaves between them. Moving the thumb from the program
// sends no notification. A disabled slider ignores the key and mouse messages that still reach
// it, so only the program moves it.
class TTrackBar : public TControl {
 public:
  TTrackBar(TControl* parent, const TTrackBarArgs& arguments);

  void SetRange(int minimum, int maximum);
  void SetTickFrequency(int frequency);
  void SetLineSize(int size);
  void SetPageSize(int size);
  // The slider keeps the thumb within its range.
  void MoveThumb(int position);
  int thumb_position() const;
  void SetNotice(TTrackBarNotice notice, void* target);

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  bool Wheel(TMessage& message);
  // Tells the parent of a move, as the slider's own notifications do.
  void NotifyParent(int code);

  TTrackBarNotice notice_ = nullptr;
  void* notice_target_ = nullptr;
  bool both_sides_;
  bool vertical_;
  int wheel_delta_ = 0;  // the wheel's turn not yet given as whole notches
};

// Rich edit: the platform's rich text control, always multi-line, with a thin border.
struct TRichEditArgs {
  std::uint8_t scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  bool read_only = false;
};
// The version 2 control where the system has it, else the older one. The text is cp1251 both
// ways; its line ends read back as "\r\n" whichever control keeps them. Read-only and without
// scroll bars it is a display: it keeps its first line in view, as it is, whatever the user does.
class TRichEdit : public TControl {
 public:
  TRichEdit(TControl* parent, const TRichEditArgs& arguments);

  // The background colour and the control's own font (its colour too) over the whole text;
  // after the background colour or the font has changed.
  void ApplyOwnLook();
  // Inserts text at the start or the end, in a colour value and the style bits 1 bold, 2 italic,
  // 4 underline; face, size and strike-out stay as they are there.
  void Add(std::string_view cp1251, bool at_start, std::uint32_t colour_value, std::uint8_t style);
  // The whole text, in the control's own font.
  void SetPlainText(std::string_view cp1251);
  std::string plain_text() const;
  bool empty() const;
  bool version_2() const { return version_2_; }

 protected:
  bool HandleMessage(TMessage& message) override;
  void CarryOutHeldChanges() override;

 private:
  // The colour and style of a piece of text; face and size are the control's own.
  struct TFormat {
    std::uint32_t colour;
    std::uint32_t effects;  // bold, italic, underline, strike-out
    bool operator==(const TFormat&) const = default;
  };
  // A whole text in the control's own format, and at most one piece added at its start or its
  // end in a format of its own.
  struct THeld {
    std::wstring text;
    std::wstring added;
    TFormat added_format{};
    bool added_at_end = false;
    bool operator==(const THeld&) const = default;
  };
  void ApplyBackground();
  void ApplyFont();
  // Cleared, the control holds no text the font could show on: the font goes to it before
  // anything is inserted, read or focused, or with the next whole text.
  void ApplyHeldLook();
  TFormat OwnFormat() const;
  void StreamIn(const THeld& held);
  // A display's answer to the user's input; false for any other message.
  bool KeepFirstLine(TMessage& message);

  bool version_2_;
  bool display_;
  bool look_held_ = false;
  // A whole text set (or cleared) while the program answers a message is held here, with a
  // piece added after it: the control gets the result as one change.
  bool holding_ = false;
  THeld held_;
  // What the control shows, as it was last carried out, while nothing else (its font included)
  // has changed it: a read-only control is not given the same again.
  bool shown_known_ = false;
  THeld shown_;
  std::uint32_t applied_back_ = 0xFFFFFFFF;  // no colour value: none applied yet
};

// Group box: a framed caption whose window is the parent of the controls placed in it; they are
// clipped to its client area.
struct TGroupBoxArgs {
  std::string caption;  // cp1251
};
class TGroupBox : public TControl {
 public:
  TGroupBox(TControl* parent, const TGroupBoxArgs& args);

 protected:
  bool HandleMessage(TMessage& message) override;
};

// Label: a line of static text that can take the size of its text.
struct TLabelArgs {
  std::string caption;         // cp1251
  std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
};
class TLabel : public TControl {
 public:
  TLabel(TControl* parent, const TLabelArgs& args);
  // Sizes the window so that its client area is the size of its text in its current font.
  void FitToText();
};

// Owner drawing: a rectangle in device pixels, as drawing routines and tests share it.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
// A system font made from a font description; the caller deletes it.
HFONT__* CreateFontHandle(const TFont& font);

// The text resource of type `type` with this name (matched without regard to case), taken up to
// its terminating NUL; empty when there is none.
std::string LoadTextResource(std::string_view name, int type);
// The bitmap resource with this name as a 32-bit picture, or null when there is none. The
// caller deletes it with DeleteBitmap.
TBitmapHandle LoadBitmapResource(std::string_view name);
void DeleteBitmap(TBitmapHandle bitmap);

// Multi-line edit: the text pane of a window. Its change notification comes back to it from
// the parent and reaches the owner as a notice.
class TMemo : public TControl {
 public:
  struct TOptions {
    bool horizontal_scroll = false;  // a horizontal scroll bar and automatic horizontal scrolling
    bool vertical_scroll = false;    // the same, vertical
    bool read_only = false;
  };
  using TChangeNotice = void (*)(void* target);

  TMemo(TControl* parent, const TOptions& options);

  // cp1251, CR LF line breaks. While the memo's form is hidden the text is only kept, and the
  // control gets it (and lays it out) as the form is about to show.
  void SetText(std::string_view cp1251);
  std::string text() const;
  // Told after each change of the text, by the user or by SetText.
  void SetChangeNotice(TChangeNotice notice, void* target) {
    change_notice_ = notice, change_target_ = target;
  }
  void FormAboutToShow() override;

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  void Put(const std::wstring& text);

  TChangeNotice change_notice_ = nullptr;
  void* change_target_ = nullptr;
  bool setting_text_ = false;
  bool holding_text_ = false;
  std::wstring held_text_;
};

// Owner-drawn button: flat, drawn whole by DrawOwnerButton in its state, the pointer over it
// tracked so that it is drawn raised.
enum class TButtonState { rest, hot, pressed, focused, disabled };
struct TButtonLook {
  std::uint32_t back_colour = 0x8000000F;  // colour values, resolved when drawn
  std::uint32_t outline_colour = 0;
  std::uint32_t text_colour = 0x80000008;
  bool no_outline = false;
  TBitmapHandle picture = nullptr;  // drawn left of the caption; null: none
  HFONT__* font = nullptr;          // null: the device context's font
  std::wstring caption;
};
// The button's one drawing routine, for the window and for tests.
void DrawOwnerButton(HDC__* dc, const TRect& area, const TButtonLook& look, TButtonState state);

class TOwnerButton : public TControl {
 public:
  using TClickNotice = void (*)(void* target);

  TOwnerButton(TControl* parent, std::string_view caption_cp1251);

  void SetLook(std::uint32_t outline_colour, bool no_outline, TBitmapHandle picture);
  void SetClickNotice(TClickNotice notice, void* target) {
    click_notice_ = notice, click_target_ = target;
  }
  // The state the button is drawn in now.
  TButtonState state(bool pressed, bool focused) const;
  bool hot() const { return hot_; }

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  TClickNotice click_notice_ = nullptr;
  void* click_target_ = nullptr;
  std::uint32_t outline_colour_ = 0;
  bool no_outline_ = false;
  TBitmapHandle picture_ = nullptr;
  bool hot_ = false;
};

// Owner-drawn menu bar of a form: one entry per text, every entry drawn by DrawMenuEntry. The
// form hands it its menu's measuring, drawing and command messages; a choice reaches the owner
// as a notice with the entry's index.
struct TMenuLook {
  std::uint32_t highlight_colour = 0;  // colour values, resolved when drawn
  std::uint32_t selection_colour = 0;
  std::uint32_t selected_text_colour = 0;
  std::uint32_t text_colour = 0x80000008;
  bool framed_highlight = false;
  bool embossed_text = false;
  HFONT__* font = nullptr;  // null: the device context's font
  int picture_size = 16;
};
struct TMenuEntryState {
  bool chosen = false;  // pressed or opened
  bool hot = false;     // under the pointer
  bool disabled = false;
  bool is_default = false;
  bool drop_down = false;  // an entry of a drop-down list, which shows its picture
};
// `highlight colour` lowered by 150 in each part, not below 0: the highlight's frame.
std::uint32_t DarkenedBy150(std::uint32_t rgb);
// Each part c becomes c + (255 - c) * 90 div 100: the embossing colour.
std::uint32_t LightenedBy90(std::uint32_t rgb);
// An entry's one drawing routine, for the window and for tests.
void DrawMenuEntry(HDC__* dc, const TRect& area, const TMenuLook& look, std::wstring_view text,
                   const TMenuEntryState& state, TBitmapHandle picture = nullptr);

class TMenuBar {
 public:
  using TChoiceNotice = void (*)(void* target, int index);
  // The first command number; entry i sends first_command + i.
  static constexpr unsigned first_command = 100;

  explicit TMenuBar(TForm& form);
  TMenuBar(const TMenuBar&) = delete;
  TMenuBar& operator=(const TMenuBar&) = delete;
  ~TMenuBar();

  // One entry per text (cp1251), in order; the entries there were go.
  void SetEntries(const std::vector<std::string>& texts);
  std::size_t entry_count() const { return texts_.size(); }
  // The entry texts' font.
  void SetFont(const TFont& font);
  void SetLook(const TMenuLook& look);
  const TMenuLook& look() const { return look_; }
  // Picture i goes to entry i, scaled to the picture size (half-tone); an entry without one
  // gets a blank picture. The bitmaps are copied.
  void SetPictures(const std::vector<TBitmapHandle>& pictures);
  TBitmapHandle picture(std::size_t index) const {
    return index < pictures_.size() ? pictures_[index] : nullptr;
  }
  void SetChoiceNotice(TChoiceNotice notice, void* target) {
    choice_notice_ = notice, choice_target_ = target;
  }
  HMENU__* handle() const { return menu_; }

  // Measuring and drawing of an entry (ODT_MENU) and a command from the menu; true when handled.
  bool HandleNotification(TMessage& message);
  // The form is about to show: a bar changed while it was hidden is laid out and drawn now.
  void BeforeShow();

 private:
  void ClearPictures();
  void Redraw();

  TForm& form_;
  HMENU__* menu_ = nullptr;
  std::vector<std::wstring> texts_;
  std::vector<TBitmapHandle> pictures_;
  TMenuLook look_;
  HFONT__* font_ = nullptr;
  TChoiceNotice choice_notice_ = nullptr;
  void* choice_target_ = nullptr;
  bool stale_ = false;
};

// The shell's "open": the document or address goes to the "open" verb with no owner, no
// parameters, no working folder and the show command; the answer is not examined. Through a
// replaceable hook of ShellExecuteW's shape, so that tests record the opens.
using TShellExecuteHook = HINSTANCE__*(__stdcall*)(TWindowHandle owner, const wchar_t* verb,
                                                   const wchar_t* file, const wchar_t* parameters,
                                                   const wchar_t* folder, int show_command);
extern TShellExecuteHook shell_execute;
void ShellOpen(std::string_view document_cp1251, int show_command);

// Single-line edit: tells its owner after every change of its text, whatever caused it.
struct TEditArgs {
  std::string text;            // cp1251
  std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
  bool password = false;
  bool read_only = false;
};
class TEdit : public TControl {
 public:
  using TChangedNotice = void (*)(void* target);

  TEdit(TControl* parent, const TEditArgs& args);
  // Told after each change of the text, its own putting back of a text included.
  void SetChangedNotice(TChangedNotice notice, void* target);

  std::string text() const { return caption(); }
  void SetText(std::string_view cp1251) { SetCaption(cp1251); }
  // The caret as a count of characters before it.
  int caret() const;
  // Puts the caret there with nothing selected.
  void SetCaret(int position);

 protected:
  bool HandleNotification(TMessage& message) override;

 private:
  TChangedNotice changed_notice_ = nullptr;
  void* changed_target_ = nullptr;
};

// Combo box: a list of entries with one selected; tells its owner each entry the user picks.
struct TComboBoxArgs {
  std::uint8_t style = 2;  // 0 drop-down with typing, 1 simple, 2 drop-down list without typing
  bool sorted = false;
  bool owner_drawn = false;  // the control draws its entries itself, in its colours and font
};
class TComboBox : public TControl {
 public:
  using TPickedNotice = void (*)(void* target, int index);

  TComboBox(TControl* parent, const TComboBoxArgs& args);
  // Told when the user picks an entry (not when the program selects one): with each change
  // notice, and when the list closes on a selection that no notice has told.
  void SetPickedNotice(TPickedNotice notice, void* target);

  void AddItem(std::string_view cp1251);
  int count() const;
  std::string ItemText(int index) const;
  // -1 when no entry is selected.
  int selected_index() const;
  // An index outside the list selects no entry. Tells nothing.
  void Select(int index);

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  void DrawEntry(const void* draw_item);

  TPickedNotice picked_notice_ = nullptr;
  void* picked_target_ = nullptr;
  int told_ = -1;  // the selection last told, or selected by the program
};

}  // namespace platform
