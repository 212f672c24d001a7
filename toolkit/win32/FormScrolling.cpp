// The form's scrolling: where the client area is smaller than the controls' extent,
// scroll bars bring every part of every control within reach, as the form's frame is
// sizeable and its outer size stays as stored whatever the screen's resolution. The
// plan itself is the toolkit's; this file shows it with the window's own scroll bars.

#include <windows.h>

#include <algorithm>
#include <vector>

#include "toolkit/win32/Form.h"

namespace {

// The control's place in the client area.
RECT ClientPlace(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The control's place in the form's content, which is the client area scrolled.
PlanRect ContentPlace(HWND control, PlanPoint offset) {
    const RECT place = ClientPlace(control);
    return {place.left + offset.X, place.top + offset.Y, place.right - place.left,
            place.bottom - place.top};
}

// Shows the bar with the page and position given, or hides it.
void SetScrollBar(HWND window, int bar, bool shown, int extent, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (shown) {
        info.nMax = extent - 1;
        info.nPage = static_cast<UINT>(std::max(page, 0));
        info.nPos = position;
    }
    ::SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

void TForm::FitToClientArea() {
    if (fitting_ || handle_ == nullptr) {
        return;
    }
    fitting_ = true;
    std::vector<PlanRect> content;
    for (const auto& control : controls_) {
        content.push_back(ContentPlace(control->Handle(), plan_.Offset));
    }
    // The client area as it would be without bars: the bars shown now give theirs back.
    RECT client{};
    ::GetClientRect(handle_, &client);
    const LONG_PTR style = ::GetWindowLongPtrW(handle_, GWL_STYLE);
    // The bars as wide as the system draws them: at the window's own resolution, which
    // follows its monitor.
    const UINT dpi = ::GetDpiForWindow(handle_);
    const PlanSize bars{
        dpi != 0 ? ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) : ::GetSystemMetrics(SM_CXVSCROLL),
        dpi != 0 ? ::GetSystemMetricsForDpi(SM_CYHSCROLL, dpi) : ::GetSystemMetrics(SM_CYHSCROLL)};
    const PlanSize area{client.right + ((style & WS_VSCROLL) != 0 ? bars.Width : 0),
                        client.bottom + ((style & WS_HSCROLL) != 0 ? bars.Height : 0)};
    const PlanPoint before = plan_.Offset;
    plan_ = PlanScrolling(content, area, bars, before);
    const PlanPoint wanted = plan_.Offset;
    plan_.Offset = before;  // where the controls stand until ScrollTo moves them
    SetScrollBar(handle_, SB_HORZ, plan_.Horizontal, plan_.Extent.Width, plan_.Visible.Width,
                 wanted.X);
    SetScrollBar(handle_, SB_VERT, plan_.Vertical, plan_.Extent.Height, plan_.Visible.Height,
                 wanted.Y);
    // A larger client area may leave less to scroll.
    ScrollTo(wanted.X, wanted.Y);
    fitting_ = false;
}

void TForm::ScrollTo(int x, int y) {
    if (x == plan_.Offset.X && y == plan_.Offset.Y) {
        return;
    }
    // The controls move by the difference; the system scrolls no hidden window's
    // children, so they are moved here, all at once.
    const int dx = plan_.Offset.X - x;
    const int dy = plan_.Offset.Y - y;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const auto& control : controls_) {
        const RECT place = ClientPlace(control->Handle());
        if (moves != nullptr) {
            moves =
                ::DeferWindowPos(moves, control->Handle(), nullptr, place.left + dx, place.top + dy,
                                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        }
    }
    if (moves != nullptr) {
        ::EndDeferWindowPos(moves);
    }
    // Drawn anew at once, the controls with the form: a run that a key starts next holds
    // the thread, and the window must not show the old place of anything meanwhile.
    ::RedrawWindow(handle_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    plan_.Offset = {x, y};
    ::SetScrollPos(handle_, SB_HORZ, x, TRUE);
    ::SetScrollPos(handle_, SB_VERT, y, TRUE);
}

void TForm::Scroll(int bar, unsigned request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(handle_, bar, &info);
    const bool horizontal = bar == SB_HORZ;
    const int line = ScrollLineStep(pixelsPerInch_);
    const int page = horizontal ? plan_.Visible.Width : plan_.Visible.Height;
    const int last = horizontal ? plan_.Maximum.X : plan_.Maximum.Y;
    int position = horizontal ? plan_.Offset.X : plan_.Offset.Y;
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = last;
            break;
        default:
            return;
    }
    position = std::clamp(position, 0, last);
    if (horizontal) {
        ScrollTo(position, plan_.Offset.Y);
    } else {
        ScrollTo(plan_.Offset.X, position);
    }
}

void TForm::TurnWheel(int delta) {
    UINT linesPerNotch = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    // The user's setting may be a page a notch rather than lines.
    const bool pages = linesPerNotch == WHEEL_PAGESCROLL;
    const WheelTurn turn =
        ::TurnWheel(wheelKeptBack_, delta, pages ? 1 : static_cast<int>(linesPerNotch));
    wheelKeptBack_ = turn.Remainder;
    const int step = pages ? plan_.Visible.Height : ScrollLineStep(pixelsPerInch_);
    ScrollTo(plan_.Offset.X, std::clamp(plan_.Offset.Y - turn.Lines * step, 0, plan_.Maximum.Y));
}

void TForm::ScrollIntoView(HWND control) {
    const PlanPoint position = ::ScrollIntoView(plan_, ContentPlace(control, plan_.Offset));
    ScrollTo(position.X, position.Y);
}
