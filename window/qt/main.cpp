// linterp: two-point linear interpolation in one window.
#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "window/qt/application.h"
#include "window/qt/command_line.h"
#include "window/qt/form1.h"

namespace {

// Qt aborts when it finds no display; say so in one line instead.
bool displayAvailable(int argc, char* argv[]) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") return true;
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// On the way out of a failed start stderr is the last resort: if it cannot
// be written either, nothing is left to tell.
void tell(const char* text) { static_cast<void>(std::fputs(text, stderr)); }

// While the application starts, Qt's messages are held back: when no
// platform can reach a display, Qt ends with a fatal message and aborts, and
// the user gets one line of ours and status 1 instead. Otherwise what was
// held is passed on. Qt may log from its own threads (the display's reader)
// as soon as the platform is up, so the held list is guarded.
class StartingMessages {
public:
    StartingMessages() : previous_(qInstallMessageHandler(hold)) {}
    ~StartingMessages() {
        qInstallMessageHandler(previous_);
        const std::scoped_lock lock(mutex_);
        for (const Held& message : held_) {
            const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                             message.category.c_str());
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }
    StartingMessages(const StartingMessages&) = delete;
    StartingMessages& operator=(const StartingMessages&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            // Nothing allocated: this is the way out of a failed start.
            const auto setting = [](const char* name) {
                const char* value = std::getenv(name);
                tell(name);
                tell(value && *value ? "=" : " unset");
                if (value && *value) tell(value);
            };
            tell("linterp: cannot open the window: no display could be reached (");
            setting("DISPLAY");
            tell(", ");
            setting("WAYLAND_DISPLAY");
            if (std::getenv("QT_QPA_PLATFORM")) {
                tell(", ");
                setting("QT_QPA_PLATFORM");
            }
            tell(")\n");
            std::_Exit(1);
        }
        const auto copy = [](const char* value) { return std::string(value ? value : ""); };
        Held message{type, copy(context.file), copy(context.function), copy(context.category), context.line, text};
        const std::scoped_lock lock(mutex_);
        held_.push_back(std::move(message));
    }
    static inline std::mutex mutex_;
    static inline std::vector<Held> held_;
    QtMessageHandler previous_;
};

// The answer to --help or --version reaches its reader or the program says
// why not and fails: a full disk or a closed pipe is not a success.
bool printed(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    const int error = errno;
    tell("linterp: write error");
    if (error != 0) {
        tell(": ");
        tell(std::generic_category().message(error).c_str());
    }
    tell("\n");
    return false;
}

// Prints what the command line asks for; true when the program should go on
// to its window.
bool answer(const window::qt::CommandLine& commandLine, int& status) {
    switch (commandLine.action) {
    case window::qt::CommandLine::Action::PrintHelp:
    case window::qt::CommandLine::Action::PrintVersion:
        status = printed(commandLine.text) ? 0 : 1;
        return false;
    case window::qt::CommandLine::Action::Refuse:
        tell(commandLine.text.c_str());
        tell("\n");
        status = 2;
        return false;
    case window::qt::CommandLine::Action::AskQt:
    case window::qt::CommandLine::Action::OpenWindow:
        break;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    using window::qt::CommandLine;
    using window::qt::Reading;
    const CommandLine before = window::qt::readCommandLine(window::qt::argumentList(argc, argv), Reading::BeforeQt);
    int status = 0;
    if (!answer(before, status)) return status;
    if (!displayAvailable(argc, argv)) {
        tell("linterp: no display to open the window on (DISPLAY is not set)\n");
        return 1;
    }
    window::qt::shapeInNoLanguage();
    std::optional<StartingMessages> starting(std::in_place);
    QApplication app(argc, argv);
    starting.reset();
    // QApplication has taken its options out of the list: what is left and
    // not ours is a mistake.
    if (before.action == CommandLine::Action::AskQt
        && !answer(window::qt::readCommandLine(QApplication::arguments(), Reading::AfterQt), status))
        return status;
    window::qt::setUpApplication(app);
    window::qt::Form1 form;
    form.show();
    return QApplication::exec();
}
