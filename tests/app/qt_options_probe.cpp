// Started by qt_options_test: reads its command line as the program does,
// lets QApplication take its own options, shows a window and tells what
// Qt made of them, and what it left.
#include "app/command_line.h"
#include "platform/system/program_arguments.h"

#include <QApplication>
#include <QStyle>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include <variant>

int main(int argc, char* argv[]) {
    const command_line::Request request =
        command_line::read(platform::programArguments(argc, argv));
    const auto* start = std::get_if<command_line::Start>(&request);
    if (!start) {
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QStringList left;
    for (int i = 1; i < argc; ++i) {
        left.append(QString::fromLocal8Bit(argv[i]));
    }
    QTextStream(stdout) << "file: " << start->file.value_or(QString()) << '\n'
                        << "left: " << left.join(u' ') << '\n'
                        << "style: " << QApplication::style()->name() << '\n'
                        << "style sheet: " << app.styleSheet() << '\n'
                        << "direction: "
                        << (QApplication::isRightToLeft() ? "right to left" : "left to right")
                        << '\n'
                        << "title: " << window.windowHandle()->title() << '\n';
    return 0;
}
