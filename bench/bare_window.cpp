// The least a Qt Widgets program shows: one empty window of the size our browser window
// opens at. The start-up benchmark's peer.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
