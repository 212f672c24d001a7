// The form's scrolling: where the client area is smaller than the controls' extent,
// scroll bars bring every control within reach, as the form's frame is sizeable and its
// outer size stays as stored whatever the screen's resolution.

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "Form.h"

namespace {

// The control's place in the form's content, which is the client area scrolled by x, y.
RECT ContentPlace(HWND control, int x, int y) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    ::OffsetRect(&place, x, y);
    return place;
}

// Shows the bar when the extent is larger than the page, with the position given.
void SetScrollBar(HWND window, int bar, int extent, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (extent > page) {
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
    // Labels are cut at the client area's edge rather than scrolled to: the layout's
    // widths are those of its own font, and the font here may be wider.
    int width = 0;
    int height = 0;
    for (const auto& control : controls_) {
        const RECT place = ContentPlace(control->Handle(), scrollX_, scrollY_);
        height = std::max<int>(height, place.bottom);
        if (dynamic_cast<const TLabel*>(control.get()) == nullptr) {
            width = std::max<int>(width, place.right);
        }
    }
    // A bar takes room from the other direction: the bars are set again until the
    // client area stays as it is.
    RECT client{};
    ::GetClientRect(handle_, &client);
    for (int pass = 0; pass < 3; ++pass) {
        const RECT before = client;
        SetScrollBar(handle_, SB_HORZ, width, client.right, scrollX_);
        ::GetClientRect(handle_, &client);
        SetScrollBar(handle_, SB_VERT, height, client.bottom, scrollY_);
        ::GetClientRect(handle_, &client);
        if (::EqualRect(&before, &client)) {
            break;
        }
    }
    ::GetClientRect(handle_, &client);
    for (const auto& control : controls_) {
        if (auto* label = dynamic_cast<TLabel*>(control.get())) {
            label->FitWidth(client.right - ContentPlace(label->Handle(), scrollX_, scrollY_).left);
        }
    }
    // A larger client area may leave nothing to scroll.
    ScrollTo(std::clamp(scrollX_, 0, std::max(0, width - static_cast<int>(client.right))),
             std::clamp(scrollY_, 0, std::max(0, height - static_cast<int>(client.bottom))));
    fitting_ = false;
}

void TForm::ScrollTo(int x, int y) {
    if (x == scrollX_ && y == scrollY_) {
        return;
    }
    // The controls move by the difference; the system scrolls no hidden window's
    // children, so they are moved here, all at once.
    const int dx = scrollX_ - x;
    const int dy = scrollY_ - y;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const auto& control : controls_) {
        const RECT place = ContentPlace(control->Handle(), 0, 0);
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
    scrollX_ = x;
    scrollY_ = y;
    ::SetScrollPos(handle_, SB_HORZ, x, TRUE);
    ::SetScrollPos(handle_, SB_VERT, y, TRUE);
}

void TForm::Scroll(int bar, unsigned request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(handle_, bar, &info);
    const int line = std::max(1, static_cast<int>(std::lround(16 * pixelsPerInch_ / 96.0)));
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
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
            position = info.nMin;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax - page + 1));
    if (bar == SB_HORZ) {
        ScrollTo(position, scrollY_);
    } else {
        ScrollTo(scrollX_, position);
    }
}

void TForm::ScrollIntoView(HWND control) {
    RECT client{};
    ::GetClientRect(handle_, &client);
    const RECT place = ContentPlace(control, 0, 0);  // where it is in the client area now
    int x = scrollX_;
    int y = scrollY_;
    if (place.right > client.right) {
        x += std::min(place.right - client.right, place.left);
    } else if (place.left < 0) {
        x += place.left;
    }
    if (place.bottom > client.bottom) {
        y += std::min(place.bottom - client.bottom, place.top);
    } else if (place.top < 0) {
        y += place.top;
    }
    ScrollTo(std::max(x, 0), std::max(y, 0));
}
