// The floor for start-up figures: a bare Qt Widgets window with the given title, nothing else.
//   ravossa-barewindow NAME
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bare"));
    w.resize(584, 117);
    w.show();
    return app.exec();
}
