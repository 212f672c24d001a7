// The tests of one benchmark window on the Win32 toolkit, built once per program with
// that program's Unit1.h and the same expectations as the Qt windows'.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <stdexcept>
#include <utility>

#include "Expected.h"
#include "MessageBoxWatcher.h"
#include "TempFolder.h"
#include "benchmarks/Choices.h"
#include "platform/win32/Utf16.h"
#include "toolkit/Application.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/ScrollPlan.h"
#include "toolkit/win32/ExecutablePath.h"
#include "toolkit/win32/ProgramIcon.h"

namespace {

int Scaled(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

std::wstring W(const std::string& text) {
    return ToUtf16(text);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    return name;
}

// The control's place in its form's client area.
RECT PlaceOf(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

int FontHeightOf(HWND window) {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    if (font == nullptr || ::GetObjectW(font, sizeof description, &description) == 0) {
        return 0;
    }
    return description.lfHeight;
}

int TextWidthIn(HWND window, const std::wstring& text) {
    HDC context = ::GetDC(window);
    const HGDIOBJ previous =
        ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(context, previous);
    ::ReleaseDC(window, context);
    return extent.cx;
}

int TextHeightIn(HWND window) {
    HDC context = ::GetDC(window);
    const HGDIOBJ previous =
        ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(context, &metrics);
    ::SelectObject(context, previous);
    ::ReleaseDC(window, context);
    return metrics.tmHeight;
}

// The lowest a closed drop-down box in this font can be: its edit field is never lower
// than the font's text.
int LeastClosedHeightOfABoxIn(HFONT font) {
    HWND probe = ::CreateWindowExW(0, WC_COMBOBOXW, L"", WS_POPUP | CBS_DROPDOWN, 0, 0, 100, 200,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(probe, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 1);
    RECT closed{};
    ::GetWindowRect(probe, &closed);
    ::DestroyWindow(probe);
    return closed.bottom - closed.top;
}

TComboBox* Box(const TForm1& form, int n) {
    return form.ControlNamed<TComboBox>((L"ComboBox" + std::to_wstring(n)).c_str());
}

// The control that holds the focus: the edit field inside a choice box stands for the box.
std::wstring FocusedControlOf(const TForm1& form) {
    for (const auto& control : form.Controls()) {
        HWND focus = ::GetFocus();
        if (focus == control->Handle() || ::IsChild(control->Handle(), focus)) {
            return control->Name();
        }
    }
    return L"(none)";
}

// The marked part of a box's edit field: its first character and the one after its last.
std::pair<DWORD, DWORD> MarkedPartOf(const TComboBox* box) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(box->EditField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ::SetLastError(0); }

    // Shows the form as the user's active window.
    static void ShowActive(TForm1& form) {
        form.Show(SW_SHOWNORMAL);
        ::SetForegroundWindow(form.Handle());
        ::SetActiveWindow(form.Handle());
        Application->ProcessMessages();
    }

    static void Press(UINT key) {
        PostKey(::GetFocus(), key);
        Application->ProcessMessages();
    }

    // Each character as the keyboard delivers it to the window with the focus.
    static void Type(const std::wstring& text) {
        for (const wchar_t c : text) {
            ::PostMessageW(::GetFocus(), WM_CHAR, c, 1);
            Application->ProcessMessages();
        }
    }

    static void ClearAndType(TComboBox* box, const std::wstring& text) {
        ::SetFocus(box->Handle());
        ::SendMessageW(box->EditField(), EM_SETSEL, 0, -1);
        Press(VK_DELETE);
        Type(text);
    }

    // Presses the button, answers the box that follows with the key, returns what it
    // showed.
    static SeenBox RunAndClose(TForm1& form, UINT closeKey = VK_RETURN) {
        SeenBox seen;
        MessageBoxWatcher watcher([&](HWND box) {
            seen = Read(box);
            PostKey(::GetFocus(), closeKey);
        });
        ::SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(watcher.Seen(), 1) << "no message box appeared";
        return seen;
    }
};

TEST_F(WindowTest, ControlsAreThoseOfTheLayoutInTheirOrderWithTheirTextsExact) {
    TForm1 form(nullptr, 120);
    const std::vector<expected::Control> controls = expected::Controls();
    ASSERT_EQ(form.Controls().size(), controls.size());
    const std::map<std::string, std::wstring> systemClass{
        {"TLabel", L"Static"}, {"TComboBox", L"ComboBox"}, {"TButton", L"Button"}};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const expected::Control& want = controls[i];
        const TControl& control = *form.Controls()[i];
        EXPECT_EQ(control.Name(), W(want.name));
        EXPECT_EQ(control.Stored().ClassName, W(want.className));
        EXPECT_EQ(ClassOf(control.Handle()), systemClass.at(want.className)) << want.name;
        EXPECT_EQ(::GetParent(control.Handle()), form.Handle());
        // Every Polish letter exact, as the system holds the text.
        EXPECT_EQ(control.Text(), W(want.text)) << want.name;
    }
    EXPECT_EQ(form.Caption(), W(expected::Caption));
}

TEST_F(WindowTest, GeometryAndFontsFollowTheScreensResolution) {
    for (const int pixelsPerInch : {120, 96, 144}) {
        SCOPED_TRACE(pixelsPerInch);
        const double factor = pixelsPerInch / 120.0;
        TForm1 form(nullptr, pixelsPerInch);
        RECT outer{};
        ::GetWindowRect(form.Handle(), &outer);
        EXPECT_EQ(outer.left, 208);
        EXPECT_EQ(outer.top, 134);
        EXPECT_EQ(outer.right - outer.left, expected::OuterSize.width);
        EXPECT_EQ(outer.bottom - outer.top, expected::OuterSize.height);
        RECT client{};
        ::GetClientRect(form.Handle(), &client);
        for (const expected::Control& want : expected::Controls()) {
            SCOPED_TRACE(want.name);
            const TControl* control = form.Find(W(want.name).c_str());
            ASSERT_NE(control, nullptr);
            const RECT place = PlaceOf(control->Handle());
            const expected::Rect& s = want.stored;
            EXPECT_EQ(place.left, Scaled(s.x, factor));
            EXPECT_EQ(place.top, Scaled(s.y, factor));
            if (want.className == "TComboBox") {
                // As stored, unless the font needs more, as at 96 pixels per inch.
                const auto font =
                    reinterpret_cast<HFONT>(::SendMessageW(control->Handle(), WM_GETFONT, 0, 0));
                EXPECT_EQ(place.bottom - place.top,
                          std::max(Scaled(s.height, factor), LeastClosedHeightOfABoxIn(font)));
            } else {
                EXPECT_EQ(place.bottom - place.top, Scaled(s.height, factor));
            }
            if (want.className == "TLabel") {
                // Labels take the width of their whole text.
                EXPECT_EQ(place.right - place.left,
                          TextWidthIn(control->Handle(), control->Text()));
            } else {
                EXPECT_EQ(place.right - place.left, Scaled(s.width, factor));
            }
            const int fontHeight =
                want.fontHeight != 0 ? want.fontHeight : expected::FormFontHeight;
            EXPECT_EQ(FontHeightOf(control->Handle()), -Scaled(fontHeight, factor));
            if (want.className == "TComboBox") {
                // The system draws the rows of the list as high as the font's text, which
                // the stored item height is for the stored font.
                EXPECT_EQ(::SendMessageW(control->Handle(), CB_GETITEMHEIGHT, 0, 0),
                          TextHeightIn(control->Handle()));
            }
        }
        EXPECT_EQ(FontHeightOf(form.Handle()), -Scaled(expected::FormFontHeight, factor));
    }
}

// What a control shows of the layout: its place, its size and its font's height.
struct Shown {
    RECT place;
    int fontHeight;
    bool operator==(const Shown& other) const {
        return ::EqualRect(&place, &other.place) && fontHeight == other.fontHeight;
    }
};

// Under X the window manager moves a frame in its own time, later on a loaded machine:
// `done` is looked at, with the messages taken between looks, until it holds, for thirty
// seconds at most.
bool LookUntil(const std::function<bool()>& done) {
    for (int look = 0; look < 3000; ++look) {
        Application->ProcessMessages();
        if (done()) {
            return true;
        }
        ::Sleep(10);
    }
    return done();
}

std::vector<Shown> ShownControls(const TForm1& form) {
    std::vector<Shown> shown;
    for (const auto& control : form.Controls()) {
        shown.push_back({PlaceOf(control->Handle()), FontHeightOf(control->Handle())});
    }
    return shown;
}

// Moved to a monitor of another resolution, the window takes the place the system
// suggests, and its controls the layout exactly as a start at that resolution gives it.
TEST_F(WindowTest, ANewResolutionScalesTheLayoutAsAStartAtItWould) {
    TForm1 form(nullptr, 96);
    ShowActive(form);
    for (const int pixelsPerInch : {144, 120, 96}) {
        SCOPED_TRACE(pixelsPerInch);
        RECT suggested{40, 50, 40 + 5 * pixelsPerInch, 50 + 4 * pixelsPerInch};
        ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                       reinterpret_cast<LPARAM>(&suggested));
        RECT outer{};
        LookUntil([&] {
            ::GetWindowRect(form.Handle(), &outer);
            return ::EqualRect(&outer, &suggested) != FALSE;
        });
        EXPECT_TRUE(::EqualRect(&outer, &suggested));
        EXPECT_EQ(form.PixelsPerInch(), pixelsPerInch);

        TForm1 started(nullptr, pixelsPerInch);
        ::SetWindowPos(started.Handle(), nullptr, 0, 0, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(ShownControls(form) == ShownControls(started));
        EXPECT_EQ(FontHeightOf(form.Handle()), FontHeightOf(started.Handle()));
        EXPECT_EQ(form.ScrolledX(), started.ScrolledX());
        EXPECT_EQ(form.ScrolledY(), started.ScrolledY());
    }
}

// The stored font is the bitmap font of old; the system is asked for its TrueType twin.
TEST_F(WindowTest, TheFontAskedForIsTheTrueTypeTwinOfTheStoredOne) {
    TForm1 form;
    for (HWND window : {form.Handle(), form.Button1->Handle(), form.ComboBox1->Handle()}) {
        auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
        LOGFONTW description{};
        ASSERT_NE(::GetObjectW(font, sizeof description, &description), 0);
        EXPECT_EQ(std::wstring(description.lfFaceName), L"Microsoft Sans Serif");
    }
}

TEST_F(WindowTest, NoTwoControlsOverlap) {
    TForm1 form;
    const auto& controls = form.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const RECT a = PlaceOf(controls[i]->Handle());
            const RECT b = PlaceOf(controls[j]->Handle());
            RECT common{};
            EXPECT_FALSE(::IntersectRect(&common, &a, &b))
                << ToUtf8(controls[i]->Name()) << " / " << ToUtf8(controls[j]->Name());
        }
    }
}

