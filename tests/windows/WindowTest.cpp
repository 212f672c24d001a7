// The tests of one benchmark window; built once per program, with that program's
// Unit1.h and Expected.h.

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "Expected.h"
#include "ModalWatcher.h"
#include "StoredLayout.h"
#include "TempFolder.h"
#include "platform/qt/DecimalSeparator.h"
#include "toolkit/Application.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Controls.h"

namespace fs = std::filesystem;

namespace {

// The expectations are UTF-8, as the programs' own texts are.
QString Q(const std::string& text) {
    return QString::fromUtf8(text);
}

// Lets a whole list such as the tab order be compared in one QCOMPARE, which then reports the
// first entry that differs.
QStringList Q(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << Q(text);
    }
    return list;
}

// QRect keeps position and size, so its right() and bottom() are the last pixel inside: x 10 and
// width 125 give right() 134, not 135. The tests below add 1 where they need the edge itself.
QRect Q(const expected::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

QSize Q(const expected::Size& s) {
    return {s.width, s.height};
}

}  // namespace

// The slots run in the order they are declared, within one process, and share the environment, the
// global Application and the home folder. A slot that changes the locale or installs run hooks
// therefore puts things back before it ends, or the slots after it would start from another state.
// QtTest calls a slot ending in _data first and then runs its partner once for each row.
class WindowTest : public QObject {
    Q_OBJECT

  private:
    // The result files go to a home folder of the test's own.
    TempFolder home;

    // Rounds to the nearest pixel, halves away from zero, and has to agree with the form's own
    // rounding, since the results are compared exactly. The form's font of 14 becomes 11 at 96
    // pixels per inch (14 * 0.8 = 11.2) and 17 at 144 (14 * 1.2 = 16.8).
    static int Scaled(int pixels, double factor) {
        return static_cast<int>(std::lround(pixels * factor));
    }

    // Clicks the button, answers the box that follows, returns what it showed.
    SeenBox RunAndClose(TForm1& form, int closeKey = Qt::Key_Return) {
        SeenBox seen;
        // The watcher must exist before the click: mouseClick runs the button's handler, and with
        // it the box's own event loop, so it returns only after the box is closed. The watcher's
        // timer fires inside that loop.
        ModalWatcher watcher([&](QMessageBox* box) {
            // Read comes before the key press, because the key closes the box and its buttons and
            // geometry are to be seen while it still shows.
            seen = Read(box);
            QTest::keyClick(box, static_cast<Qt::Key>(closeKey));
        });
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        if (watcher.Seen() != 1) {
            // The QFAIL macro returns without a value and so cannot stand in a function that
            // returns a SeenBox. qFail only records the failure; the calling slot goes on with a
            // default SeenBox.
            QTest::qFail("no message box appeared", __FILE__, __LINE__);
        }
        return seen;
    }

