// The yardstick for the start-up benchmark: a plain Qt window of the main
// window's size with as many plain widgets (19 + 8 text boxes, 8 drop-down
// lists, 8 labels, one button), laid out the simplest way.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.setFixedSize(409, 261);
    for (int i = 0; i < 19; ++i) {
        (new QLineEdit(&window))->setGeometry(20 * i, 0, 17, 19);
    }
    for (int k = 0; k < 8; ++k) {
        const int top = 136 + 24 * (k / 2);
        const int left = k % 2 == 0 ? 0 : 200;
        (new QLabel(QStringLiteral("Label"), &window))->setGeometry(left, top, 57, 17);
        (new QLineEdit(&window))->setGeometry(left + 60, top, 65, 19);
        auto* list = new QComboBox(&window);
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        list->setGeometry(left + 130, top, 57, 21);
    }
    (new QPushButton(QStringLiteral("button"), &window))->setGeometry(320, 232, 81, 17);
    window.show();
    return QApplication::exec();
}
