/*
 * Opens the viewer; when it cannot listen, for example because another viewer runs, prints why and
 * exits with status 1.
 */
#include "TfrmDebugInformation.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TfrmDebugInformation frmDebugInformation;
    QString strError;
    if (!frmDebugInformation.fcListen(&strError)) {
        std::fprintf(stderr, "debugviewer: %s\n", qPrintable(strError));
        return 1;
    }
    frmDebugInformation.show();
    return app.exec();
}