    // QTest types ASCII only; other characters arrive as key events carrying their text.
    static void Type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            // The string is walked in 16-bit units, so text outside the basic plane would arrive
            // as two separate halves. Polish letters are one unit each: "ą" is 0x105, above 0x7F,
            // and takes the second branch.
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, static_cast<char>(c.unicode()));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                // sendEvent delivers before it returns, so these letters keep their place among
                // the ones typed by keyClick.
                QApplication::sendEvent(widget, &press);
                QApplication::sendEvent(widget, &release);
            }
        }
    }

    // With WATKI_ARTIFACTS set, the form's picture is kept there for a person to look at.
    static void SaveArtifact(TForm1& form, const char* what) {
        const QString folder = qEnvironmentVariable("WATKI_ARTIFACTS");
        if (folder.isEmpty()) {
            return;
        }
        // Resolution, size and purpose are all part of the name so that the rows of one test do
        // not overwrite each other's pictures: "narrowed 120" and "narrowed 96" are both 300x250
        // and differ only in the resolution.
        const QString name = QStringLiteral("%1/%2-%3dpi-%4x%5-%6.png")
                                 .arg(folder, QCoreApplication::applicationName())
                                 .arg(form.PixelsPerInch())
                                 .arg(form.width())
                                 .arg(form.height())
                                 .arg(QLatin1String(what));
        QDir().mkpath(folder);
        // grab renders the widget even when it was never shown, and save takes the picture format
        // from the .png ending.
        form.grab().save(name);
    }

    static void SetLocale(const char* name) {
        // The variable is set before the event is sent, since the event itself names no locale.
        // LC_ALL is the one used because it outranks LC_NUMERIC and LANG, whatever the machine
        // running the tests has in them. sendEvent is synchronous, so the caller can check the new
        // separator on its next line.
        qputenv("LC_ALL", name);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application, &change);
    }

  private slots:
    // Runs once before all other slots. HOME has to point to the test's folder before the first
    // run writes its results, which are later read back from "Watki" below it. The C locale gives
    // the messages a decimal point, which the pattern for the message text relies on.
    void initTestCase() {
        qputenv("HOME", home.Path().c_str());
        fs::create_directory(home.Path() / "Watki");
        SetLocale("C");
    }

    void controlsAreThoseOfTheLayoutInTheirOrder() {
        TForm1 form(nullptr, 120);
        const std::vector<expected::Control> controls = expected::Controls();
        const QList<QWidget*> children = form.Controls();
        // The counts are compared first because the loop indexes both lists with the same i. A
        // failing QCOMPARE leaves the slot, so the loop never reads past the shorter list.
        QCOMPARE(children.size(), static_cast<qsizetype>(controls.size()));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const expected::Control& want = controls[i];
            QWidget* control = children[static_cast<qsizetype>(i)];
            QCOMPARE(control->objectName(), Q(want.name));
            // The meta object gives the name of the most derived class that has Q_OBJECT, so a
            // control class that lost the macro would show here under its base's name.
            QCOMPARE(QString::fromLatin1(control->metaObject()->className()), Q(want.className));
            // The casts go to Qt's base classes, so they hold for the toolkit's own classes
            // derived from them. A control that is none of the three is checked by name and class
            // only.
            if (auto* box = qobject_cast<QComboBox*>(control)) {
                QCOMPARE(box->currentText(), Q(want.text));
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                QCOMPARE(label->text(), Q(want.text));
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                QCOMPARE(button->text(), Q(want.text));
            }
        }
        QCOMPARE(form.windowTitle(), Q(expected::Caption));
    }

    // The tables a toolkit without a layout loader builds the window from, made from the
    // same layout file at build time, hold what the window must be.
    void storedLayoutTablesHoldTheLayout() {
        using namespace stored_layout;
        // The tables hold wide C strings. Turned into QString they are compared by content, where
        // comparing the pointers would compare addresses.
        const auto text = [](const wchar_t* wide) { return QString::fromWCharArray(wide); };
        QCOMPARE(text(Form.Caption), Q(expected::Caption));
        QCOMPARE(QPoint(Form.Left, Form.Top), QPoint(208, 134));
        QCOMPARE(QSize(Form.OuterSize.Width, Form.OuterSize.Height), Q(expected::OuterSize));
        QCOMPARE(Form.PixelsPerInch, 120);
        // The tables store font heights as negative numbers, the Windows way of giving a character
        // height instead of a cell height, while the expectations hold them positive: 14 here is
        // -14 there. The same turn of sign is made for each control below, where 0, the mark for
        // the form's font, stays 0.
        QCOMPARE(Form.FontHeight, -expected::FormFontHeight);

        const std::vector<expected::Control> controls = expected::Controls();
        QCOMPARE(std::size(Controls), controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const StoredControl& got = Controls[i];
            const expected::Control& want = controls[i];
            QCOMPARE(text(got.Name), Q(want.name));
            QCOMPARE(text(got.ClassName), Q(want.className));
            const StoredRect& r = got.Geometry;
            QCOMPARE(QRect(r.X, r.Y, r.Width, r.Height), Q(want.stored));
            QCOMPARE(got.FontHeight, -want.fontHeight);
            if (want.className == "TComboBox") {
                // The last digit of the name picks the table: ComboBox1 to ComboBox3 hold terms,
                // ComboBox4 and ComboBox5 sizes. The digits are compared as characters, which
                // works as long as the number has one digit.
                const auto& table = want.name.back() <= '3' ? TermChoices : SizeChoices;
                QCOMPARE(got.Items.size(), table.size());
                for (std::size_t k = 0; k < table.size(); ++k) {
                    QCOMPARE(text(got.Items[k]), QString::number(table[k]));
                }
                QCOMPARE(got.Selected, 0);
                QCOMPARE(got.ItemHeight, 16);
                QCOMPARE(text(got.Text), Q(want.text));
            } else {
                QVERIFY(got.Items.empty());
                // The result folder's caption holds a place for the folder.
                QCOMPARE(text(got.Text).replace(QStringLiteral("%1"), Q(expected::FolderCaption())),
                         Q(want.text));
            }
        }
        QStringList tabOrder;
        for (const wchar_t* name : TabOrder) {
            tabOrder << text(name);
        }
        QCOMPARE(tabOrder, Q(expected::TabOrder));
        // Exactly one click is wired in the whole layout, so an additional handler in the layout
        // file fails here too.
        QCOMPARE(std::size(Clicks), std::size_t{1});
        QCOMPARE(text(Clicks[0].Sender), QStringLiteral("Button1"));
        QCOMPARE(text(Clicks[0].Handler), QStringLiteral("Button1Click"));
    }

    // The rows give the factors 1, 0.8 and 1.2: the layout as stored, made smaller and made
    // larger.
    void geometryFollowsTheScreensResolution_data() {
        QTest::addColumn<int>("screenPixelsPerInch");
        QTest::newRow("stored 120") << 120;
        QTest::newRow("common 96") << 96;
        QTest::newRow("large 144") << 144;
    }

    void geometryFollowsTheScreensResolution() {
        QFETCH(int, screenPixelsPerInch);
        // The divisor is a floating-point number on purpose: 96 / 120 in integers would be 0 and
        // every expected size with it.
        const double factor = screenPixelsPerInch / 120.0;
        TForm1 form(nullptr, screenPixelsPerInch);
        // The window's position is not scaled: it is the stored one at all three resolutions,
        // while the controls and fonts inside grow or shrink.
        QCOMPARE(form.pos(), QPoint(208, 134));
        QCOMPARE(form.font().pixelSize(), Scaled(expected::FormFontHeight, factor));
        for (const expected::Control& want : expected::Controls()) {
            auto* control = form.findChild<QWidget*>(Q(want.name));
            QVERIFY(control != nullptr);
            const QRect s = Q(want.stored);
            // Each edge is scaled by itself from the stored value, not added up from scaled parts,
            // so rounding errors do not gather down the form. The comparison holds because a fresh
            // form is not scrolled yet; scrolling moves the controls' geometry.
            QCOMPARE(control->x(), Scaled(s.x(), factor));
            QCOMPARE(control->y(), Scaled(s.y(), factor));
            QCOMPARE(control->height(), Scaled(s.height(), factor));
            if (qobject_cast<QLabel*>(control) != nullptr) {
                // Labels take the width of their whole text.
                QCOMPARE(control->width(), control->sizeHint().width());
            } else {
                QCOMPARE(control->width(), Scaled(s.width(), factor));
            }
            // A height of 0 in the expectations means the control has no font of its own and must
            // show the form's, scaled alike.
            const int fontHeight =
                want.fontHeight != 0 ? want.fontHeight : expected::FormFontHeight;
            QCOMPARE(control->font().pixelSize(), Scaled(fontHeight, factor));
        }
    }

    void noTwoControlsOverlap() {
        TForm1 form(nullptr, ScreenPixelsPerInch());
        const QList<QWidget*> children = form.Controls();
        for (qsizetype i = 0; i < children.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a control with itself. Two
            // rectangles that only touch do not intersect: one ending at pixel 19 and one starting
            // at pixel 20 pass.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(children[i]->objectName() + " / " + children[j]->objectName()));
            }
        }
    }

    // The outer size stays as stored while the layout grows with the resolution: where
    // the visible area is smaller than the controls, scroll bars bring every control
    // within reach.
    void scrollBarsAppearWhereTheControlsOutgrowTheWindowAndReachEveryControl() {
        {
            // The layout's own resolution: every row fits, unless a label's text in this
            // font is wider than the window and the horizontal bar takes the room of one.
            TForm1 form(nullptr, 120);
            // Reads as "a vertical bar only together with a horizontal one". isVisibleTo tells
            // whether the bar would show if the form did; isVisible would be false for everything
            // here, since this form is never shown.
            QVERIFY(!form.VerticalScrollBar()->isVisibleTo(&form) ||
                    form.HorizontalScrollBar()->isVisibleTo(&form));
            QCOMPARE(form.Controls().size(), static_cast<qsizetype>(expected::Controls().size()));
        }
        TForm1 form(nullptr, 144);
        QVERIFY(form.VerticalScrollBar()->isVisibleTo(&form));
        const QSize visible = form.VisibleSize();
        const QRect button = form.Button1->geometry();
        // Gives the first pixel row below the lowest control: y 480 and height 40 have bottom()
        // 519, so the result is 520. It reads the geometry anew at each call, because scrolling
        // changes it, and is called once before the scrolling and once after.
        const auto lowestBottom = [&form] {
            int lowest = 0;
            for (QWidget* control : form.Controls()) {
                lowest = std::max(lowest, control->geometry().bottom() + 1);
            }
            return lowest;
        };
        QVERIFY(lowestBottom() > visible.height());  // out of reach without scrolling

        form.VerticalScrollBar()->setValue(form.VerticalScrollBar()->maximum());
        form.HorizontalScrollBar()->setValue(form.HorizontalScrollBar()->maximum());
        for (QWidget* control : form.Controls()) {
            // right() is the last pixel inside the control, so it must be strictly less than the
            // width of the view.
            QVERIFY2(control->geometry().right() < visible.width(),
                     qPrintable(control->objectName()));
        }
        // The largest offset is the extent less the visible part, so at the end the lowest edge
        // meets the bottom of the view exactly. For an extent of 520 with 230 visible the offset
        // is 290, and 520 - 290 = 230.
        QCOMPARE(lowestBottom(), visible.height());  // scrolled to the end, and no further
        form.HorizontalScrollBar()->setValue(0);
        // Only the horizontal offset went back to 0, so this shows that the button, sizes
        // included, can be wholly seen at the place a user scrolls to in order to press it.
        QVERIFY(QRect(QPoint(), visible).contains(form.Button1->geometry()));

        form.VerticalScrollBar()->setValue(0);
        form.HorizontalScrollBar()->setValue(0);
        // Going to the end and back must leave the button exactly where it was; an error gathered
        // from moving controls by differences would show here.
        QCOMPARE(form.Button1->geometry(), button);
    }

    // Labels keep the width of their whole text, also where the window is too small for
    // them: scrolled fully left each label's start shows, scrolled fully right its end,
    // so the user can always read which box is which.
    void everyLabelCanBeReadWhollyByScrolling_data() {
        QTest::addColumn<int>("screenPixelsPerInch");
        QTest::addColumn<QSize>("size");  // of the client area; empty: as stored
        QTest::newRow("large 144") << 144 << QSize();
        QTest::newRow("narrowed 120") << 120 << QSize(300, 250);
        QTest::newRow("narrowed 96") << 96 << QSize(300, 250);
    }

    void everyLabelCanBeReadWhollyByScrolling() {
        QFETCH(int, screenPixelsPerInch);
        QFETCH(QSize, size);
        TForm1 form(nullptr, screenPixelsPerInch);
        // A default QSize is -1 by -1 and so not valid, which makes the "large 144" row keep the
        // size the form was built with.
        if (size.isValid()) {
            const QSize before = form.size();
            form.resize(size);
            QResizeEvent resized(form.size(), before);
            QApplication::sendEvent(&form, &resized);
        }
        const QList<TLabel*> labels = form.findChildren<TLabel*>();
        QVERIFY(!labels.isEmpty());
        QVERIFY(form.HorizontalScrollBar()->isVisibleTo(&form));
        // Measured while the form is scrolled fully left, so these ends are in the layout's own
        // coordinates and can be set against the scroll offset further down.
        int furthestEnd = 0;
        for (TLabel* label : labels) {
            QCOMPARE(label->width(), label->sizeHint().width());
            QVERIFY2(label->geometry().left() >= 0, qPrintable(label->objectName()));
            furthestEnd = std::max(furthestEnd, label->geometry().right() + 1);
        }
        SaveArtifact(form, "scrolled-left");
        form.HorizontalScrollBar()->setValue(form.HorizontalScrollBar()->maximum());
        form.VerticalScrollBar()->setValue(form.VerticalScrollBar()->maximum());
        const QSize visible = form.VisibleSize();
        for (TLabel* label : labels) {
            QVERIFY2(label->geometry().right() + 1 <= visible.width(),
                     qPrintable(label->objectName()));
        }
        // The widest label's end is what the scrolling reaches to.
        QCOMPARE(furthestEnd - form.Scrolled().x(), visible.width());
        SaveArtifact(form, "scrolled-right");
    }

    // A screen reader names each choice box by the label above it.
    void eachChoiceBoxIsNamedByItsLabel() {
        TForm1 form(nullptr, ScreenPixelsPerInch());
        for (TComboBox* box : form.findChildren<TComboBox*>()) {
            // Box and label are paired by the last character of their names: ComboBox3 belongs to
            // Label3.
            const QString number = box->objectName().right(1);
            auto* label = form.findChild<TLabel*>(QStringLiteral("Label") + number);
            QVERIFY(label != nullptr);
            QCOMPARE(label->buddy(), box);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible != nullptr);
            // Qt on Linux reports an editable box's text as its interface's name, and
            // hands screen readers the label through the labelled-by relation.
            QCOMPARE(box->accessibleName(), label->text());
            const auto relations = accessible->relations(QAccessible::Label);
            // Each relation is a pair of an interface and its kind. It is enough that one of them
            // leads to the label, whatever others the box reports.
            QVERIFY(std::any_of(relations.begin(), relations.end(), [label](const auto& relation) {
                return relation.first->object() == label;
            }));
        }
    }

    void theControlThatGetsTheFocusIsScrolledIntoView() {
        TForm1 form(nullptr, 144);
        form.show();
        QApplication::setActiveWindow(&form);
        // Key presses and focus changes work as for a user only in the active window, so the test
        // waits for that before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ComboBox1->setFocus();
        // One round more than there are controls: the last Tab goes from the end of the order back
        // to the first control, which must then be scrolled back into view from the far end of the
        // layout.
        for (std::size_t i = 0; i <= expected::TabOrder.size(); ++i) {
            QWidget* control = QApplication::focusWidget();
            // The focus may lie in a child of the control, such as a box's edit field. A widget's
            // geometry is relative to its parent, so only that of a direct child of the form can
            // be compared with the visible area.
            while (control != nullptr && control->parentWidget() != &form) {
                control = control->parentWidget();
            }
            QVERIFY(control != nullptr);
            QVERIFY2(QRect(QPoint(), form.VisibleSize()).contains(control->geometry()),
                     qPrintable(control->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    void madeLargeEnoughTheWindowDropsItsScrollBarsAndShowsTheWholeLayout() {
        TForm1 form(nullptr, 144);
        const QRect button = form.Button1->geometry();
        // Scrolled to the end first, so that the test also shows the offset falling back to 0 once
        // nothing is left to scroll. Without this the last two checks would pass on a form that
        // had never moved.
        form.VerticalScrollBar()->setValue(form.VerticalScrollBar()->maximum());
        // A hidden window gets its resize event when shown; it is delivered here.
        const QSize before = form.size();
        form.resize(1000, 800);
        QResizeEvent resized(form.size(), before);
        QApplication::sendEvent(&form, &resized);
        QVERIFY(!form.VerticalScrollBar()->isVisibleTo(&form));
        QVERIFY(!form.HorizontalScrollBar()->isVisibleTo(&form));
        QCOMPARE(form.Button1->geometry(), button);
        QCOMPARE(form.Scrolled(), QPoint(0, 0));
    }

    // Under a window manager the frame comes some time after the first show.
    static bool OnWayland() {
        // This helper and the next stand among the slots, but QtTest runs only slots that return
        // void, so neither is taken for a test.
        return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }

    // The scale the window system draws the window at: none on X11, where the layout
    // alone follows the desktop's resolution. A Wayland compositor scales by output (the
    // desktop's display settings); Qt 6.4 draws at the whole scale above a fractional
    // one, which the compositor then brings down.
    static qreal DesktopScale() {
        const QByteArray scale = qgetenv("WATKI_DESKTOP_SCALE");
        // Rounded up to match Qt's whole scale: 1.25 and 1.5 both give 2, while 1 stays 1. With
        // the variable unset the window is expected unscaled.
        return scale.isEmpty() ? 1.0 : std::ceil(scale.toDouble());
    }

    void outerSizeAndPositionStayAsStoredFrameIncluded() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The comparison is repeated until it holds or five seconds have passed, because the
        // frame's size may still be missing right after the window is exposed.
        QTRY_COMPARE_WITH_TIMEOUT(form.frameGeometry().size(), Q(expected::OuterSize), 5000);
        // A Wayland compositor places every window itself.
        if (!OnWayland()) {
            QCOMPARE(form.frameGeometry().topLeft(), QPoint(208, 134));
        }
        QCOMPARE(form.devicePixelRatio(), DesktopScale());
    }

    // On a desktop the test is told the resolution it set (Xft.dpi) or, on Wayland, the
    // output's scale: the form scales to the resolution once, by its layout, and nothing
    // scales the window again but the compositor's scale. Wayland gives clients the
    // resolution of 96 at every scale.
    void theDesktopsResolutionIsTheOneApplied() {
        // The call gives 0 both for an unset variable and for one that is no number, so 0 stands
        // for "not told". A given scale without a resolution then means Wayland and its 96.
        int desktop = qEnvironmentVariableIntValue("WATKI_DESKTOP_DPI");
        if (desktop == 0 && qEnvironmentVariableIsSet("WATKI_DESKTOP_SCALE")) {
            desktop = 96;
        }
        if (desktop == 0) {
            QSKIP("no desktop resolution given");
        }
        QCOMPARE(ScreenPixelsPerInch(), desktop);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const double factor = desktop / 120.0;
        for (const expected::Control& want : expected::Controls()) {
            // The button serves as the measure: all four of its numbers scale with the layout,
            // while a label's width comes from its text.
            if (want.name == "Button1") {
                const QRect s = Q(want.stored);
                QCOMPARE(form.Button1->geometry(),
                         QRect(Scaled(s.x(), factor), Scaled(s.y(), factor),
                               Scaled(s.width(), factor), Scaled(s.height(), factor)));
            }
        }
        // Guards against scaling twice: at 144 pixels per inch with no desktop scale given, the
        // layout has already grown by 1.2, and the pixel ratio must still be 1.
        QCOMPARE(form.devicePixelRatio(), DesktopScale());
    }

    void choiceBoxesHoldTheTablesWithItemZeroSelected() {
        TForm1 form;
        for (int n = 1; n <= 5; ++n) {
            auto* box = form.findChild<TComboBox*>(QStringLiteral("ComboBox%1").arg(n));
            QVERIFY(box != nullptr);
            const auto& table = n <= 3 ? TermChoices : SizeChoices;
            QCOMPARE(box->count(), 9);
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(box->itemText(i), QString::number(table[static_cast<std::size_t>(i)]));
            }
            QCOMPARE(box->ItemIndex(), 0);
            // The form's own accessor counts the boxes from 1, as their names do.
            QCOMPARE(form.ComboBoxItemIndex(n), 0);
            QVERIFY(box->isEditable());
            QCOMPARE(box->maxVisibleItems(), 8);
            // By default an editable QComboBox adds the typed text to its list when Return is
            // pressed. A tenth item would have no entry in the nine-entry table that the index is
            // used on.
            QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        }
    }

    void tabVisitsTheControlsInTabOrder() {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ComboBox1->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Starts at 1 because the first box, focused by hand, is already in the list; one Tab for
        // each remaining control follows.
        for (std::size_t i = 1; i < expected::TabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The edit field inside a choice box stands for the box.
            while (focus != nullptr && focus->parentWidget() != &form) {
                focus = focus->parentWidget();
            }
            // An empty name is noted when the focus is lost, so the comparison of the lists
            // reports it instead of the test crashing.
            visited << (focus != nullptr ? focus->objectName() : QString());
        }
        QCOMPARE(visited, Q(expected::TabOrder));
    }

    void typedTextGivesTheIndexOfTheItemItSelects_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<int>("itemIndex");
        QTest::newRow("exact term") << 1 << "46" << false << 5;
        QTest::newRow("completed term") << 2 << "4" << false << 3;  // 40, the first with 4
        // Typing "4" shows 40 with the added "0" selected. Backspace removes just that part, and
        // the "4" left over is the start of an item but no item, hence -1.
        QTest::newRow("completion undone") << 2 << "4" << true << -1;
        QTest::newRow("completed size") << 4 << "1" << false << 4;           // 100
        QTest::newRow("completed largest size") << 5 << "45" << false << 8;  // 450
        QTest::newRow("no such term") << 3 << "99" << false << -1;
        QTest::newRow("words") << 1 << "abc" << false << -1;
        QTest::newRow("nothing left") << 4 << "" << false << -1;
    }

    void typedTextGivesTheIndexOfTheItemItSelects() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, backspace);
        QFETCH(int, itemIndex);
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* combo = form.findChild<TComboBox*>(QStringLiteral("ComboBox%1").arg(box));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // The box starts with item zero's text in it. Emptying it first makes the typed characters
        // the whole text, and for the row with nothing typed this is the whole test.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), typed);
        if (backspace) {
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        }
        QCOMPARE(combo->ItemIndex(), itemIndex);
        QCOMPARE(combo->count(), 9);  // typed text never becomes an item

        // The run takes the value from the table by that index, or 0.
        const std::int32_t value =
            box <= 3 ? TermFromChoice(form, box) : SizeFromChoice(form, box - 3);
        const auto& table = box <= 3 ? TermChoices : SizeChoices;
        QCOMPARE(value, itemIndex < 0 ? 0 : table[static_cast<std::size_t>(itemIndex)]);
    }

    void completionSelectsTheCompletedItemInTheList_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("afterDown");
        QTest::newRow("4 completes to 40") << 1 << "4"
                                           << "40" << 3 << "45";
        QTest::newRow("45 stays 45") << 2 << "45"
                                     << "45" << 4 << "46";
        QTest::newRow("2 completes to 200") << 4 << "2"
                                            << "200" << 6 << "300";
        // Item 8 is the last of the nine, so Down has nowhere to go and the text stays 450.
        QTest::newRow("45 completes to 450") << 5 << "45"
                                             << "450" << 8 << "450";
    }

    void completionSelectsTheCompletedItemInTheList() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, listIndex);
        QFETCH(QString, afterDown);
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* combo = form.findChild<TComboBox*>(QStringLiteral("ComboBox%1").arg(box));
        // With the Tab reason the box takes the focus as if tabbed into, its text selected, so the
        // first typed character replaces "15" instead of joining it.
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(combo->lineEdit(), typed);
        QCoreApplication::processEvents();
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(combo->currentIndex(), listIndex);
        QCOMPARE(combo->ItemIndex(), listIndex);
        // Down moves on from the list's current item. That is why the index matters and not only
        // the text: from 40 at index 3 it goes to 45 at index 4, but with the index still at 0 it
        // would go to the second item.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(combo->currentText(), afterDown);
    }

    void focusSelectsTheWholeTextAtStartAsAfterTab() {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == form.ComboBox1 || focus == form.ComboBox1->lineEdit());
        // Since the whole "15" is selected, the "4" typed next replaces it and completes to 40.
        // With the cursor merely placed in the text, the digit would be added to the 15.
        QCOMPARE(form.ComboBox1->lineEdit()->selectedText(), QStringLiteral("15"));
        QTest::keyClicks(form.ComboBox1->lineEdit(), "4");
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("40"));
    }

    // Tabbing back into a box whose text was edited marks its whole text again.
    void tabbingBackIntoAnEditedBoxMarksItsWholeText() {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.ComboBox1->lineEdit(), "4");
        // Only the completed part is selected after typing, so the text is in a state that the
        // full selection checked at the end cannot be left over from.
        QCOMPARE(form.ComboBox1->lineEdit()->selectedText(), QStringLiteral("0"));
        // As many Tabs as there are controls in the order make one full round and end in the first
        // box again.
        for (std::size_t i = 0; i < expected::TabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(form.ComboBox1->lineEdit()->selectedText(), QStringLiteral("40"));
    }

    // The wait cursor shows from the press of the button until the message box appears.
    void theWaitCursorShowsDuringTheRunOnly() {
        TForm1 form;
        form.show();
        // Empty until the hook has run, so a run that never reached the hook fails the comparison
        // below instead of passing for some cursor shape.
        std::optional<Qt::CursorShape> during;
        expected::WhileRunning(form, [&during] {
            const QCursor* cursor = QApplication::overrideCursor();
            during = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
        });
        bool overriddenWithTheBox = true;
        ModalWatcher watcher([&](QMessageBox* box) {
            // Looked up from inside the box's event loop, the only time the box is on the screen;
            // after mouseClick returns it is gone.
            overriddenWithTheBox = QApplication::overrideCursor() != nullptr;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // The hook holds a reference to the local variable above, so it is taken out before that
        // variable goes out of scope.
        form.RunHooks = {};
        QCOMPARE(watcher.Seen(), 1);
        QCOMPARE(during, std::optional(Qt::WaitCursor));
        QVERIFY(!overriddenWithTheBox);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void theFormsIconNameIsTheApplicationTitle() {
        TForm1* created = nullptr;
        Application->CreateForm(created);
        QCOMPARE(created->windowIconText(), Application->Title());
        QCOMPARE(created->windowTitle(), Q(expected::Caption));
    }

    void clickShowsTheMessageInABoxCaptionedWithTheTitle() {
        TForm1 form;
        form.show();
        const SeenBox seen = RunAndClose(form);
        QCOMPARE(seen.title, Application->Title());
        // Tells the application's title from the window's caption; if the two were equal, the
        // check before this one could not show which of them the box uses.
        QVERIFY(seen.title != Q(expected::Caption));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons.size(), 1);
        QVERIFY(seen.okIsDefault);
        QVERIFY(seen.okIsEscape);
        QVERIFY(!seen.okHasIcon);
        // Centres are whole pixels, so an even and an odd width can differ by one. Without an OK
        // button the value stays -1 and would pass here, but the checks above have already failed
        // then.
        QVERIFY2(seen.okOffCentre <= 1, qPrintable(QString::number(seen.okOffCentre)));
        // The opening is escaped, since it is plain text and not a pattern. The rest accepts
        // numbers such as 0.25 and 1.5E-5, and the anchors allow nothing before or after.
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(Q(expected::MessageOpening)) +
                                    "[0-9]+\\.[0-9]+(E-?[0-9]+)? sekund$")
                     .match(seen.text)
                     .hasMatch(),
                 qPrintable(seen.text));
        // The first box starts at 15, and the 15th Fibonacci number is 610. The whole content is
        // compared, so a line end after the number would fail too.
        QCOMPARE(ReadBytes(home.Path() / "Watki" / expected::FirstFibonacciFile),
                 std::optional<std::string>("15 wyraz ciagu Fibonacciego to: 610"));
    }

    void enterEscapeAndTheCloseBoxEachCloseTheMessage() {
        TForm1 form;
        form.show();
        // Return is the main key and Enter the one on the number pad; Qt reports them as different
        // keys. A key that did not close the box would leave the click waiting in the box's loop.
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
            RunAndClose(form, key);
        }
        ModalWatcher watcher([](QMessageBox* box) { box->close(); });
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(watcher.Seen(), 1);
    }

    void keysPressTheButtonOnlyWhileItHasTheFocus() {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        int runs = 0;
        expected::CountRuns(form, runs);

        form.ComboBox1->setFocus();
        QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);
        // Return inside a choice box must not start a run, so the button does not act as the
        // form's default button.
        QCOMPARE(runs, 0);

        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            form.Button1->setFocus();
            // A new watcher for each key, since a watcher stops its timer after the first box it
            // sees.
            ModalWatcher watcher([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
            QTest::keyClick(form.Button1, key);
            QCOMPARE(watcher.Seen(), 1);
        }
        QCOMPARE(runs, 2);
        form.RunHooks = {};
    }

    void typedChoicesReachTheRun() {
        TForm1 form;
        form.show();
        // setEditText puts the text in without key presses, so nothing completes it and the run
        // sees exactly these words.
        form.ComboBox1->setEditText(QStringLiteral("99"));  // no item: term 0
        form.ComboBox2->setEditText(QStringLiteral("25"));
        form.ComboBox5->setEditText(QStringLiteral("x"));  // no item: size 0
        RunAndClose(form);
        const RunState& state = expected::State();
        QCOMPARE(state.Terms[0], 0);
        QCOMPARE(state.Terms[1], 25);
        // Boxes 3 and 4 were left alone and give their item zero, 15 and 50. They show that a
        // choice without an item in one box does not disturb the others.
        QCOMPARE(state.Terms[2], 15);
        QCOMPARE(state.Sizes[0], 50);
        QCOMPARE(state.Sizes[1], 0);
    }

    void errorsOfARunAreShownAndTheWindowStaysUsable() {
        TForm1 form;
        form.show();

        expected::MakeRunRaiseException(form);
        const SeenBox raised = RunAndClose(form);
        // The box shows the exception's message with a full stop added at its end.
        QCOMPARE(raised.text, Q(expected::RaisedMessage + "."));
        QCOMPARE(raised.icon, QMessageBox::Critical);
        QCOMPARE(raised.title, Application->Title());

        // Hooks are cleared between the runs so that each run meets one kind of failure only, and
        // the last one none.
        form.RunHooks = {};
        expected::MakeRunRunOutOfMemory(form);
        const SeenBox generic = RunAndClose(form);
        QCOMPARE(generic.icon, QMessageBox::Critical);
        // For this error the wording is left open; the test asks only that the user gets some
        // text.
        QVERIFY(!generic.text.isEmpty());

        form.RunHooks = {};
        const SeenBox after = RunAndClose(form);
        QVERIFY(after.text.startsWith(Q(expected::MessageOpening)));
        QCOMPARE(after.icon, QMessageBox::NoIcon);
    }

    // A thousand random strings typed into random boxes; every hundred strings the
    // button is pressed, and the run must have taken exactly the values the boxes'
    // ItemIndex gives. The run is stopped by an error right after it has read the
    // boxes, so that a typed 50 costs no minute of recursion.
    void randomTextTypedIntoTheBoxesReachesTheRunByItemIndex() {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        expected::MakeRunRaiseException(form);
        // A fixed seed makes each run type the same texts, as the standard fixes the numbers
        // mt19937 gives, so a failure can be repeated.
        std::mt19937 random(20261216);
        // Digits often lead to an item or a completion; the letters, signs and the space give
        // texts that no item matches.
        const QString alphabet = QStringLiteral("0123456789 abcąę-.,");
        for (int i = 1; i <= 1000; ++i) {
            auto* combo = form.findChild<TComboBox*>(
                QStringLiteral("ComboBox%1").arg(1 + static_cast<int>(random() % 5)));
            QString typed;
            // Zero to four characters; with zero the box stays empty after the Delete, which is a
            // case of its own.
            for (std::uint32_t n = random() % 5; n > 0; --n) {
                typed += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
            }
            combo->setFocus();
            combo->lineEdit()->selectAll();
            QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
            Type(combo->lineEdit(), typed);
            QCOMPARE(combo->count(), 9);
            // Ten runs in all. The boxes keep what earlier rounds typed, so each run checks a
            // mixture of texts over all five boxes, not just the last one typed.
            if (i % 100 == 0) {
                const SeenBox seen = RunAndClose(form);
                QCOMPARE(seen.icon, QMessageBox::Critical);
                const RunState& state = expected::State();
                for (int box = 1; box <= 5; ++box) {
                    const int index = form.ComboBoxItemIndex(box);
                    const auto& table = box <= 3 ? TermChoices : SizeChoices;
                    // An index outside 0 to 8 stands for no item and must reach the run as 0, the
                    // same as an unmatched text.
                    const std::int32_t want =
                        index < 0 || index > 8 ? 0 : table[static_cast<std::size_t>(index)];
                    // The boxes are numbered from 1 across both kinds, the arrays from 0 within
                    // each: box 3 is Terms[2] and box 4 is Sizes[0].
                    const std::int32_t got = box <= 3
                                                 ? state.Terms[static_cast<std::size_t>(box - 1)]
                                                 : state.Sizes[static_cast<std::size_t>(box - 4)];
                    QCOMPARE(got, want);
                }
            }
        }
        form.RunHooks = {};
    }

    void decimalSeparatorFollowsTheLocaleAlsoWhenItChanges() {
        TForm1 form;
        form.show();
        // Changed while the form is open: the next run must use the new separator without the form
        // being built again.
        SetLocale("pl_PL.UTF-8");
        QCOMPARE(Application->DecimalSeparator(), ',');
        const SeenBox polish = RunAndClose(form);
        QVERIFY2(polish.text.contains(','), qPrintable(polish.text));

        SetLocale("en_US.UTF-8");
        QCOMPARE(Application->DecimalSeparator(), '.');
        const SeenBox english = RunAndClose(form);
        QVERIFY2(!english.text.contains(','), qPrintable(english.text));
        // Back to the C locale set at the start, so that later slots do not inherit the English
        // one.
        SetLocale("C");
    }

    // The names come with and without an encoding, with a modifier, and in the forms that name no
    // country. Those last ones, the empty name included, must give the point.
    void decimalSeparatorOfNamedLocales_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("polish") << "pl_PL.UTF-8" << ',';
        QTest::newRow("polish bare") << "pl_PL" << ',';
        QTest::newRow("german modifier") << "de_DE@euro" << ',';
        QTest::newRow("english") << "en_US.UTF-8" << '.';
        QTest::newRow("c") << "C" << '.';
        QTest::newRow("posix") << "POSIX" << '.';
        QTest::newRow("empty") << "" << '.';
    }

    void decimalSeparatorOfNamedLocales() {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        QCOMPARE(DecimalSeparatorOf(locale), separator);
    }

    void localeNameComesFromTheFirstVariableSet() {
        const QByteArray saved = qgetenv("LC_ALL");
        // LC_ALL was set at the start of the tests and outranks the other two, so it has to go
        // before they can be seen at work.
        qunsetenv("LC_ALL");
        qputenv("LC_NUMERIC", "pl_PL.UTF-8");
        qputenv("LANG", "en_US.UTF-8");
        QCOMPARE(NumericLocaleName(), QStringLiteral("pl_PL.UTF-8"));
        // Set while LC_NUMERIC still holds the Polish name, which proves the rank and not merely
        // that the variable is read. The variables are then removed one by one, down to the
        // fallback "C".
        qputenv("LC_ALL", "de_DE");
        QCOMPARE(NumericLocaleName(), QStringLiteral("de_DE"));
        qunsetenv("LC_ALL");
        qunsetenv("LC_NUMERIC");
        QCOMPARE(NumericLocaleName(), QStringLiteral("en_US.UTF-8"));
        qunsetenv("LANG");
        QCOMPARE(NumericLocaleName(), QStringLiteral("C"));
        qputenv("LC_ALL", saved);
    }
};

int main(int argc, char** argv) {
    // Without a platform chosen from outside, the tests need no display. Qt picks its platform
    // plugin while the application object is built, so the variable must be set before that; a
    // desktop run sets its own and is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Stands before the application object because Qt settles how it scales when that object is
    // built.
    UseLayoutScalingOnly();
    TApplication application(argc, argv);
    Application->Initialize();
    int status = 0;
    {
        // The inner block destroys the test object, and its temporary home folder with it, before
        // the application is ended below. The status is 0 when every test passed and otherwise
        // comes from the number of failures.
        WindowTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    application.EndWhereTheWindowSystemsTeardownCanHang(status);
    return status;
}

#include "WindowTest.moc"
