#include "toolkit/qt/Application.h"

#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/DecimalSeparator.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/ErrorText.h"

TApplication* Application = nullptr;

void UseLayoutScalingOnly() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

namespace {

QtMessageHandler toolkitMessages = nullptr;
QByteArray programName;

// Qt ends a program whose display it cannot reach with an abort and advice to reinstall
// it, which sends the user the wrong way.
void SayNoDisplayAndEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr,
                     "%s: no graphical display was found; run it from a desktop session, "
                     "or with an X server such as Xvfb (xvfb-run %s)\n",
                     programName.constData(), programName.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    toolkitMessages(type, context, text);
}

}  // namespace

int AnswerCommandLine(const CommandLineAnswer& answer) {
    std::FILE* stream = answer.What == CommandLineAnswer::Action::Refuse ? stderr : stdout;
    std::fputs(answer.Text.c_str(), stream);
    std::fflush(stream);
    return answer.ExitCode;
}

void EndPlainlyWithoutADisplay(const char* programPath) {
    programName = QFileInfo(QString::fromLocal8Bit(programPath)).fileName().toLocal8Bit();
    toolkitMessages = qInstallMessageHandler(SayNoDisplayAndEnd);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {
    title_ = FromText(ApplicationTitleFor(applicationFilePath().toStdString()));
    if (title_.isEmpty()) {
        title_ = FromText(ApplicationTitleFor(arguments().value(0).toStdString()));
    }
    setApplicationName(title_);
    ReadDecimalSeparator();
    UseProgramResources();
}

void TApplication::UseProgramResources() {
    // The program's own icon in every size it has, and the name of its desktop entry,
    // through which desktops put the running window with its launcher.
    QIcon icon;
    for (const QFileInfo& file :
         QDir(QStringLiteral(":/program")).entryInfoList({QStringLiteral("icon-*.png")})) {
        icon.addFile(file.filePath());
    }
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }
    QFile id(QStringLiteral(":/program/id"));
    if (id.open(QIODevice::ReadOnly)) {
        setDesktopFileName(QString::fromUtf8(id.readAll()).trimmed());
    }
}

int TApplication::Run() {
    if (forms_.empty()) {
        return 0;
    }
    forms_.front()->show();
    return exec();
}

// Qt 6.4's Wayland client (Debian 12's) can hang for good while it takes its connection
// down: the main thread waits for one of Qt's event threads to end, and that thread
// waits in wl_display_read_events for a read no other thread will make (a read left
// prepared when the threads were stopped). Seen here in about one close of ten to
// twenty, the process staying without a window. Nothing is left to tell the compositor,
// which tidies up when the socket closes, so on Wayland the process ends once its own
// forms are destroyed.
void TApplication::EndWhereTheWindowSystemsTeardownCanHang(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    forms_.clear();
    std::fflush(nullptr);
    std::_Exit(status);
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        ShowError(FromText(ErrorText(error)));
    } catch (...) {
        // Showing the error failed as well; there is nothing left to tell the user with.
    }
}

void TApplication::HandleStartUpException(std::exception_ptr error) noexcept {
    try {
        ShowError(FromText(StartUpErrorText(error)));
    } catch (...) {
        // As above: nothing is left to tell the user with.
    }
}

namespace {

// A box with a fixed frame: a caption and a close box, nothing to resize or minimise.
void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // One plain OK, centred under the text; some styles would put it at the right with
    // an icon of their own.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void TApplication::ShowError(const QString& text) {
    ShowBox(QMessageBox::Critical, title_, text);
}

void TApplication::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, title_, text);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QApplication::event(event);
}

void TApplication::ReadDecimalSeparator() {
    // Qt keeps the system locale it read at start-up, so the name is read anew from
    // the environment.
    decimalSeparator_ = DecimalSeparatorOf(NumericLocaleName());
}

namespace {

// Sends what is queued for the window system now: the run that follows keeps the event
// loop, which would send it, from running. Elsewhere (offscreen) there is nothing to send.
void HandToTheWindowSystem() {
    // The offscreen platform answers as an X11 one, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) {
        ::xcb_flush(x11->connection());
        return;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            native != nullptr
                ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                : nullptr;
        if (display != nullptr) {
            ::wl_display_flush(display);
        }
    }
}

}  // namespace

TWaitCursor::TWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HandToTheWindowSystem();
}

TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
    HandToTheWindowSystem();
}