// The program declares itself aware of the resolution in its manifest: the system
// reports the desktop's real setting, and the form scales to it once, by its layout.
TEST_F(WindowTest, TheDesktopsResolutionIsTheOneApplied) {
    const char* desktop = std::getenv("WATKI_DESKTOP_DPI");
    if (desktop == nullptr) {
        GTEST_SKIP() << "no desktop resolution given";
    }
    const int pixelsPerInch = std::atoi(desktop);
    EXPECT_EQ(ScreenPixelsPerInch(), pixelsPerInch);
    TForm1 form;
    EXPECT_EQ(form.PixelsPerInch(), pixelsPerInch);
    const double factor = pixelsPerInch / 120.0;
    const RECT button = PlaceOf(form.Button1->Handle());
    for (const expected::Control& want : expected::Controls()) {
        if (want.name == "Button1") {
            EXPECT_EQ(button.left, Scaled(want.stored.x, factor));
            EXPECT_EQ(button.top, Scaled(want.stored.y, factor));
            EXPECT_EQ(button.right - button.left, Scaled(want.stored.width, factor));
            EXPECT_EQ(button.bottom - button.top, Scaled(want.stored.height, factor));
        }
    }
}

TEST_F(WindowTest, ShownTheWindowKeepsItsStoredPlaceAndASizeableFrame) {
    TForm1 form;
    ShowActive(form);
    // Shown, the frame is where the window manager puts it, once it has.
    RECT outer{};
    LookUntil([&] {
        ::GetWindowRect(form.Handle(), &outer);
        return outer.left == 208 && outer.top == 134;
    });
    EXPECT_EQ(outer.left, 208);
    EXPECT_EQ(outer.top, 134);
    EXPECT_EQ(outer.right - outer.left, expected::OuterSize.width);
    EXPECT_EQ(outer.bottom - outer.top, expected::OuterSize.height);
    const LONG_PTR style = ::GetWindowLongPtrW(form.Handle(), GWL_STYLE);
    for (const LONG_PTR part :
         {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_VISIBLE}) {
        EXPECT_EQ(style & part, part) << std::hex << part;
    }
    EXPECT_FALSE(::IsZoomed(form.Handle()));
    EXPECT_FALSE(::IsIconic(form.Handle()));
}

