#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("The party editor is still being built."));
    placeholder.setWindowTitle(QStringLiteral("Keldrath Party Generator"));
    placeholder.show();
    return QApplication::exec();
}
