#pragma once

class QString;
class QTextEdit;
class QWidget;
class TrvActionsResource;

// The "삽입" commands of the shared actions: gives each of them its command and keeps
// their enabled and checked states.
class TrvInsertActions
{
public:
    static void pcBind(TrvActionsResource &AR);

    // The open dialogs' name filters, all supported kinds first.
    static QString fcFileFilters();
    static QString fcPictureFilters();

private:
    static void pcInsertFile(TrvActionsResource &AR, QTextEdit *AEditor);
    static void pcInsertPicture(TrvActionsResource &AR, QTextEdit *AEditor);
    static void pcInsertHyperlink(TrvActionsResource &AR, QTextEdit *AEditor);
    static void pcInsertSymbol(TrvActionsResource &AR, QTextEdit *AEditor);
    static void pcItemProperties(TrvActionsResource &AR, QTextEdit *AEditor);
    static bool fcHasObject(const QTextEdit *AEditor);
};