bool HasBar(HWND window, LONG style) {
    return (::GetWindowLongPtrW(window, GWL_STYLE) & style) != 0;
}

bool Inside(const RECT& place, const RECT& client) {
    return place.left >= client.left && place.top >= client.top && place.right <= client.right &&
           place.bottom <= client.bottom;
}

// The outer size stays as stored while the layout grows with the resolution: where the
// client area is smaller than the controls, scroll bars bring every control within reach.
TEST_F(WindowTest, ScrollBarsAppearWhereTheControlsOutgrowTheWindowAndReachEveryControl) {
    {
        // The layout's own resolution: every row fits, unless a label's text in this
        // font is wider than the window and the horizontal bar takes the room of one.
        TForm1 form(nullptr, 120);
        EXPECT_TRUE(!HasBar(form.Handle(), WS_VSCROLL) || HasBar(form.Handle(), WS_HSCROLL));
    }
    TForm1 form(nullptr, 144);
    ASSERT_TRUE(HasBar(form.Handle(), WS_VSCROLL));
    RECT client{};
    ::GetClientRect(form.Handle(), &client);
    const RECT button = PlaceOf(form.Button1->Handle());
    EXPECT_GT(button.bottom, client.bottom);  // out of reach without scrolling

    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    ::SendMessageW(form.Handle(), WM_HSCROLL, SB_RIGHT, 0);
    int lowest = 0;
    for (const auto& control : form.Controls()) {
        const RECT place = PlaceOf(control->Handle());
        lowest = std::max<int>(lowest, place.bottom);
        EXPECT_LE(place.right, client.right) << ToUtf8(control->Name());
    }
    EXPECT_EQ(lowest, client.bottom);  // scrolled to the end, and no further
    const RECT reached = PlaceOf(form.Button1->Handle());
    EXPECT_GE(reached.top, client.top);
    EXPECT_LE(reached.bottom, client.bottom);

    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_TOP, 0);
    ::SendMessageW(form.Handle(), WM_HSCROLL, SB_LEFT, 0);
    const RECT back = PlaceOf(form.Button1->Handle());
    EXPECT_EQ(back.top, button.top);
    EXPECT_EQ(back.left, button.left);

    // The mouse wheel scrolls down a notch, and back up.
    ::SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(form.ScrolledY(), 0);
    ::SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(form.ScrolledY(), 0);

    // A fine wheel's small turns add up: a third of a notch is a line at three lines
    // a notch, the system's setting here.
    UINT linesPerNotch = 0;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    ASSERT_EQ(linesPerNotch, 3u);
    for (int report = 0; report < 4; ++report) {
        ::SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -10), 0);
    }
    EXPECT_EQ(form.ScrolledY(), ScrollLineStep(form.PixelsPerInch()));
}

// Labels keep the width of their whole text, also where the window is too small for
// them: scrolled fully left each label's start shows, scrolled fully right its end.
TEST_F(WindowTest, EveryLabelCanBeReadWhollyByScrolling) {
    struct Case {
        int pixelsPerInch;
        int width, height;  // of the whole window; 0: as stored
    };
    for (const Case c : {Case{144, 0, 0}, Case{120, 300, 250}, Case{96, 300, 250}}) {
        TForm1 form(nullptr, c.pixelsPerInch);
        if (c.width != 0) {
            ::SetWindowPos(form.Handle(), nullptr, 0, 0, c.width, c.height,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ASSERT_TRUE(HasBar(form.Handle(), WS_HSCROLL)) << c.pixelsPerInch;
        RECT client{};
        ::GetClientRect(form.Handle(), &client);
        int furthestEnd = 0;
        for (const auto& control : form.Controls()) {
            if (dynamic_cast<const TLabel*>(control.get()) == nullptr) {
                continue;
            }
            const RECT place = PlaceOf(control->Handle());
            EXPECT_EQ(place.right - place.left, TextWidthIn(control->Handle(), control->Text()));
            EXPECT_GE(place.left, 0) << ToUtf8(control->Name());
            furthestEnd = std::max<int>(furthestEnd, place.right);
        }
        ::SendMessageW(form.Handle(), WM_HSCROLL, SB_RIGHT, 0);
        for (const auto& control : form.Controls()) {
            EXPECT_LE(PlaceOf(control->Handle()).right, client.right) << ToUtf8(control->Name());
        }
        EXPECT_EQ(furthestEnd - form.ScrolledX(), client.right) << c.pixelsPerInch;
    }
}

// The form is owned by the application's title window, which gives the taskbar the
// application's title.
TEST_F(WindowTest, TheFormIsOwnedByTheTitleWindow) {
    TForm1* owned = nullptr;
    Application->CreateForm(owned);
    HWND owner = ::GetWindow(owned->Handle(), GW_OWNER);
    EXPECT_EQ(owner, Application->TitleWindow());
    wchar_t text[64] = {};
    ::GetWindowTextW(owner, text, 64);
    EXPECT_EQ(std::wstring(text), Application->Title());
    RECT size{};
    ::GetWindowRect(owner, &size);
    EXPECT_EQ(size.right - size.left, 0);
    EXPECT_EQ(size.bottom - size.top, 0);
}

// The title window carries the taskbar button: minimising the form minimises it, which
// hides the form; restoring it brings the form back, active. It stands where the form
// is, and takes no input while a message box is open.
TEST_F(WindowTest, TheTitleWindowMinimisesRestoresAndFollowsTheForm) {
    TForm1* created = nullptr;
    Application->CreateForm(created);
    TForm1& form = *created;
    HWND title = Application->TitleWindow();
    ShowActive(form);

    ::SetWindowPos(form.Handle(), nullptr, 321, 123, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT place{};
    LookUntil([&] {
        ::GetWindowRect(title, &place);
        return place.left == 321 && place.top == 123;
    });
    EXPECT_EQ(place.left, 321);
    EXPECT_EQ(place.top, 123);

    ::SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Application->ProcessMessages();
    EXPECT_TRUE(::IsIconic(title));
    EXPECT_FALSE(::IsWindowVisible(form.Handle()));
    EXPECT_FALSE(::IsIconic(form.Handle()));

    ::SendMessageW(title, WM_SYSCOMMAND, SC_RESTORE, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(::IsIconic(title));
    EXPECT_TRUE(::IsWindowVisible(form.Handle()));
    EXPECT_EQ(::GetActiveWindow(), form.Handle());

    bool titleEnabled = true;
    MessageBoxWatcher watcher([&](HWND) {
        titleEnabled = ::IsWindowEnabled(title) != FALSE;
        PostKey(::GetFocus(), VK_RETURN);
    });
    Application->ShowMessage(L"komunikat");
    EXPECT_EQ(watcher.Seen(), 1);
    EXPECT_FALSE(titleEnabled);
    EXPECT_TRUE(::IsWindowEnabled(title));
    ::DestroyWindow(form.Handle());
}

// A screen reader names a box by the label just before it in the window order; Tab
// still visits the tab stops in their stored order (the tab order test).
TEST_F(WindowTest, EachChoiceBoxStandsJustAfterItsLabel) {
    TForm1 form(nullptr, 120);
    for (const auto& control : form.Controls()) {
        const std::wstring name = control->Name();
        if (name.rfind(L"ComboBox", 0) != 0) {
            continue;
        }
        const TControl* label = form.Find((L"Label" + name.substr(8)).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(::GetWindow(control->Handle(), GW_HWNDPREV), label->Handle()) << ToUtf8(name);
    }
}

TEST_F(WindowTest, TheControlThatGetsTheFocusIsScrolledIntoView) {
    TForm1 form(nullptr, 144);
    ShowActive(form);
    ::SetFocus(form.ComboBox1->Handle());
    RECT client{};
    ::GetClientRect(form.Handle(), &client);
    for (std::size_t i = 0; i <= expected::TabOrder.size(); ++i) {
        const std::wstring focused = FocusedControlOf(form);
        const TControl* control = form.Find(focused.c_str());
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(Inside(PlaceOf(control->Handle()), client)) << ToUtf8(focused);
        Press(VK_TAB);
    }
    // Scrolled, the window is drawn anew at once: a run started by the next key holds the
    // thread, and nothing may show at its old place meanwhile.
    for (const WPARAM where : {SB_BOTTOM, SB_TOP}) {
        ::SendMessageW(form.Handle(), WM_VSCROLL, where, 0);
        EXPECT_FALSE(::GetUpdateRect(form.Handle(), nullptr, FALSE));
        for (const auto& control : form.Controls()) {
            EXPECT_FALSE(::GetUpdateRect(control->Handle(), nullptr, FALSE))
                << ToUtf8(control->Name());
        }
    }
}

TEST_F(WindowTest, MadeLargeEnoughTheWindowDropsItsScrollBarsAndShowsTheWholeLayout) {
    TForm1 form(nullptr, 144);
    ShowActive(form);
    const RECT button = PlaceOf(form.Button1->Handle());
    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    ::SetWindowPos(form.Handle(), nullptr, 0, 0, 1000, 800, SWP_NOMOVE | SWP_NOZORDER);
    Application->ProcessMessages();
    EXPECT_FALSE(HasBar(form.Handle(), WS_VSCROLL));
    EXPECT_FALSE(HasBar(form.Handle(), WS_HSCROLL));
    EXPECT_EQ(PlaceOf(form.Button1->Handle()).top, button.top);
    EXPECT_EQ(form.ScrolledY(), 0);
}

TEST_F(WindowTest, ChoiceBoxesHoldTheTablesWithItemZeroSelected) {
    TForm1 form;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        TComboBox* box = Box(form, n);
        ASSERT_NE(box, nullptr);
        const auto& table = n <= 3 ? TermChoices : SizeChoices;
        ASSERT_EQ(box->Count(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(box->Item(i), std::to_wstring(table[static_cast<std::size_t>(i)]));
        }
        EXPECT_EQ(box->ItemIndex(), 0);
        EXPECT_EQ(box->ListIndex(), 0);
        EXPECT_EQ(form.ComboBoxItemIndex(n), 0);
        const LONG_PTR style = ::GetWindowLongPtrW(box->Handle(), GWL_STYLE);
        EXPECT_EQ(style & 3, CBS_DROPDOWN);
        EXPECT_EQ(::SendMessageW(box->Handle(), CB_GETMINVISIBLE, 0, 0), 8);
    }
}

TEST_F(WindowTest, TabVisitsTheControlsInTabOrderAndShiftTabGoesBack) {
    TForm1 form;
    ShowActive(form);
    ::SetFocus(form.ComboBox1->Handle());
    std::vector<std::wstring> visited{FocusedControlOf(form)};
    for (std::size_t i = 1; i < expected::TabOrder.size(); ++i) {
        Press(VK_TAB);
        visited.push_back(FocusedControlOf(form));
    }
    std::vector<std::wstring> want;
    for (const std::string& name : expected::TabOrder) {
        want.push_back(W(name));
    }
    EXPECT_EQ(visited, want);
    // Round to the first again.
    Press(VK_TAB);
    EXPECT_EQ(FocusedControlOf(form), want.front());
}

struct TypedCase {
    const char* name;
    int box;
    std::wstring typed;
    bool backspace;
    int itemIndex;
};

class TypedText : public WindowTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedText, GivesTheIndexOfTheItemItSelects) {
    const TypedCase& c = GetParam();
    TForm1 form;
    ShowActive(form);
    TComboBox* box = Box(form, c.box);
    ClearAndType(box, c.typed);
    if (c.backspace) {
        Press(VK_BACK);
    }
    EXPECT_EQ(box->ItemIndex(), c.itemIndex) << ToUtf8(box->Text());
    EXPECT_EQ(box->Count(), 9);  // typed text never becomes an item

    // The run takes the value from the table by that index, or 0.
    const std::int32_t value =
        c.box <= 3 ? TermFromChoice(form, c.box) : SizeFromChoice(form, c.box - 3);
    const auto& table = c.box <= 3 ? TermChoices : SizeChoices;
    EXPECT_EQ(value, c.itemIndex < 0 ? 0 : table[static_cast<std::size_t>(c.itemIndex)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    ::testing::Values(TypedCase{"ExactTerm", 1, L"46", false, 5},
                      TypedCase{"CompletedTerm", 2, L"4", false, 3},  // 40, the first with 4
                      TypedCase{"CompletionUndone", 2, L"4", true, -1},
                      TypedCase{"CompletedSize", 4, L"1", false, 4},          // 100
                      TypedCase{"CompletedLargestSize", 5, L"45", false, 8},  // 450
                      TypedCase{"NoSuchTerm", 3, L"99", false, -1},
                      TypedCase{"Words", 1, L"abc", false, -1},
                      TypedCase{"PolishLetters", 1, L"ąę", false, -1},
                      TypedCase{"NothingLeft", 4, L"", false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompletionCase {
    const char* name;
    int box;
    std::wstring typed;
    std::wstring shown;
    int listIndex;
    std::wstring afterDown;
};

class Completion : public WindowTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, SelectsTheCompletedItemInTheList) {
    const CompletionCase& c = GetParam();
    TForm1 form;
    ShowActive(form);
    TComboBox* box = Box(form, c.box);
    // Receiving the focus marks the whole text: typing replaces it.
    ::SetFocus(box->Handle());
    Application->ProcessMessages();
    Type(c.typed);
    EXPECT_EQ(box->Text(), c.shown);
    EXPECT_EQ(box->ListIndex(), c.listIndex);
    EXPECT_EQ(box->ItemIndex(), c.listIndex);
    Press(VK_DOWN);
    EXPECT_EQ(box->Text(), c.afterDown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Completion,
    ::testing::Values(CompletionCase{"FourCompletesToForty", 1, L"4", L"40", 3, L"45"},
                      CompletionCase{"FortyFiveStays", 2, L"45", L"45", 4, L"46"},
                      CompletionCase{"TwoCompletesToTwoHundred", 4, L"2", L"200", 6, L"300"},
                      CompletionCase{"FortyFiveCompletesTo450", 5, L"45", L"450", 8, L"450"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TheFocusStartsInTheFirstBoxWithItsWholeTextMarked) {
    TForm1 form;
    ShowActive(form);
    EXPECT_EQ(FocusedControlOf(form), L"ComboBox1");
    EXPECT_EQ(MarkedPartOf(form.ComboBox1), (std::pair<DWORD, DWORD>{0, 2}));
    Type(L"4");
    EXPECT_EQ(form.ComboBox1->Text(), L"40");
}

TEST_F(WindowTest, TabbingBackIntoAnEditedBoxMarksItsWholeText) {
    TForm1 form;
    ShowActive(form);
    Type(L"4");
    ASSERT_EQ(form.ComboBox1->Text(), L"40");
    for (std::size_t i = 0; i < expected::TabOrder.size(); ++i) {
        Press(VK_TAB);
    }
    ASSERT_EQ(FocusedControlOf(form), L"ComboBox1");
    EXPECT_EQ(MarkedPartOf(form.ComboBox1), (std::pair<DWORD, DWORD>{0, 2}));
}

// The wait cursor shows from the press of the button until the message box appears.
TEST_F(WindowTest, TheWaitCursorShowsDuringTheRunOnly) {
    TForm1 form;
    ShowActive(form);
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR during = nullptr;
    expected::WhileRunning(form, [&during] { during = ::GetCursor(); });
    HCURSOR withTheBox = wait;
    MessageBoxWatcher watcher([&](HWND) {
        withTheBox = ::GetCursor();
        PostKey(::GetFocus(), VK_RETURN);
    });
    ::SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
    form.RunHooks = {};
    EXPECT_EQ(watcher.Seen(), 1);
    EXPECT_EQ(during, wait);
    EXPECT_NE(withTheBox, wait);
    EXPECT_NE(::GetCursor(), wait);
}

// A window program has no console: what its command line asks is answered in a box
// captioned with its name, and the answer's exit code is returned.
TEST_F(WindowTest, TheCommandLineIsAnsweredInABox) {
    const ProgramDescription program{"probe", "Sprawdza wiersz polecen.", "Nic wiecej.\n"};
    struct Case {
        std::vector<const char*> arguments;
        int exitCode;
        LPCWSTR icon;
    };
    for (const Case& c : {Case{{"probe", "--version"}, 0, IDI_INFORMATION},
                          Case{{"probe", "--help"}, 0, IDI_INFORMATION},
                          Case{{"probe", "--bogus"}, 2, IDI_ERROR}}) {
        const CommandLineAnswer answer =
            ReadCommandLine(static_cast<int>(c.arguments.size()), c.arguments.data(), program);
        SeenBox seen;
        MessageBoxWatcher watcher([&](HWND box) {
            seen = Read(box);
            PostKey(::GetFocus(), VK_RETURN);
        });
        EXPECT_EQ(AnswerCommandLine(answer, program), c.exitCode);
        EXPECT_EQ(watcher.Seen(), 1);
        EXPECT_EQ(seen.title, L"probe");
        std::wstring shown = ToUtf16(answer.Text);
        while (!shown.empty() && shown.back() == L'\n') {
            shown.pop_back();
        }
        EXPECT_EQ(seen.text.substr(0, shown.size()), shown) << c.arguments[1];
        EXPECT_EQ(seen.icon, ::LoadIconW(nullptr, c.icon)) << c.arguments[1];
    }
}

TEST_F(WindowTest, ClickShowsTheMessageInABoxCaptionedWithTheTitle) {
    TForm1 form;
    ShowActive(form);
    const SeenBox seen = RunAndClose(form);
    EXPECT_EQ(seen.title, Application->Title());
    EXPECT_NE(seen.title, W(expected::Caption));
    EXPECT_EQ(seen.icon, nullptr);
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(seen.okIsDefault);
    // Modal: the window takes no input while the box is open, and again afterwards.
    EXPECT_FALSE(seen.ownerTookInput);
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
    const std::wregex message(W(expected::MessageOpening) + L"[0-9]+[.,][0-9]+(E-?[0-9]+)? sekund");
    EXPECT_TRUE(std::regex_match(seen.text, message)) << ToUtf8(seen.text);
    EXPECT_EQ(ReadBytes(std::filesystem::path(ResultFolder()) / expected::FirstFibonacciFile),
              std::optional<std::string>("15 wyraz ciagu Fibonacciego to: 610"));
}

TEST_F(WindowTest, EnterEscapeAndTheCloseBoxEachCloseTheMessage) {
    TForm1 form;
    ShowActive(form);
    for (const UINT key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
        SCOPED_TRACE(key);
        RunAndClose(form, key);
        EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
    }
    MessageBoxWatcher watcher([](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); });
    ::SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(watcher.Seen(), 1);
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
}

TEST_F(WindowTest, KeysPressTheButtonOnlyWhileItHasTheFocus) {
    TForm1 form;
    ShowActive(form);
    int runs = 0;
    expected::CountRuns(form, runs);

    for (const UINT key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
        ::SetFocus(form.ComboBox1->Handle());
        Press(key);
    }
    EXPECT_EQ(runs, 0);

    for (const UINT key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key);
        ::SetFocus(form.Button1->Handle());
        MessageBoxWatcher watcher([](HWND) { PostKey(::GetFocus(), VK_RETURN); });
        Press(key);
        EXPECT_EQ(watcher.Seen(), 1);
    }
    EXPECT_EQ(runs, 2);
    form.RunHooks = {};
}

TEST_F(WindowTest, TypedChoicesReachTheRun) {
    TForm1 form;
    ShowActive(form);
    ::SetWindowTextW(form.ComboBox1->Handle(), L"99");  // no item: term 0
    ::SetWindowTextW(form.ComboBox2->Handle(), L"25");
    ::SetWindowTextW(form.ComboBox5->Handle(), L"x");  // no item: size 0
    RunAndClose(form);
    const RunState& state = expected::State();
    EXPECT_EQ(state.Terms[0], 0);
    EXPECT_EQ(state.Terms[1], 25);
    EXPECT_EQ(state.Terms[2], 15);
    EXPECT_EQ(state.Sizes[0], 50);
    EXPECT_EQ(state.Sizes[1], 0);
}

TEST_F(WindowTest, ErrorsOfARunAreShownAndTheWindowStaysUsable) {
    TForm1 form;
    ShowActive(form);
    const HICON errorIcon = ::LoadIconW(nullptr, IDI_ERROR);

    expected::MakeRunRaiseException(form);
    const SeenBox raised = RunAndClose(form);
    EXPECT_EQ(raised.text, W(expected::RaisedMessage + "."));
    EXPECT_EQ(raised.icon, errorIcon);
    EXPECT_EQ(raised.title, Application->Title());
    EXPECT_EQ(raised.buttons, std::vector<std::wstring>{L"OK"});

    form.RunHooks = {};
    expected::MakeRunRunOutOfMemory(form);
    const SeenBox generic = RunAndClose(form);
    EXPECT_EQ(generic.icon, errorIcon);
    EXPECT_FALSE(generic.text.empty());

    form.RunHooks = {};
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
    const SeenBox after = RunAndClose(form);
    EXPECT_EQ(after.text.rfind(W(expected::MessageOpening), 0), 0u) << ToUtf8(after.text);
    EXPECT_EQ(after.icon, nullptr);
}

// A thousand random strings typed into random boxes; every hundred strings the button
// is pressed, and the run must have taken exactly the values the boxes' ItemIndex
// gives. The run is stopped by an error right after it has read the boxes.
TEST_F(WindowTest, RandomTextTypedIntoTheBoxesReachesTheRunByItemIndex) {
    TForm1 form;
    ShowActive(form);
    expected::MakeRunRaiseException(form);
    std::mt19937 random(20261216);
    const std::wstring alphabet = L"0123456789 abcąę-.,";
    for (int i = 1; i <= 1000; ++i) {
        TComboBox* box = Box(form, 1 + static_cast<int>(random() % 5));
        std::wstring typed;
        for (std::uint32_t n = random() % 5; n > 0; --n) {
            typed += alphabet[random() % alphabet.size()];
        }
        ClearAndType(box, typed);
        ASSERT_EQ(box->Count(), 9);
        if (i % 100 == 0) {
            const SeenBox seen = RunAndClose(form);
            EXPECT_NE(seen.icon, nullptr);
            const RunState& state = expected::State();
            for (int n = 1; n <= 5; ++n) {
                const int index = form.ComboBoxItemIndex(n);
                const auto& table = n <= 3 ? TermChoices : SizeChoices;
                const std::int32_t want =
                    index < 0 || index > 8 ? 0 : table[static_cast<std::size_t>(index)];
                const std::int32_t got = n <= 3 ? state.Terms[static_cast<std::size_t>(n - 1)]
                                                : state.Sizes[static_cast<std::size_t>(n - 4)];
                ASSERT_EQ(got, want) << "box " << n << " holds " << ToUtf8(Box(form, n)->Text());
            }
        }
    }
    form.RunHooks = {};
}

// The regional settings as the user changes them: the system keeps the new separator
// and tells the windows.
class RegionalDecimalSeparator {
  public:
    RegionalDecimalSeparator() {
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
    }
    ~RegionalDecimalSeparator() { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }
    // The system tells every top-level window; the application hears it through its
    // title window.
    static void Set(const wchar_t* separator, HWND window) {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
        for (HWND topLevel : {window, Application->TitleWindow()}) {
            ::SendMessageW(topLevel, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        }
    }

  private:
    wchar_t saved_[8] = {};
};

TEST_F(WindowTest, DecimalSeparatorFollowsTheRegionalSettingsWhenTheyChange) {
    TForm1 form;
    ShowActive(form);
    RegionalDecimalSeparator settings;
    RegionalDecimalSeparator::Set(L",", form.Handle());
    EXPECT_EQ(Application->DecimalSeparator(), ',');
    const SeenBox polish = RunAndClose(form);
    EXPECT_NE(polish.text.find(L','), std::wstring::npos) << ToUtf8(polish.text);

    RegionalDecimalSeparator::Set(L".", form.Handle());
    EXPECT_EQ(Application->DecimalSeparator(), '.');
    const SeenBox english = RunAndClose(form);
    EXPECT_EQ(english.text.find(L','), std::wstring::npos) << ToUtf8(english.text);
}

// The program as built: the manifest that makes the system report its real resolution
// and gives it the current common controls, and the windows subsystem (no console).
// Wine reports the real resolution without the manifest too, so it is read here.
class BuiltProgram : public ::testing::Test {
  protected:
    // The program's path as Windows names it; the test is told the Unix one.
    static std::wstring ProgramPath() {
        const char* path = std::getenv("WATKI_PROGRAM");
        if (path == nullptr) {
            return {};
        }
        std::wstring windowsPath = ToUtf16(path);
        if (!windowsPath.empty() && windowsPath.front() == L'/') {
            std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
            windowsPath = L"Z:" + windowsPath;
        }
        return windowsPath;
    }

    static std::string ManifestOf(HMODULE module) {
        HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
        if (found == nullptr) {
            return {};
        }
        const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
        return bytes != nullptr ? std::string(bytes, ::SizeofResource(module, found))
                                : std::string();
    }

    static void ExpectTheManifestsDeclarations(const std::string& manifest) {
        EXPECT_TRUE(
            std::regex_search(manifest, std::regex("<dpiAware[^>]*>\\s*true/pm\\s*</dpiAware>")))
            << manifest;
        EXPECT_TRUE(std::regex_search(
            manifest, std::regex("<dpiAwareness[^>]*>\\s*PerMonitorV2\\s*,\\s*PerMonitor\\s*"
                                 "</dpiAwareness>")))
            << manifest;
        EXPECT_TRUE(std::regex_search(
            manifest, std::regex("name=\"Microsoft\\.Windows\\.Common-Controls\"[^>]*"
                                 "version=\"6\\.0\\.0\\.0\"")))
            << manifest;
    }
};

TEST_F(BuiltProgram, EmbedsTheManifestOfResolutionAndCommonControls) {
    const std::wstring path = ProgramPath();
    if (path.empty()) {
        GTEST_SKIP() << "no program given";
    }
    HMODULE program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << ToUtf8(path);
    ExpectTheManifestsDeclarations(ManifestOf(program));
    ::FreeLibrary(program);
    // The tests run with the program's own declarations.
    ExpectTheManifestsDeclarations(ManifestOf(nullptr));
}

// The program's icon (the first icon group, the one the system shows for the file) in
// the sizes from 16 to 256 pixels, and its version information.
TEST_F(BuiltProgram, CarriesItsIconAndVersionInformation) {
    const std::wstring path = ProgramPath();
    if (path.empty()) {
        GTEST_SKIP() << "no program given";
    }
    HMODULE program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << ToUtf8(path);
    HRSRC group = ::FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    // The group: a header of three words, then 14 bytes for each image, width first
    // (0 for 256).
    const auto* bytes =
        static_cast<const unsigned char*>(::LockResource(::LoadResource(program, group)));
    ASSERT_NE(bytes, nullptr);
    const int count = bytes[4] | (bytes[5] << 8);
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) {
        const int width = bytes[6 + 14 * i];
        widths.push_back(width == 0 ? 256 : width);
    }
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    ::FreeLibrary(program);

    DWORD ignored = 0;
    std::vector<unsigned char> info(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    const auto value = [&info](const wchar_t* name) {
        void* text = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041504B0\\") + name;
        if (!::VerQueryValueW(info.data(), key.c_str(), &text, &length) || length == 0) {
            return std::wstring();
        }
        return std::wstring(static_cast<const wchar_t*>(text));
    };
    EXPECT_EQ(value(L"ProductName"), L"Watki");
    EXPECT_EQ(value(L"FileDescription"), W(expected::Caption));
    EXPECT_EQ(value(L"FileVersion"), L"1.0.0");
    EXPECT_FALSE(value(L"LegalCopyright").empty());
}

// The caption's small icon is drawn from the image of its own size, the taskbar's from
// the large one, whichever is loaded first.
TEST_F(BuiltProgram, GivesItsWindowsIconsOfTheSizesTheSystemAsksFor) {
    const std::wstring path = ProgramPath();
    if (path.empty()) {
        GTEST_SKIP() << "no program given";
    }
    HMODULE program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << ToUtf8(path);
    const auto side = [](HICON icon) {
        ICONINFO info{};
        if (icon == nullptr || !::GetIconInfo(icon, &info)) {
            return 0;
        }
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap,
                     &bitmap);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        return static_cast<int>(bitmap.bmWidth);
    };
    EXPECT_EQ(side(ProgramIcon(false, program)), ::GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(side(ProgramIcon(true, program)), ::GetSystemMetrics(SM_CXSMICON));
    ::FreeLibrary(program);
}

TEST_F(BuiltProgram, IsAWindowsProgramWithoutAConsole) {
    const std::wstring path = ProgramPath();
    if (path.empty()) {
        GTEST_SKIP() << "no program given";
    }
    const std::optional<std::string> image = ReadBytes(std::filesystem::path(path));
    ASSERT_TRUE(image.has_value());
    ASSERT_GT(image->size(), 0x40u);
    const auto at = [&](std::size_t offset, std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>((*image)[offset + i]))
                     << (8 * i);
        }
        return value;
    };
    const std::size_t header = at(0x3C, 4);
    ASSERT_EQ(image->compare(header, 4, std::string("PE\0\0", 4)), 0);
    // The optional header follows the signature and the 20 bytes of the file header;
    // its subsystem field is at offset 68.
    EXPECT_EQ(at(header + 4 + 20 + 68, 2), static_cast<std::uint32_t>(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

// The application hands the forms it creates the sink of what escapes their messages.
TEST_F(WindowTest, AnErrorEscapingAClickIsShownAndGoesNoFurther) {
    TForm1* created = nullptr;
    Application->CreateForm(created);
    TForm1& form = *created;
    ShowActive(form);
    form.Button1->OnClick = [] { throw std::runtime_error("awaria"); };
    const SeenBox seen = RunAndClose(form);
    EXPECT_EQ(seen.icon, ::LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(seen.text, L"awaria");
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
    ::DestroyWindow(form.Handle());
}

TEST(ApplicationTitle, IsTheRunningExecutablesName) {
    EXPECT_EQ(Application->Title(), ToUtf16(ApplicationTitleFor(ToUtf8(ExecutablePath()))));
    EXPECT_FALSE(Application->Title().empty());
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
